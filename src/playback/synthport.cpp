#include "playback/synthport.h"

#include <filesystem>
#include <system_error>

#include "playback/soundsystem.h"

#ifdef MELVANE_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace {

constexpr const char* OPEN_ERROR = "Unable to open MIDI device 0 (Built-in synthesizer (FluidSynth))";

}  // namespace

std::string defaultSoundfont()
{
    static constexpr const char* candidates[] = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/soundfonts/TimGM6mb.sf2",
    };
    std::error_code error;
    for (const char* path : candidates)
        if (std::filesystem::is_regular_file(path, error))
            return path;
    return {};
}

#ifdef MELVANE_HAVE_FLUIDSYNTH

TSynthPort::TSynthPort(const std::string& soundfont)
{
    quietSoundLibraries();
    for (auto& program : programs_)
        program.store(-1);
    const std::string path = soundfont.empty() ? defaultSoundfont() : soundfont;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        throw TMidiError(std::string(OPEN_ERROR) + ": no General MIDI soundfont found");
    settings_ = new_fluid_settings();
    if (settings_ == nullptr)
        throw TMidiError(OPEN_ERROR);
    fluid_settings_setnum(settings_, "synth.gain", 0.5);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        delete_fluid_settings(settings_);
        throw TMidiError(OPEN_ERROR);
    }
    // The desktop's sound server first, then the sound card directly, then a running JACK server.
    for (const char* driver : {"pulseaudio", "alsa", "jack"}) {
        if (std::string_view(driver) == "jack") {
            if (!jackServerRunning())
                continue;
            fluid_settings_setint(settings_, "audio.jack.autoconnect", 1);
        }
        fluid_settings_setstr(settings_, "audio.driver", driver);
        driver_ = new_fluid_audio_driver(settings_, synth_);
        if (driver_ != nullptr)
            break;
    }
    if (driver_ == nullptr) {
        soundNotice("No audio output was found (PulseAudio, ALSA or JACK): the built-in synthesizer is silent");
        loadDone_ = true;  // nothing to load for: stays silent
        return;
    }
    try {
        loader_ = std::thread(&TSynthPort::load, this, path);
    } catch (const std::system_error&) {
        load(path);
    }
}

TSynthPort::~TSynthPort()
{
    if (loader_.joinable())
        loader_.join();
    if (driver_ != nullptr)
        delete_fluid_audio_driver(driver_);
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

void TSynthPort::load(std::string soundfont)
{
    const bool loaded = fluid_synth_sfload(synth_, soundfont.c_str(), 1) != FLUID_FAILED;
    if (loaded) {
        // Program changes that came while loading were kept; apply them now.
        std::lock_guard lock(programMutex_);
        ready_.store(true);
        for (int channel = 0; channel < 16; ++channel)
            if (const int program = programs_[static_cast<std::size_t>(channel)].load(); program >= 0)
                fluid_synth_program_change(synth_, channel, program);
    } else {
        loadFailed_.store(true);
        soundNotice("The soundfont " + soundfont + " could not be loaded: the built-in synthesizer is silent");
    }
    std::lock_guard lock(readyMutex_);
    loadDone_ = true;
    readyChanged_.notify_all();
}

void TSynthPort::send(const std::uint8_t* bytes, std::size_t size) noexcept
{
    if (size < 2)
        return;
    const int channel = bytes[0] & 0x0F;
    switch (bytes[0] & 0xF0) {
    case 0xC0: {
        std::lock_guard lock(programMutex_);
        programs_[static_cast<std::size_t>(channel)].store(bytes[1]);
        if (ready_.load())
            fluid_synth_program_change(synth_, channel, bytes[1]);
        return;
    }
    case 0x90:
        if (size >= 3 && ready_.load()) {
            if (bytes[2] == 0)
                fluid_synth_noteoff(synth_, channel, bytes[1]);
            else
                fluid_synth_noteon(synth_, channel, bytes[1], bytes[2]);
        }
        return;
    case 0x80:
        if (size >= 3 && ready_.load())
            fluid_synth_noteoff(synth_, channel, bytes[1]);
        return;
    case 0xB0:
        if (size >= 3 && ready_.load())
            fluid_synth_cc(synth_, channel, bytes[1], bytes[2]);
        return;
    default:
        return;
    }
}

bool TSynthPort::waitReady(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(readyMutex_);
    readyChanged_.wait_for(lock, timeout, [this] { return loadDone_; });
    return ready_.load();
}

#else

TSynthPort::TSynthPort(const std::string&)
{
    throw TMidiError(std::string(OPEN_ERROR) + ": built without FluidSynth");
}
TSynthPort::~TSynthPort() = default;
void TSynthPort::load(std::string) {}
void TSynthPort::send(const std::uint8_t*, std::size_t) noexcept {}
bool TSynthPort::waitReady(std::chrono::milliseconds) { return false; }

#endif
