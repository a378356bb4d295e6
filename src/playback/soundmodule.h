#pragma once
// The sound back-ends (FluidSynth, RtMidi over ALSA and JACK) live in a module of their own, melvane-sound.so,
// opened the first time a device, the port list or offline rendering is asked for. Commands that only read and
// write files so load no audio library at all. Both sides of the module boundary include this header; nothing
// crosses it but these classes, and no exception does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "playback/player.h"
#include "playback/soundfontsubset.h"

// Raised whenever the classes below change, so that a module left from another build is refused, not misused.
inline constexpr int SOUND_MODULE_VERSION = 2;
inline constexpr const char* SOUND_MODULE_FILE = "melvane-sound.so";
inline constexpr const char* SOUND_MODULE_ENTRY = "melvaneSoundBackend";

// An output port of another program or device, reached through RtMidi.
struct TExternalPortInfo {
    int api = 0;  // RtMidi::Api
    std::string name;  // as listed to the user, "ALSA: ..." or "JACK: ..."
    std::string portName;  // as RtMidi names it
};

// One FluidSynth synthesizer with its settings (and, when live, its audio driver).
class TSynthEngine {
public:
    virtual ~TSynthEngine() = default;
    // A live engine that found no audio output makes no sound; an offline engine never has one.
    [[nodiscard]] virtual bool hasAudioOutput() const = 0;
    // Only the presets given, when there are any (the rest of the soundfont costs memory and loading time), else
    // the whole soundfont. A program the loaded presets lack falls back to the piano. An offline engine gives every
    // channel its default instrument; a live one leaves each without one until its program change, which loads
    // the instrument's samples.
    virtual bool loadSoundfont(const std::string& path, const std::vector<TSoundfontPreset>& presets) = 0;
    virtual void programChange(int channel, int program) noexcept = 0;
    virtual void noteOn(int channel, int key, int velocity) noexcept = 0;
    virtual void noteOff(int channel, int key) noexcept = 0;
    virtual void controlChange(int channel, int controller, int value) noexcept = 0;
    // Offline: the next `frames` frames of sound, 16-bit stereo interleaved.
    virtual void writeStereo(std::int16_t* out, int frames) noexcept = 0;
};

struct TSynthSettings {
    bool live = true;  // through the desktop's audio (PulseAudio, ALSA, then a running JACK server); else offline
    int sampleRate = 44100;  // offline only
};

// What the module offers. It lives as long as the process: the module is never closed.
class TSoundBackend {
public:
    // Null when FluidSynth cannot be set up.
    [[nodiscard]] virtual std::unique_ptr<TSynthEngine> newSynth(const TSynthSettings& settings) = 0;
    // The ALSA sequencer ports, then the JACK MIDI ports. A system that is not there lists nothing.
    [[nodiscard]] virtual std::vector<TExternalPortInfo> externalOutputPorts() = 0;
    // Null on failure, with RtMidi's reason in `error` (empty when it gave none).
    [[nodiscard]] virtual std::unique_ptr<TMidiPort> openExternalPort(const TExternalPortInfo& info,
                                                                      std::string& error) = 0;
    [[nodiscard]] virtual bool jackServerRunning() = 0;
    // "FluidSynth 2.3.1", "RtMidi 5.0.0": the libraries the module was built with.
    [[nodiscard]] virtual std::vector<std::string> libraryVersions() = 0;

protected:
    ~TSoundBackend() = default;
};

// The module's one exported function: its backend, or null when `version` is not the module's own.
using TSoundBackendEntry = TSoundBackend* (*)(int version);

// Opens the module on the first call (later calls return the same). Null when it is missing or unusable, with the
// reason in `error`. The module is looked for in $MELVANE_SOUND_MODULE_DIR when that is set, else beside the
// program, in the library folder of an installed program, then where the build put it.
[[nodiscard]] TSoundBackend* soundBackend(std::string* error = nullptr);

// Whether the module file is there to open, without opening it (a cheap check before starting to).
[[nodiscard]] bool soundModuleFound(std::string* error = nullptr);

// The sound libraries' names and versions, for the about box; empty without the module.
[[nodiscard]] std::vector<std::string> soundLibraryVersions();
