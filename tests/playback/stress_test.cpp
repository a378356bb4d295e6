// The live motive player under stress: at the timer's fastest period, many random sequences of appends and stops
// from this thread while the timer thread plays. A recording port checks that no note-off comes for a key that is
// not sounding, that nothing sounds once a sequence has ended, and that every stop returned the number of
// note-offs it sent (stop sends on the calling thread, the timer on its own, so the port tells them apart).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "model/composition.h"
#include "playback/midifile.h"
#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "support.h"

using support::chordAt;
using support::motive;

namespace {

constexpr int SEQUENCES = 2000;

struct TSent {
    std::uint8_t status = 0;
    std::uint8_t key = 0;
    bool fromTimer = false;
};

// What the port was sent, and by which thread.
struct TLog {
    std::mutex mutex;
    std::vector<TSent> messages;
    std::thread::id caller = std::this_thread::get_id();

    TLog() { messages.reserve(1 << 20); }  // the timer thread must not be the one to allocate

    std::vector<TSent> take()
    {
        std::lock_guard lock(mutex);
        std::vector<TSent> taken = messages;
        messages.clear();
        return taken;
    }
};

class TLoggingPort : public TMidiPort {
public:
    explicit TLoggingPort(TLog& log) : log_(log) {}
    void send(const std::uint8_t* bytes, std::size_t size) noexcept override
    {
        if (size != 3)
            return;
        std::lock_guard lock(log_.mutex);
        if (log_.messages.size() < log_.messages.capacity())
            log_.messages.push_back({bytes[0], bytes[1], std::this_thread::get_id() != log_.caller});
    }

private:
    TLog& log_;
};

// Counts the listener calls; every motive appended with it ends exactly once, by playing out or by stop.
struct TCountingListener : TMotivePlayerListener {
    std::atomic<int> notesStarted{0}, notesEnded{0}, motivesStarted{0}, motivesEnded{0};
    void noteStarted(int, int) override { ++notesStarted; }
    void noteEnded(int, int) override { ++notesEnded; }
    void motiveStarted() override { ++motivesStarted; }
    void motiveEnded() override { ++motivesEnded; }
};

const support::TVoices TONIC = {24, 22, 20, 13};
const support::TVoices DOMINANT = {25, 23, 21, 11};
const support::TVoices UNISON = {22, 22, 20, 13};  // soprano and alto strike the same key

// Motives that take every path of appending: with and without anacrusis, a held chord that rings on or is struck
// again, one chord where two are due, no chords, no notes, another metre, overlapping notes on one key.
std::vector<TMotive> motives()
{
    return {
        motive(60, {chordAt(0, TONIC), chordAt(240, DOMINANT)}, {TNote(180, 24, 60), TNote(240, 22, 120)}),
        motive(60, {chordAt(0, DOMINANT), chordAt(240, DOMINANT)}, {TNote(180, 25, 60), TNote(360, 21, 60)}),
        motive(60, {chordAt(0, UNISON)}, {TNote(200, 20, 30)}),
        motive(60, {chordAt(0, TONIC), chordAt(240, TONIC)}, {}),
        motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 120), TNote(120, 20, 120)}),
        motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 240), TNote(60, 24, 60)}),
        motive(0, {}, {TNote(60, 22, 180), TNote(30, -1, 30)}),
        motive(30, {chordAt(0, UNISON), chordAt(360, DOMINANT)}, {TNote(330, 26, 30), TNote(360, 26, 360)},
               TMeasure(3, 120)),
    };
}

// Note-ons minus note-offs per channel and key; a note-off for a key that is not sounding is a failure.
void play(std::map<std::pair<int, int>, int>& sounding, const std::vector<TSent>& messages)
{
    for (const TSent& m : messages) {
        const std::pair<int, int> key{m.status & 0x0F, m.key};
        if ((m.status & 0xF0) == 0x90) {
            ++sounding[key];
        } else if ((m.status & 0xF0) == 0x80) {
            ASSERT_GT(sounding[key], 0) << "note-off for a key not sounding: channel " << key.first << " key "
                                        << key.second;
            --sounding[key];
        }
    }
}

