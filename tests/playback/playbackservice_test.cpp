// The playback service between the player's thread and its user: keyed events, the program changes of a new device,
// the tempo taken on a document change, and events replaced while the player runs at its fastest.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/composition.h"
#include "playback/chordsound.h"
#include "playback/playbackservice.h"
#include "support.h"

using support::chordAt;
using support::motive;

namespace {

// Notes every event as text: "start K N", "end K N", "motive K", "ended".
class TEventLog : public TPlaybackEvents {
public:
    // Called from the player's thread, so every entry goes through the locked add.
    void noteStarted(int key, int noteIndex) override { add("start " + std::to_string(key) + " " + std::to_string(noteIndex)); }
    void noteEnded(int key, int noteIndex) override { add("end " + std::to_string(key) + " " + std::to_string(noteIndex)); }
    void motiveStarted(int key) override { add("motive " + std::to_string(key)); }
    void playbackEnded() override
    {
        add("ended");
        // The flag is set after the line is logged, so a waiter that sees it finds "ended" already
        // in the list.
        ended = true;
    }
    // Returns a copy taken under the lock, safe to read while the player thread keeps adding.
    std::vector<std::string> lines()
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::atomic<bool> ended{false};

private:
    void add(std::string line)
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

TMotive twoNotes()
{
    // One chord and two notes of 60 ticks each, back to back.
    return motive(0, {chordAt(0, {7, 4, 2, -7})}, {TNote(0, 9, 60), TNote(60, 8, 60)});
}

bool waitUntil(const std::atomic<bool>& flag)
{
    // Polls every 2 ms for at most 10 seconds and returns the flag's last value, false on timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return flag;
}

}  // namespace

TEST(PlaybackService, EventsNameTheMotiveByItsKeyInPlayOrder)
{
    TPlaybackService service;
    TEventLog log;
    service.setEvents(&log);
    service.setTempo(MAX_TEMP);
    const TMotive a = twoNotes();
    const TMotive b = twoNotes();
    // The motive with NO_KEY is played but produces no entries: the expected log runs straight
    // from key 3 to key 5.
    service.play({{&a, 3}, {&b, TPlaybackService::NO_KEY}, {&a, 5}});
    ASSERT_TRUE(waitUntil(log.ended));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"motive 3", "start 3 0", "end 3 0", "start 3 1", "end 3 1",
                                                     "motive 5", "start 5 0", "end 5 0", "start 5 1", "end 5 1",
                                                     "ended"}));
}

TEST(PlaybackService, ANewDeviceGetsTheProgramsOnce)
{
    support::TRecord record;
    TPlaybackService service;
    service.attachDevice(std::make_unique<support::TRecordingPort>(record), 0);
    std::vector<std::vector<std::uint8_t>> expected;
    // A fresh device gets exactly these program changes, status 0xC0 plus channel, in table order,
    // and nothing more.
    for (const TProgramChange& change : STARTUP_PROGRAMS)
        expected.push_back({static_cast<std::uint8_t>(0xC0 | change.channel), static_cast<std::uint8_t>(change.program)});
    std::vector<std::vector<std::uint8_t>> sent;
    for (const support::TMessage& m : record.snapshot())
        sent.push_back(m.bytes());
    EXPECT_EQ(sent, expected);
}

