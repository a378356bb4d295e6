// The periodic timer: deadlines, stopping and starting from its own tick, and destruction while running.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "playback/timer.h"

using namespace std::chrono_literals;

namespace {

// Counts ticks and lets the test wait for a number of them.
struct TTickCounter {
    std::mutex mutex;
    std::condition_variable changed;
    int ticks = 0;
    std::vector<TRealTimer::Clock::time_point> times;

    void tick()
    {
        std::lock_guard lock(mutex);
        ++ticks;
        times.push_back(TRealTimer::Clock::now());
        changed.notify_all();
    }
    bool waitFor(int n)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 10s, [&] { return ticks >= n; });
    }
    int count()
    {
        std::lock_guard lock(mutex);
        return ticks;
    }
};

}  // namespace

TEST(TimerTest, TicksOnAbsoluteDeadlinesUntilStopped)
{
    TTickCounter counter;
    TRealTimer timer(10);
    timer.setTickHandler([&](TRealTimer&) { counter.tick(); });
    EXPECT_FALSE(timer.isRunning());
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    ASSERT_TRUE(counter.waitFor(11));
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    const int after = counter.count();
    // Tick n is due at start + n periods: the eleventh never comes before 100 ms.
    EXPECT_GE(counter.times[10] - timer.startedAt(), 100ms);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(counter.count(), after) << "a tick came after stop returned";
}

TEST(TimerTest, ATickMayStopAndRestartItsOwnTimer)
{
    TTickCounter counter;
    TRealTimer timer(5);
    std::atomic<int> restarts{0};
    timer.setTickHandler([&](TRealTimer& self) {
        counter.tick();
        self.stop();
        if (restarts.fetch_add(1) < 3)
            self.start();  // the thread carries on
    });
    timer.start();
    ASSERT_TRUE(counter.waitFor(4));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(counter.count(), 4);
    EXPECT_FALSE(timer.isRunning());
    timer.start();  // after stopping itself, it starts again from outside
    ASSERT_TRUE(counter.waitFor(5));
}

TEST(TimerTest, DestroyingARunningTimerStopsIt)
{
    TTickCounter counter;
    {
        TRealTimer timer(5);
        timer.setTickHandler([&](TRealTimer&) { counter.tick(); });
        timer.start();
        ASSERT_TRUE(counter.waitFor(2));
    }
    const int after = counter.count();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(counter.count(), after);
}

TEST(TimerTest, AfterALongStallItCarriesOnInsteadOfFiringEveryMissedTick)
{
    TTickCounter counter;
    TRealTimer timer(10);
    timer.setTickHandler([&](TRealTimer&) {
        counter.tick();
        if (counter.count() == 2)
            std::this_thread::sleep_for(1200ms);
    });
    timer.start();
    ASSERT_TRUE(counter.waitFor(8));
    timer.stop();
    // Without the resync the ticks after the stall would come back to back, a hundred of them. With it, the four
    // periods after the first tick back take about 40 ms; a loaded machine may start that tick late, so only half
    // of that is asked for, far above a burst.
    EXPECT_GE(counter.times[3] - counter.times[2], 5ms);
    EXPECT_GE(counter.times[7] - counter.times[3], 20ms);
}

TEST(TimerTest, APeriodOfZeroIsOneMillisecond)
{
    TRealTimer timer(0);
    EXPECT_EQ(timer.period(), 1u);
    timer.setPeriod(150);
    EXPECT_EQ(timer.period(), 150u);
    EXPECT_EQ(TRealTimer().period(), 80u);
    EXPECT_EQ(TRealTimer::resolution(), 10u);
}
