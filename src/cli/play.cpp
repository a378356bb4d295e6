#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "commands.h"
#include "playback/chordsound.h"
#include "playback/motiveplayer.h"
#include "playback/player.h"

namespace {

constexpr std::string_view USAGE =
    "Usage: melvane-cli play IN.ptt [--device N]\n"
    "\n"
    "Plays the period live with its click track, at its tempo, and returns when it has ended. Ctrl+C stops it at\n"
    "any moment, with every sounding note released.\n"
    "  --device N   the MIDI output device ('melvane-cli devices' lists them; default 0, the built-in synthesizer)\n";

struct TEndFlag : TMotivePlayerStopListener {
    std::atomic<bool> ended{false};
    void stopped() override { ended.store(true); }
};

// Takes SIGINT and SIGTERM in a thread of its own, so that a stop works at any moment: while the document is read,
// the device opened or the soundfont loaded (nothing sounds yet, so the program just ends), and while the period
// plays (then the player is stopped, which releases every sounding note). The signals are blocked in every other
// thread, the synthesizer's included, so that none of them is killed with notes still sounding.
class TStopWatcher {
public:
    TStopWatcher()
    {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
        thread_ = std::thread([this] { watch(); });
    }
    TStopWatcher(const TStopWatcher&) = delete;
    TStopWatcher& operator=(const TStopWatcher&) = delete;
    ~TStopWatcher()
    {
        finished_.store(true);
        thread_.join();
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }

    // From now on a stop stops `player` (null: ends the program again).
    void setPlayer(TMotivePlayer* player)
    {
        std::lock_guard lock(mutex_);
        player_ = player;
    }
    [[nodiscard]] bool interrupted() const { return interrupted_.load(); }

private:
    void watch()
    {
        const timespec slice{0, 50'000'000};
        while (!finished_.load()) {
            if (sigtimedwait(&signals_, nullptr, &slice) <= 0)
                continue;
            std::lock_guard lock(mutex_);
            interrupted_.store(true);
            if (player_ == nullptr)
                std::_Exit(0);  // nothing plays yet: an interrupted start is a finished run
            player_->stop();
        }
    }

    sigset_t signals_{};
    sigset_t previous_{};
    std::mutex mutex_;  // held while a stop runs, so that the player is not taken away under it
    TMotivePlayer* player_ = nullptr;
    std::atomic<bool> interrupted_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

int runPlay(const TOptions& options)
{
    TStopWatcher watcher;  // first: every thread started later inherits the blocked signals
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
    watcher.setPlayer(&player);
    player.start();
    while (!end.ended.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    watcher.setPlayer(nullptr);
    // Let the last notes of the synthesizer die away.
    if (!watcher.interrupted() && device == 0)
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
    .sound = true,
});

}  // namespace
