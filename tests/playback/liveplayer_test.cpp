// The live motive player: what its timer sends to the port, stopping, and the timer thread's manners.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <thread>

#include "playback/motiveplayer.h"
#include "playback/player.h"
#include "support.h"

using support::chordAt;
using support::motive;

// GCC takes the free() in the replaced operator delete for a mismatch with operator new; both use malloc here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Allocations are counted on a thread once it has marked itself (the timer thread does, from a listener call).
namespace {
thread_local bool countAllocations = false;
std::atomic<int> markedAllocations{0};
}  // namespace

void* operator new(std::size_t size)
{
    if (countAllocations)
        markedAllocations.fetch_add(1);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
// Every form of new and delete goes through malloc and free, so that no pair mixes this allocator with
// another (the library's temporary buffers use the nothrow form).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (countAllocations)
        markedAllocations.fetch_add(1);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

const support::TVoices TONIC = {24, 22, 20, 13};
const support::TVoices DOMINANT = {25, 23, 21, 11};

TMotive pickup(support::TVoices first, support::TVoices second, int number)
{
    TMotive m = motive(60, {chordAt(0, first), chordAt(240, second)},
                       {TNote(180, 24, 60), TNote(240, 22, 120), TNote(360, 21, 60)});
    m.setNumber(number);
    return m;
}

// Records the listener calls; marks the timer thread for the allocation count.
struct TRecordingListener : TMotivePlayerListener, TMotivePlayerStopListener {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;
    int stops = 0;

    // The record itself may allocate: the count pauses while it is made, then marks the calling thread.
    void add(const char* what, int motive = -1, int note = -1)
    {
        countAllocations = false;
        {
            std::string call = what;
            if (motive != -1)
                call += " " + std::to_string(motive) + ":" + std::to_string(note);
            std::lock_guard lock(mutex);
            calls.push_back(std::move(call));
        }
        countAllocations = true;
    }
    void noteStarted(int motive, int note) override { add("start", motive, note); }
    void noteEnded(int motive, int note) override { add("end", motive, note); }
    void motiveStarted() override { add("motive started"); }
    void motiveEnded() override { add("motive ended"); }
    void stopped() override
    {
        countAllocations = false;
        std::lock_guard lock(mutex);
        ++stops;
        changed.notify_all();
    }
    bool waitStopped(int count = 1)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return stops >= count; });
    }
};

// Note-ons minus note-offs per channel and key; fails when a note-off comes for a key that is not sounding.
std::map<std::pair<int, int>, int> sounding(const std::vector<support::TMessage>& messages)
{
    std::map<std::pair<int, int>, int> count;
    for (const auto& m : messages) {
        const auto key = std::make_pair(m.raw[0] & 0x0F, int(m.raw[1]));
        if (m.noteOn()) {
            ++count[key];
        } else if (m.noteOff()) {
            EXPECT_GE(--count[key], 0) << "note-off without a sounding note: channel " << key.first << " key " << key.second;
        }
    }
    std::erase_if(count, [](const auto& entry) { return entry.second == 0; });
    return count;
}

class LivePlayerTest : public testing::Test {
protected:
    void SetUp() override { port.attach(std::make_unique<support::TRecordingPort>(record), 1); }

    support::TRecord record;
    TPlayer port;
};

}  // namespace

