/*
 * Implements the sound module's backend. TBackend forwards each request to functions in the sound
 * namespace, and melvaneSoundBackend hands out one static instance when the caller's version
 * matches SOUND_MODULE_VERSION, and null otherwise. Each library's code is compiled only when its
 * MELVANE_HAVE_ macro is defined.
 */
#include "sound.h"

#ifdef MELVANE_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif
#ifdef MELVANE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif
#ifdef MELVANE_HAVE_JACK
#include <jack/jack.h>
#endif

namespace {

#ifdef MELVANE_HAVE_ALSA
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
#ifdef MELVANE_HAVE_JACK
void quietJack(const char*) {}
#endif

class TBackend final : public TSoundBackend {
public:
    // Library logging is silenced as soon as the backend is first made.
    TBackend() { sound::quietLibraries(); }

    std::unique_ptr<TSynthEngine> newSynth(const TSynthSettings& settings) override
    {
        return sound::newFluidEngine(settings);
    }
    std::vector<TExternalPortInfo> externalOutputPorts() override { return sound::rtMidiOutputPorts(); }
    std::unique_ptr<TMidiPort> openExternalPort(const TExternalPortInfo& info, std::string& error) override
    {
        return sound::openRtMidiPort(info, error);
    }
    bool jackServerRunning() override { return sound::jackServerRunning(); }
    std::vector<std::string> libraryVersions() override
    {
        std::vector<std::string> versions;
        // Empty version strings, such as fluidVersion() returns when built without FluidSynth, are
        // left out.
        for (std::string version : {sound::fluidVersion(), sound::rtMidiVersion()})
            if (!version.empty())
                versions.push_back(std::move(version));
        return versions;
    }
};

}  // namespace

namespace sound {

void quietLibraries()
{
#ifdef MELVANE_HAVE_FLUIDSYNTH
    // Clears the log function for every FluidSynth level from FLUID_PANIC up to, but not
    // including, LAST_LOG_LEVEL.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
#endif
#ifdef MELVANE_HAVE_ALSA
    snd_lib_error_set_handler(quietAlsa);
#endif
#ifdef MELVANE_HAVE_JACK
    jack_set_error_function(quietJack);
    jack_set_info_function(quietJack);
#endif
}

bool alsaSequencerPresent()
{
#ifdef MELVANE_HAVE_ALSA
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0)
        return false;
    snd_seq_close(seq);
    return true;
#else
    return true;  // let RtMidi find out
#endif
}

bool jackServerRunning()
{
#ifdef MELVANE_HAVE_JACK
    jack_status_t status{};
    // JackNoStartServer keeps this probe from launching a server; the client is closed at once,
    // because only whether it opens matters.
    jack_client_t* client = jack_client_open("melvane-probe", JackNoStartServer, &status);
    if (client == nullptr)
        return false;
    jack_client_close(client);
    return true;
#else
    return false;
#endif
}

}  // namespace sound

extern "C" __attribute__((visibility("default"))) TSoundBackend* melvaneSoundBackend(int version)
{
    if (version != SOUND_MODULE_VERSION)
        return nullptr;
    // The static is built on the first matching call, and every later call gets the same object.
    static TBackend backend;
    return &backend;
}