TEST(PlaybackService, ThePlaybackChannelsArePreparedBeforeTheFirstNote)
{
    // Notes "prepare" among the messages, so the order shows whether it came before the first note.
    class TPreparingPort : public support::TRecordingPort {
    public:
        using TRecordingPort::TRecordingPort;
        void prepareChannels(std::uint16_t channels, std::chrono::milliseconds) override
        {
            // The marker carries the channel mask split into high and low byte, reassembled below
            // and compared with PLAYBACK_CHANNELS.
            const std::uint8_t marker[] = {0xF0, static_cast<std::uint8_t>(channels >> 8),
                                           static_cast<std::uint8_t>(channels & 0xFF)};
            send(marker, sizeof marker);
        }
    };
    support::TRecord record;
    TPlaybackService service;
    service.attachDevice(std::make_unique<TPreparingPort>(record), 0);
    TEventLog log;
    service.setEvents(&log);
    service.setTempo(MAX_TEMP);
    const TMotive a = twoNotes();
    service.play({{&a, 1}});
    ASSERT_TRUE(waitUntil(log.ended));
    const auto messages = record.snapshot();
    const auto firstNote = std::find_if(messages.begin(), messages.end(),
                                        [](const support::TMessage& m) { return (m.raw[0] & 0xF0) == 0x90; });
    const auto prepare = std::find_if(messages.begin(), messages.end(),
                                      [](const support::TMessage& m) { return m.raw[0] == 0xF0; });
    ASSERT_NE(prepare, messages.end());
    EXPECT_LT(prepare, firstNote);
    EXPECT_EQ(static_cast<unsigned>((prepare->raw[1] << 8) | prepare->raw[2]), PLAYBACK_CHANNELS);
}

TEST(PlaybackService, ADocumentChangeStopsAndTakesItsTempo)
{
    support::TRecord record;
    TPlaybackService service;
    service.attachDevice(std::make_unique<support::TRecordingPort>(record), 0);
    TEventLog log;
    service.setEvents(&log);
    const TMotive long1 = motive(0, {chordAt(0, {7, 4, 2, -7})}, {TNote(0, 9, 120)});
    // Three plays of a 120-tick note keep the service busy long enough for the document change to
    // catch it playing.
    service.play({{&long1, 0}, {&long1, 1}, {&long1, 2}});
    ASSERT_TRUE(service.playing());
    // Before any tempo is set the timer period is 100 ms.
    EXPECT_EQ(service.timerPeriod(), 100U);

    TPeriodData period;
    period.assignTemp(140);
    // Tempo 140 gives 60 ms, the same value timerPeriodOfTempo yields below.
    service.documentChanged(period);
    EXPECT_FALSE(service.playing());
    EXPECT_EQ(service.timerPeriod(), 60U);
    // Checked at once with no wait: ended is set by the time documentChanged returns.
    EXPECT_TRUE(log.ended);
    // Whatever had sounded was released.
    EXPECT_TRUE(record.waitFor([](const std::vector<support::TMessage>& messages) {
        int sounding = 0;
        for (const support::TMessage& m : messages)
            sounding += m.noteOn() ? 1 : m.noteOff() ? -1 : 0;
        return sounding == 0;
    }));
}

TEST(PlaybackService, TheTempoFormulaHasOneHome)
{
    // The period is 200 minus the tempo with a floor of 1 ms: 140 gives 60, while 199 and 500 both
    // give 1 instead of 1 or a negative value.
    EXPECT_EQ(timerPeriodOfTempo(100), 100U);
    EXPECT_EQ(timerPeriodOfTempo(140), 60U);
    EXPECT_EQ(timerPeriodOfTempo(199), 1U);
    EXPECT_EQ(timerPeriodOfTempo(500), 1U);
}

// The user's side replaces its receiver and plays again and again while the timer thread runs at its fastest:
// under the sanitizers no event may reach a receiver that is gone.
TEST(PlaybackService, ReceiversReplacedDuringFastPlaybackAreNeverCalledAfterwards)
{
    TPlaybackService service;
    // Beyond MAX_TEMP the period sits at its 1 ms floor, the fastest the timer runs.
    service.setTempo(MAX_TEMP + 100);
    const TMotive m = twoNotes();
    for (int round = 0; round < 300; ++round) {
        auto log = std::make_unique<TEventLog>();
        service.setEvents(log.get());
        // Keys change each round, so successive plays differ.
        service.play({{&m, round % 7}, {&m, round % 5}});
        // Sleeps 0, 500 or 1000 µs, catching the player at different points of a play.
        std::this_thread::sleep_for(std::chrono::microseconds(round % 3 * 500));
        // Odd rounds skip the stop, so the next play replaces a run still in progress.
        if (round % 2 == 0)
            service.stop();
        // The receiver is detached before it is destroyed; reversing these two lines would leave
        // the service pointing at a freed log.
        service.setEvents(nullptr);
        log.reset();
    }
    service.stop();
}