TEST(MotivePlayerStressTest, RandomAppendsAndStopsAtTheFastestTempoLeaveNothingSounding)
{
    TLog log;
    TPlayer port;
    port.attach(std::make_unique<TLoggingPort>(log), 1);
    TMotivePlayer player(&port, false);
    player.setSpeed(199);  // one millisecond a timer tick: the fastest the timer goes
    TCountingListener listener;
    const std::vector<TMotive> pool = motives();
    std::minstd_rand random(20240601);
    int appendedWithListener = 0;
    int stopsThatSent = 0;
    int ranOut = 0;

    // Stops and checks that the count returned is what this thread sent as note-offs, and that after them came
    // nothing but All Notes Off, once to a channel.
    const auto stop = [&](std::map<std::pair<int, int>, int>& sounding) {
        play(sounding, log.take());
        const int count = player.stop();
        const std::vector<TSent> messages = log.take();
        int sentByStop = 0;
        std::set<int> silenced;
        for (const TSent& m : messages) {
            if (m.fromTimer)
                continue;
            if ((m.status & 0xF0) == 0xB0) {
                EXPECT_EQ(m.key, 123) << "stop sent a controller other than All Notes Off";
                EXPECT_TRUE(silenced.insert(m.status & 0x0F).second) << "All Notes Off twice to a channel";
                continue;
            }
            EXPECT_EQ(m.status & 0xF0, 0x80) << "stop sent something else than a note-off";
            EXPECT_TRUE(silenced.empty()) << "a note-off after All Notes Off";
            ++sentByStop;
        }
        ASSERT_EQ(count, sentByStop);
        if (count > 0) {
            EXPECT_FALSE(silenced.empty()) << "notes were released without All Notes Off";
        }
        stopsThatSent += count > 0 ? 1 : 0;
        play(sounding, messages);
    };

    for (int sequence = 0; sequence < SEQUENCES; ++sequence) {
        SCOPED_TRACE(sequence);
        std::map<std::pair<int, int>, int> sounding;
        const int steps = 1 + static_cast<int>(random() % 8);
        for (int step = 0; step < steps; ++step) {
            const unsigned what = random() % 10;
            if (what < 6) {
                const bool withListener = random() % 2 == 0;
                player.appendMotive(pool[random() % pool.size()], withListener ? &listener : nullptr);
                appendedWithListener += withListener ? 1 : 0;
            } else if (what < 8) {
                ASSERT_NO_FATAL_FAILURE(stop(sounding));
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            }
        }
        // End the sequence: stop, or let it play out.
        if (random() % 8 == 0) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (player.isPlaying() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ASSERT_FALSE(player.isPlaying()) << "playback did not end";
            ++ranOut;
        } else {
            ASSERT_NO_FATAL_FAILURE(stop(sounding));
        }
        play(sounding, log.take());
        for (const auto& [key, count] : sounding)
            ASSERT_EQ(count, 0) << "left sounding: channel " << key.first << " key " << key.second;
        ASSERT_EQ(player.appendedCount(), 0);
    }
    EXPECT_EQ(listener.motivesEnded.load(), appendedWithListener);
    EXPECT_LE(listener.motivesStarted.load(), appendedWithListener);
    EXPECT_LE(listener.notesEnded.load(), listener.notesStarted.load());
    // The random sequences did reach the cases that matter.
    EXPECT_GT(stopsThatSent, 0);
    EXPECT_GT(ranOut, 0);
}

}  // namespace

namespace {

// A period of more motives of the longest measure than the play clock can count (a document cannot hold one, a
// period built in memory can) is scheduled live up to the last motive that fits; no event time runs past the
// clock's range. Its event list for a file is refused instead of cut short.
TEST(MotivePlayerLimitTest, APeriodLongerThanThePlayClockStopsWhereItNoLongerFits)
{
    TMotivePlayer player;
    const TMotive longest =
        motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 240), TNote(65000, 24, 32767)}, TMeasure(136, 240));
    const int fits = std::numeric_limits<std::int32_t>::max() / (136 * 240) - 2;
    int appended = 0;
    for (int i = 0; i < fits + 10; ++i)
        appended += player.appendMotive(longest) ? 1 : 0;
    EXPECT_EQ(player.appendedCount(), appended);
    EXPECT_GE(player.appendedCount(), fits - 2);
    EXPECT_LT(player.appendedCount(), fits + 10);
    // A time that ran past the range would have wrapped round to a negative one.
    const std::vector<TPlayUnit> events = player.allEvents();
    EXPECT_TRUE(std::all_of(events.begin(), events.end(), [](const TPlayUnit& u) { return u.time >= 0; }));

    TPeriodData period;
    period.appendSentence(TSentenceData());
    period.sentence(0).appendPhrase(TPhraseData());
    for (int i = 0; i < fits + 10; ++i)
        period.sentence(0).phrase(0).appendMotive(longest);
    EXPECT_THROW(static_cast<void>(periodEvents(period)), TPlayClockError);
    EXPECT_THROW(static_cast<void>(midiFileBytes(period)), TPlayClockError);
    // The bound that the document reader's limits rest on holds for this period too.
    EXPECT_GT(playLengthBound(fits + 10, 136 * 240, 65000 + 32767), std::numeric_limits<std::int32_t>::max());
    EXPECT_LE(playLengthBound(1, 136 * 240, 65000 + 32767), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
