#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

// The timer could not be started.
class TTimerError : public std::runtime_error {
public:
    TTimerError() : std::runtime_error("Unable to start Multimedia Timer") {}
};

// Milliseconds between timer ticks at a tempo: 200 - temp, at least 1. Live playback, the tempo of a MIDI file and
// offline rendering all take their speed from here.
[[nodiscard]] constexpr unsigned timerPeriodOfTempo(int temp)
{
    return temp >= 199 ? 1U : static_cast<unsigned>(200 - temp);
}

// A periodic timer on a thread of its own. It sleeps to absolute deadlines on the monotonic clock (each deadline is
// the previous one plus the period), so lateness never accumulates: a long piece ends on time.
// The tick handler runs on the timer's thread. It may call stop() and start() on its own timer; those calls then
// neither wait nor throw. stop() from any other thread waits for a running tick to finish, so it must not be
// called while holding a lock that the tick handler takes.
class TRealTimer {
public:
    using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC
    using TickHandler = std::function<void(TRealTimer&)>;

    static constexpr unsigned DEFAULT_PERIOD = 80;
    static constexpr unsigned RESOLUTION = 10;

    explicit TRealTimer(unsigned periodMs = DEFAULT_PERIOD) : period_(periodMs == 0 ? 1 : periodMs) {}
    TRealTimer(const TRealTimer&) = delete;
    TRealTimer& operator=(const TRealTimer&) = delete;
    // Stops a running timer first. Must not be called from the timer's own tick.
    ~TRealTimer();

    // Set before start; not while the timer runs.
    void setTickHandler(TickHandler handler) { tick_ = std::move(handler); }
    // Milliseconds between ticks (at least 1); takes effect from the next deadline.
    void setPeriod(unsigned periodMs) { period_.store(periodMs == 0 ? 1 : periodMs); }
    [[nodiscard]] unsigned period() const { return period_.load(); }
    [[nodiscard]] static constexpr unsigned resolution() { return RESOLUTION; }

    // The first tick comes at once, then one every period. Throws TTimerError when no thread can be started.
    void start();
    void stop();
    [[nodiscard]] bool isRunning() const { return running_.load(); }
    // The deadline of the first tick of the current run (for measuring lateness).
    [[nodiscard]] Clock::time_point startedAt() const;

private:
    void run();
    [[nodiscard]] bool onTimerThread() const { return std::this_thread::get_id() == threadId_.load(); }

    TickHandler tick_;
    std::atomic<unsigned> period_;
    std::atomic<bool> running_{false};
    std::atomic<std::thread::id> threadId_{};

    mutable std::mutex mutex_;  // guards the flags below and the wait
    std::condition_variable wake_;
    bool alive_ = false;  // the thread is inside its loop
    bool restart_ = false;  // started again while the thread was still alive: take a fresh first deadline
    bool joining_ = false;  // another thread is waiting for this one to end
    Clock::time_point startedAt_{};

    std::mutex threadMutex_;  // guards thread_ (start and stop from different threads)
    std::thread thread_;
};
