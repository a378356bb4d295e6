// A real MIDI port: a private JACK server with the dummy driver, our player sending through RtMidi, and an RtMidi
// input reading back what arrived.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "playback/soundsystem.h"
#include "support.h"

#ifdef MELVANE_HAVE_RTMIDI
#include <rtmidi/RtMidi.h>

// Declared here so posix_spawnp can hand jackd this process's environment, including the
// JACK_DEFAULT_SERVER set just before the spawn.
extern char** environ;

using support::chordAt;
using support::motive;

namespace {

// jackd on a server name of this process's own, so that tests never meet another server.
class TJackServer {
public:
    TJackServer()
    {
        // Tying the name to the pid keeps test processes running at the same time on separate
        // servers.
        name_ = "melvane-test-" + std::to_string(getpid());
        // The overwrite flag 1 replaces any inherited value, so the JACK clients this process
        // opens later, the RtMidi reader and the player's port, reach this server by default.
        setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        // No realtime scheduling means no special privileges; the dummy driver needs no sound
        // hardware and runs 512-frame periods at 48000 Hz, one cycle about every 10.7 ms.
        const std::vector<std::string> args = {"jackd", "--no-realtime", "-n", name_, "-d", "dummy",
                                               "-r", "48000", "-p", "512"};
        // posix_spawnp wants non-const char pointers ending in a null; they point into args, which
        // outlives the spawn call.
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // jackd's output on stdout and stderr goes to /dev/null, out of the test log.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // On failure pid_ is -1, so the wait loop is skipped, running() stays false and the
        // destructor only unsets the variable.
        if (posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Polls every 50 ms at most 100 times, giving the server up to 5 seconds to come up.
        for (int i = 0; pid_ > 0 && i < 100 && !running_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            running_ = jackServerRunning();
        }
    }
    ~TJackServer()
    {
        if (pid_ > 0) {
            // SIGTERM followed by waitpid reaps the child, so the server is gone before the next
            // test starts its own.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        // Unset so that later code in the process no longer aims at the stopped server.
        unsetenv("JACK_DEFAULT_SERVER");
    }
    [[nodiscard]] bool running() const { return running_; }

private:
    std::string name_;
    pid_t pid_ = -1;
    bool running_ = false;
};

struct TArrival {
    std::vector<unsigned char> bytes;
    double seconds;  // since the first message, by the JACK clock
};

struct TReader {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<TArrival> arrivals;
    double clock = 0;

    // RtMidi callback on RtMidi's own thread, hence the lock; delta is seconds since the previous
    // message.
    static void received(double delta, std::vector<unsigned char>* message, void* data)
    {
        auto* self = static_cast<TReader*>(data);
        std::lock_guard lock(self->mutex);
        // The first arrival's delta is ignored, so the clock reads 0 on it: after clear(),
        // arrivals with deltas 0.3 then 0.1 get 0 then 0.1.
        self->clock += self->arrivals.empty() ? 0.0 : delta;
        self->arrivals.push_back({*message, self->clock});
        self->changed.notify_all();
    }
    // False on timeout; the predicate also covers spurious wake-ups and messages that came before
    // the call.
    bool waitFor(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [&] { return arrivals.size() >= count; });
    }
    // Resetting the clock with the list makes the next arrival the new time 0.
    void clear()
    {
        std::lock_guard lock(mutex);
        arrivals.clear();
        clock = 0;
    }
};

// Set by the player's stop listener; wait() gives up after 30 seconds and returns false.
struct TStopFlag : TMotivePlayerStopListener {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopped_ = false;
    void stopped() override
    {
        std::lock_guard lock(mutex);
        stopped_ = true;
        changed.notify_all();
    }
    bool wait()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return stopped_; });
    }
};

}  // namespace

TEST(JackPortTest, APeriodArrivesInPlayOrderAndOnTime)
{
    TJackServer server;
    // Machines without jackd skip instead of failing.
    if (!server.running())
        GTEST_SKIP() << "jackd --no-realtime -d dummy could not be started";

    TReader reader;
    RtMidiIn input(RtMidi::UNIX_JACK, "melvane-reader");
    input.setCallback(&TReader::received, &reader);
    input.openVirtualPort("in");

    const auto names = outputDeviceNames();
    // The test relies on the virtual port appearing among output devices under this exact name.
    const auto found = std::find(names.begin(), names.end(), "JACK: melvane-reader:in");
    ASSERT_NE(found, names.end()) << "our reading port is not listed";
    TPlayer port;
    // The device index is the port's position in the list from outputDeviceNames.
    port.open(static_cast<int>(found - names.begin()));
    // A new JACK connection takes a few cycles to carry messages: knock until one has gone through.
    bool through = false;
    for (int i = 0; i < 100 && !through; ++i) {
        // A program change on channel 15 serves as the knock message.
        port.programChange(15, 0);
        through = reader.waitFor(1, std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(through);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // knocks still on their way
    // Clearing after the pause keeps late knocks out of the count and makes the clock start at the
    // first played event.
    reader.clear();

    const TMotive first = motive(0, {chordAt(0, {24, 22, 20, 13})}, {TNote(0, 24, 120), TNote(120, 22, 60), TNote(180, 21, 60)});
    const TMotive second = motive(0, {chordAt(0, {25, 23, 21, 11})}, {TNote(0, 21, 240)});
    TStopFlag stop;
    TMotivePlayer player(&port, false);
    player.setStopListener(&stop);
    const int temp = 100;  // 100 ms a timer tick
    player.setSpeed(temp);
    player.appendMotive(first);
    player.appendMotive(second);
    ASSERT_TRUE(stop.wait());

    // A player with no port, built from the same motives, supplies the event list the real one
    // should have sent.
    TMotivePlayer expected(nullptr, true);
    expected.appendMotive(first);
    expected.appendMotive(second);
    const auto events = expected.allEvents();
    // The result is not checked here; the size assertion below catches a shortfall.
    reader.waitFor(events.size());
    // Closing the device ends with All Notes Off on every channel a note was struck on, in channel order.
    std::vector<std::vector<unsigned char>> allNotesOff;
    for (int channel = 0; channel < 16; ++channel)
        if (std::any_of(events.begin(), events.end(), [&](const TPlayUnit& u) { return u.on && u.channel == channel; }))
            allNotesOff.push_back({static_cast<unsigned char>(0xB0 | channel), 123, 0});
    port.close();
    reader.waitFor(events.size() + allNotesOff.size());
    std::lock_guard lock(reader.mutex);
    ASSERT_EQ(reader.arrivals.size(), events.size() + allNotesOff.size());
    for (std::size_t i = 0; i < allNotesOff.size(); ++i)
        EXPECT_EQ(reader.arrivals[events.size() + i].bytes, allNotesOff[i]) << "All Notes Off " << i;
    std::vector<double> errors;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto want = support::bytesOf(events[i]);
        EXPECT_EQ(reader.arrivals[i].bytes, std::vector<unsigned char>(want.begin(), want.end())) << "message " << i;
        // Event time t goes out on timer tick ceil(t / 15), one tick every 200 - temp ms.
        const double ideal = std::ceil(events[i].time / 15.0) * (200 - temp) / 1000.0;
        errors.push_back(std::abs(reader.arrivals[i].seconds - ideal));
    }
    // The worst error over all events must stay below 40 ms.
    EXPECT_LT(*std::max_element(errors.begin(), errors.end()), 0.040) << "a message arrived more than 40 ms off";
}

#else

TEST(JackPortTest, APeriodArrivesInPlayOrderAndOnTime) { GTEST_SKIP() << "built without RtMidi"; }

#endif