TEST_F(LivePlayerTest, SendsTheWholeListInPlayOrderAndThenStopsByItself)
{
    TRecordingListener listener;
    TMotivePlayer player(&port, false);
    player.setStopListener(&listener);
    player.setSpeed(195);  // 5 ms a timer tick
    const TMotive first = pickup(TONIC, DOMINANT, 1);
    const TMotive second = pickup(DOMINANT, TONIC, 2);
    player.appendMotive(first, &listener);
    ASSERT_TRUE(record.waitFor([](const auto& m) { return !m.empty(); }));
    player.appendMotive(second, &listener);  // while playing: the list grows, the clock runs on
    EXPECT_EQ(player.appendedCount(), 2);
    ASSERT_TRUE(listener.waitStopped());

    TMotivePlayer expected(nullptr, true);
    expected.appendMotive(first);
    expected.appendMotive(second);
    std::vector<std::vector<std::uint8_t>> want, got;
    for (const TPlayUnit& u : expected.allEvents())
        want.push_back(support::bytesOf(u));
    for (const auto& m : record.snapshot())
        got.push_back(m.bytes());
    EXPECT_EQ(got, want);
    EXPECT_TRUE(sounding(record.snapshot()).empty());
    EXPECT_EQ(player.appendedCount(), 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(markedAllocations.load(), 0) << "the timer thread allocated";

    std::lock_guard lock(listener.mutex);
    const std::vector<std::string> firstMotiveCalls(listener.calls.begin(), listener.calls.begin() + 8);
    EXPECT_EQ(firstMotiveCalls, (std::vector<std::string>{"motive started", "start 1:0", "end 1:0", "start 1:1", "end 1:1",
                                                         "start 1:2", "end 1:2", "motive ended"}));
    EXPECT_EQ(listener.calls.size(), 16u);
}

TEST_F(LivePlayerTest, StopInsideAHeldChordReleasesItOnceAndCountsWhatItSent)
{
    TRecordingListener listener;
    TMotivePlayer player(&port, false);
    player.setStopListener(&listener);
    player.setSpeed(100);  // 100 ms a timer tick: the dominant sounds for well over a second
    player.appendMotive(pickup(TONIC, DOMINANT, 1));
    player.appendMotive(pickup(DOMINANT, TONIC, 2));  // the dominant rings on into this motive
    const auto dominantStruck = [](const std::vector<support::TMessage>& messages) {
        return std::any_of(messages.begin(), messages.end(),
                           [](const auto& m) { return m.noteOn() && m.raw[0] == 0x92 && m.raw[1] == 45; });
    };
    ASSERT_TRUE(record.waitFor(dominantStruck));
    const int count = player.stop();
    const auto messages = record.snapshot();
    // A tick sends the note-ons of a time last, so what stop sent is everything after the last note-on.
    const auto lastOn = std::find_if(messages.rbegin(), messages.rend(), [](const auto& m) { return m.noteOn(); });
    std::vector<support::TMessage> sentByStop(lastOn.base(), messages.end());

    // The note-offs, then All Notes Off on every channel a note was struck on: melody, chords, bass, clicks.
    ASSERT_GE(sentByStop.size(), 4u);
    const std::vector<support::TMessage> allNotesOff(sentByStop.end() - 4, sentByStop.end());
    sentByStop.resize(sentByStop.size() - 4);
    EXPECT_EQ(count, static_cast<int>(sentByStop.size()));
    std::multiset<std::pair<int, int>> chordOffs;
    for (const auto& m : sentByStop) {
        EXPECT_TRUE(m.noteOff());
        if ((m.raw[0] & 0x0F) == 1 || (m.raw[0] & 0x0F) == 2)
            chordOffs.insert({m.raw[0] & 0x0F, m.raw[1]});
    }
    EXPECT_EQ(chordOffs, (std::multiset<std::pair<int, int>>{{1, 69}, {1, 65}, {1, 62}, {2, 45}}));
    std::vector<std::vector<std::uint8_t>> controllers;
    for (const auto& m : allNotesOff)
        controllers.push_back(m.bytes());
    EXPECT_EQ(controllers, (std::vector<std::vector<std::uint8_t>>{
                               {0xB0, 123, 0}, {0xB1, 123, 0}, {0xB2, 123, 0}, {0xB9, 123, 0}}));
    EXPECT_TRUE(sounding(messages).empty());
    EXPECT_EQ(listener.stops, 1);
    EXPECT_EQ(player.appendedCount(), 0);
    EXPECT_EQ(player.stop(), 0);  // nothing plays any more
    EXPECT_EQ(listener.stops, 1);
}

TEST_F(LivePlayerTest, NoNoteHangsAfterAnyMixOfAppendsAndStops)
{
    TRecordingListener listener;
    TMotivePlayer player(&port, false);
    player.setStopListener(&listener);
    player.setSpeed(198);
    std::minstd_rand random(7);
    const std::vector<TMotive> motives = {pickup(TONIC, DOMINANT, 1), pickup(DOMINANT, DOMINANT, 2),
                                          motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 120), TNote(120, 20, 120)}),
                                          motive(0, {}, {TNote(60, 22, 180)}), motive(60, {chordAt(0, TONIC)}, {})};
    for (int round = 0; round < 40; ++round) {
        for (int n = 1 + int(random() % 3); n > 0; --n)
            player.appendMotive(motives[random() % motives.size()]);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        if (random() % 2)
            player.stop();
    }
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(sounding(record.snapshot()).empty());
}

TEST_F(LivePlayerTest, ManualStartWaitsForStartAndAStopBeforeItDropsEverything)
{
    TRecordingListener listener;
    TMotivePlayer player(&port, true);
    player.setStopListener(&listener);
    player.setSpeed(195);
    player.appendMotive(pickup(TONIC, DOMINANT, 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(record.size(), 0u);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.stop(), 0);
    EXPECT_EQ(listener.stops, 1);
    EXPECT_TRUE(player.playList().empty());

    player.appendMotive(pickup(TONIC, DOMINANT, 1));
    player.start();
    ASSERT_TRUE(listener.waitStopped(2));
    EXPECT_TRUE(sounding(record.snapshot()).empty());
    EXPECT_GT(record.size(), 0u);
}

TEST(MotivePlayerTest, SpeedSetsTheTimerPeriod)
{
    TMotivePlayer player(nullptr, false);
    for (auto [temp, period] : {std::pair{120, 80u}, {50, 150u}, {100, 100u}, {250, 1u}}) {
        player.setSpeed(temp);
        EXPECT_EQ(player.timer()->period(), period) << "temp " << temp;
    }
}
