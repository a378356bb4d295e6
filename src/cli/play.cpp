#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "commands.h"
#include "playback/chordsound.h"
#include "playback/motiveplayer.h"
#include "playback/player.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli play IN.ptt [--device N]\n"
    "\n"
    "Plays the period live with its click track, at its tempo, and returns when it has ended. Ctrl+C stops it with\n"
    "every sounding note released.\n"
    "  --device N   the MIDI output device ('melvane-cli devices' lists them; default 0, the built-in synthesizer)\n";

struct TEndFlag : TMotivePlayerStopListener {
    std::atomic<bool> ended{false};
    void stopped() override { ended.store(true); }
};

// Blocks the stop signals in this thread and in every thread started after it, so that they are taken here by
// sigtimedwait instead of killing the program with notes still sounding.
class TSignalGuard {
public:
    TSignalGuard()
    {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    }
    ~TSignalGuard() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    // Whether a stop signal came within the timeout.
    bool wait(std::chrono::milliseconds timeout)
    {
        const timespec wait{0, static_cast<long>(std::chrono::nanoseconds(timeout).count())};
        return sigtimedwait(&signals_, nullptr, &wait) > 0;
    }

private:
    sigset_t signals_{};
    sigset_t previous_{};
};

int runPlay(const TOptions& options)
{
    TSignalGuard signals;  // first: a stop asked for while the piece is still being prepared is kept, not fatal
    const int device = options.has("--device") ? *options.intValue("--device", 0, 32767) : 0;
    const TPeriodData period = readDocumentArgument(options.arguments().front());
    TPlayer port;
    port.open(device);
    sendStartupPrograms(port);
    // The built-in synthesizer loads its soundfont in the background; a large one takes a few seconds.
    port.waitReady(std::chrono::seconds(60));

    TEndFlag end;
    TMotivePlayer player(&port, true);
    player.setStopListener(&end);
    player.setSpeed(period.temp());
    for (const TMotive* motive : period.motivesInOrder())
        player.appendMotive(*motive);
    if (player.playList().empty() && player.pendingReleases().empty())
        return 0;
    player.start();
    bool interrupted = false;
    while (!end.ended.load()) {
        if (signals.wait(std::chrono::milliseconds(50))) {
            player.stop();
            interrupted = true;
            break;
        }
    }
    // Let the last notes of the synthesizer die away.
    if (!interrupted && device == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    port.close();
    return 0;
}

const TCommandRegistration registration({
    .name = "play",
    .summary = "play the period live on a MIDI output device",
    .usage = USAGE,
    .options = {{"--device", true}},
    .minArguments = 1,
    .maxArguments = 1,
    .run = runPlay,
});

}  // namespace
