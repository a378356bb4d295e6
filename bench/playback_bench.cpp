// Live playback timing: every message the timer sends to the port, against its ideal time (start + tick x period,
// the event on tick ceil(time / 15)), at tempo 50, 100 and 150 over at least 30 s. Beside it, in the same run, a
// bare timer with the same period measures the machine's own timer lateness. Drift is the lateness of the last
// event: with absolute deadlines it stays that of any other event.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "model/motives.h"
#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "playback/timer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the arrival time of every message; the timer thread only writes into memory reserved before.
class TStampPort : public TMidiPort {
public:
    explicit TStampPort(std::vector<Clock::time_point>& stamps, std::atomic<std::size_t>& count)
        : stamps_(stamps), count_(count) {}
    void send(const std::uint8_t*, std::size_t) noexcept override
    {
        const std::size_t i = count_.load(std::memory_order_relaxed);
        if (i < stamps_.size()) {
            stamps_[i] = Clock::now();
            count_.store(i + 1, std::memory_order_release);
        }
    }

private:
    std::vector<Clock::time_point>& stamps_;
    std::atomic<std::size_t>& count_;
};

struct TEnd : TMotivePlayerStopListener {
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    void stopped() override
    {
        std::lock_guard lock(mutex);
        ended = true;
        changed.notify_all();
    }
};

TChord voiced(TChord chord, int soprano, int alto, int tenor, int bass)
{
    chord.setVoicing(soprano, alto, tenor, bass);
    return chord;
}

// Two-four motives of eighths over one chord each.
std::vector<TMotive> motives(int count)
{
    std::vector<TMotive> out;
    for (int i = 0; i < count; ++i) {
        TMotive m(TKey(-2, true), TMeasure(2, 120), 0);
        m.setChords({i % 2 ? voiced(TChord::dominantThreeChord(), 25, 23, 21, 11)
                           : voiced(TChord::tonicThreeChord(), 24, 21, 19, 10)});
        m.setNotes({TNote(0, 21, 60), TNote(60, 22, 60), TNote(120, 24, 60), TNote(180, 23, 60)});
        out.push_back(m);
    }
    return out;
}

struct TStats {
    double median, p99, max;
};

TStats stats(std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    if (micros.empty())
        return {0, 0, 0};
    const auto at = [&](double q) { return micros[std::min(micros.size() - 1, std::size_t(q * double(micros.size())))]; };
    return {at(0.5), at(0.99), micros.back()};
}

double microsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

void playbackLateness(benchmark::State& state)
{
    const int temp = static_cast<int>(state.range(0));
    const unsigned period = static_cast<unsigned>(200 - temp);
    const int motiveCount = static_cast<int>(std::ceil(31000.0 / (16.0 * period)));  // 16 timer ticks a 2/4 measure
    const std::vector<TMotive> list = motives(motiveCount);

    TMotivePlayer expected(nullptr, true);
    for (const TMotive& m : list)
        expected.appendMotive(m);
    const std::vector<TPlayUnit> events = expected.allEvents();

    for (auto _ : state) {
        std::vector<Clock::time_point> stamps(events.size() + 16);
        std::atomic<std::size_t> count{0};
        TPlayer port;
        port.attach(std::make_unique<TStampPort>(stamps, count), 1);

        // The bare timer, running beside playback for the same time.
        std::vector<double> rawLateness;
        rawLateness.reserve(100000);
        std::mutex rawMutex;
        TRealTimer raw(period);
        long rawTicks = 0;
        raw.setTickHandler([&](TRealTimer& self) {
            const auto now = Clock::now();
            std::lock_guard lock(rawMutex);
            const auto ideal = self.startedAt() + std::chrono::milliseconds(period) * rawTicks++;
            if (rawLateness.size() < rawLateness.capacity())
                rawLateness.push_back(microsBetween(ideal, now));
        });

        TEnd end;
        TMotivePlayer player(&port, true);
        player.setStopListener(&end);
        player.setSpeed(temp);
        for (const TMotive& m : list)
            player.appendMotive(m);
        raw.start();
        player.start();
        {
            std::unique_lock lock(end.mutex);
            end.changed.wait(lock, [&] { return end.ended; });
        }
        raw.stop();
        const Clock::time_point start = player.timer()->startedAt();

        std::vector<double> lateness;
        const std::size_t sent = std::min(count.load(), events.size());
        for (std::size_t i = 0; i < sent; ++i) {
            const long tick = (events[i].time + TMotivePlayer::TICKS_PER_TIMER_TICK - 1) / TMotivePlayer::TICKS_PER_TIMER_TICK;
            lateness.push_back(microsBetween(start + std::chrono::milliseconds(period) * tick, stamps[i]));
        }
        const TStats play = stats(lateness);
        TStats bare;
        {
            std::lock_guard lock(rawMutex);
            bare = stats(rawLateness);
        }
        state.counters["events"] = double(sent);
        state.counters["seconds"] = sent ? microsBetween(start, stamps[sent - 1]) / 1e6 : 0;
        state.counters["late_median_us"] = play.median;
        state.counters["late_p99_us"] = play.p99;
        state.counters["late_max_us"] = play.max;
        state.counters["timer_median_us"] = bare.median;
        state.counters["timer_p99_us"] = bare.p99;
        state.counters["timer_max_us"] = bare.max;
        state.counters["drift_us"] = lateness.empty() ? 0 : lateness.back();
    }
}
BENCHMARK(playbackLateness)->Arg(50)->Arg(100)->Arg(150)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
