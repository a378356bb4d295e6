#include "playback/timer.h"

#include <system_error>

namespace {

constexpr auto MAX_CATCH_UP = std::chrono::seconds(1);

}  // namespace

TRealTimer::~TRealTimer()
{
    stop();
    std::lock_guard threadLock(threadMutex_);
    if (thread_.joinable())
        thread_.join();
}

void TRealTimer::start()
{
    const auto revive = [this] {
        // The thread is still finishing its last tick (typically the one that stopped it): it carries on.
        running_.store(true);
        restart_ = true;
        wake_.notify_all();
    };
    {
        std::lock_guard lock(mutex_);
        if (running_.load())
            return;
        if (alive_ && !joining_) {
            revive();
            return;
        }
    }
    if (onTimerThread())
        return;  // another thread is waiting for this one to end: its stop wins
    std::lock_guard threadLock(threadMutex_);  // waits for a stop in progress to finish
    {
        std::lock_guard lock(mutex_);
        if (running_.load())
            return;
        if (alive_) {
            revive();
            return;
        }
    }
    if (thread_.joinable())
        thread_.join();  // it has left its loop and only returns
    {
        std::lock_guard lock(mutex_);
        running_.store(true);
        alive_ = true;
        restart_ = true;
    }
    try {
        thread_ = std::thread(&TRealTimer::run, this);
    } catch (const std::system_error&) {
        std::lock_guard lock(mutex_);
        running_.store(false);
        alive_ = false;
        throw TTimerError();
    }
}

void TRealTimer::stop()
{
    if (onTimerThread()) {
        // From a tick: the thread leaves its loop when the tick returns.
        std::lock_guard lock(mutex_);
        running_.store(false);
        return;
    }
    std::lock_guard threadLock(threadMutex_);
    {
        std::lock_guard lock(mutex_);
        running_.store(false);
        joining_ = true;
        wake_.notify_all();
    }
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    joining_ = false;
}

TRealTimer::Clock::time_point TRealTimer::startedAt() const
{
    std::lock_guard lock(mutex_);
    return startedAt_;
}

void TRealTimer::run()
{
    threadId_.store(std::this_thread::get_id());
    std::unique_lock lock(mutex_);
    Clock::time_point deadline;
    for (;;) {
        if (restart_) {
            restart_ = false;
            deadline = Clock::now();
            startedAt_ = deadline;
        }
        if (!running_.load())
            break;
        // An absolute deadline: waking late does not move the next one.
        if (wake_.wait_until(lock, deadline, [this] { return !running_.load() || restart_; }))
            continue;
        lock.unlock();
        if (tick_)
            tick_(*this);
        lock.lock();
        deadline += std::chrono::milliseconds(period_.load());
        // After a stall of a second or more (a suspended machine, a stopped process) carry on from now rather than
        // firing every missed tick at once.
        if (const auto now = Clock::now(); now - deadline > MAX_CATCH_UP)
            deadline = now;
    }
    alive_ = false;
    threadId_.store(std::thread::id{});
}
