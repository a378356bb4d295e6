#include "playback/soundsystem.h"

#include <cstdio>
#include <mutex>
#include <set>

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

std::mutex noticeMutex;
TSoundNoticeHandler noticeHandler;
std::set<std::string> noticesGiven;

}  // namespace

void quietSoundLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef MELVANE_HAVE_FLUIDSYNTH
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
    });
}

bool alsaSequencerPresent()
{
#ifdef MELVANE_HAVE_ALSA
    quietSoundLibraries();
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
    quietSoundLibraries();
    jack_status_t status{};
    jack_client_t* client = jack_client_open("melvane-probe", JackNoStartServer, &status);
    if (client == nullptr)
        return false;
    jack_client_close(client);
    return true;
#else
    return false;
#endif
}

void setSoundNoticeHandler(TSoundNoticeHandler handler)
{
    std::lock_guard lock(noticeMutex);
    noticeHandler = std::move(handler);
}

void soundNotice(const std::string& text)
{
    TSoundNoticeHandler handler;
    {
        std::lock_guard lock(noticeMutex);
        if (!noticesGiven.insert(text).second)
            return;
        handler = noticeHandler;
    }
    if (handler)
        handler(text);
    else
        std::fprintf(stderr, "melvane: %s\n", text.c_str());
}
