// The play list a motive player builds: the appending rules, the play order and the click track.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "playback/motiveplayer.h"
#include "support.h"

using support::chordAt;
using support::motive;
using support::texts;

namespace {

// C major: pitch index 20 sounds 60, 21 62, 22 64, 23 65, 24 67, 25 69; 11 is 45, 13 is 48.
const support::TVoices TONIC = {24, 22, 20, 13};  // 67 64 60 48
const support::TVoices DOMINANT = {25, 23, 21, 11};  // 69 65 62 45

// An anacrusis of an eighth in 2/4: the motive runs from 180 to 420.
TMotive pickupMotive(support::TVoices first, support::TVoices second, std::vector<TNote> notes)
{
    // The first argument is the anacrusis, 60 ticks. With a 240-tick measure the notes begin at
    // 240 − 60 = 180, and the second chord falls on the bar line at 240.
    return motive(60, {chordAt(0, first), chordAt(240, second)}, std::move(notes));
}

// Builds both a plain player and a live one that adds a click track. Only the one chosen by clicks
// is used. Its allEvents list, unlike playList, ends with the held chord's releases, as the
// expected lists below show.
std::vector<std::string> events(const std::vector<TMotive>& motives, bool clicks = false)
{
    TMotivePlayer player;
    TMotivePlayer live(nullptr, true);
    for (const TMotive& m : motives)
        (clicks ? live : player).appendMotive(m);
    // Each text reads time, on or off, channel, key, velocity. In the expected lists, melody notes
    // on a bar line (0, 240, 480) have velocity 110 and those between (180, 360, 420) have 105.
    // Upper chord voices have 90 and the bass has 110.
    return texts((clicks ? live : player).allEvents());
}

}  // namespace

// Checks all twelve combinations of time (0, 15, 30), on/off and note (60, 61) for irreflexivity,
// asymmetry, transitivity and transitive equivalence, which std::sort and ordered containers need.
TEST(PlayOrderTest, IsAStrictWeakOrderingWithNoteOffsFirst)
{
    std::vector<TPlayUnit> units;
    for (int time : {0, 15, 30})
        for (std::uint8_t on : {0, 1})
            for (int note : {60, 61}) {
                TPlayUnit u;
                u.time = time;
                u.on = on;
                u.note = note;
                units.push_back(u);
            }
    const TPlayOrder less;
    // Two units are equivalent when neither sorts before the other, for example an on and an on at
    // the same time for different notes.
    const auto equivalent = [&](const TPlayUnit& a, const TPlayUnit& b) { return !less(a, b) && !less(b, a); };
    for (const auto& a : units) {
        EXPECT_FALSE(less(a, a));
        for (const auto& b : units) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const auto& c : units) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c));
                }
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c));
                }
            }
        }
    }
    // off keeps the default on field. At equal times the note-off must come first, so a key
    // released and struck again at one instant ends up sounding; an earlier time always wins over
    // on/off.
    TPlayUnit off, on;
    off.time = on.time = 30;
    on.on = 1;
    EXPECT_TRUE(less(off, on));
    on.time = 15;
    EXPECT_TRUE(less(on, off));
}

// The tonic on the first chord is struck at 0, before the first note at 180. At 240 every off
// precedes every on, whichever motive part made it.
TEST(PlayListTest, AnacrusisPeriodStartsItsFirstChordAtZeroAndHoldsTheLastOne)
{
    TMotivePlayer player;
    player.appendMotive(pickupMotive(TONIC, DOMINANT, {TNote(180, 24, 60), TNote(240, 22, 120), TNote(360, 20, 60)}));
    // Equal times keep the order of making: chord events, then the notes.
    EXPECT_EQ(texts(player.playList()), (std::vector<std::string>{
                                            "0 on 1 67 90", "0 on 1 64 90", "0 on 1 60 90", "0 on 2 48 110",
                                            "180 on 0 67 105",
                                            "240 off 1 67 90", "240 off 1 64 90", "240 off 1 60 90", "240 off 2 48 110",
                                            "240 off 0 67 105",
                                            "240 on 1 69 90", "240 on 1 65 90", "240 on 1 62 90", "240 on 2 45 110",
                                            "240 on 0 64 110",
                                            "360 off 0 64 110", "360 on 0 60 105", "420 off 0 60 105"}));
    // The dominant that ends at the motive's end, 420, stays out of playList as a pending release.
    // A following motive can then let it ring on or release it at another time.
    EXPECT_EQ(texts(player.pendingReleases()), (std::vector<std::string>{"420 off 1 69 90", "420 off 1 65 90",
                                                                         "420 off 1 62 90", "420 off 2 45 110"}));
}

TEST(PlayListTest, SameAnacrusisAndSameVoicingLetsTheChordRingOn)
{
    TMotivePlayer player;
    player.appendMotive(pickupMotive(TONIC, DOMINANT, {TNote(180, 24, 60), TNote(240, 22, 180)}));
    // The size of the first motive's list marks where the second motive's events begin, so the
    // check below sees only those.
    const std::size_t first = player.playList().size();
    player.appendMotive(pickupMotive(DOMINANT, TONIC, {TNote(180, 21, 60), TNote(240, 20, 180)}));
    const auto list = player.playList();
    // The second motive starts at the bar line 240, so its notes follow at 420; the dominant is not struck again
    // and ends where the second motive's first measure part ends.
    EXPECT_EQ(texts({list.begin() + static_cast<long>(first), list.end()}),
              (std::vector<std::string>{"420 on 0 62 105",
                                        "480 off 1 69 90", "480 off 1 65 90", "480 off 1 62 90", "480 off 2 45 110",
                                        "480 off 0 62 105",
                                        "480 on 1 67 90", "480 on 1 64 90", "480 on 1 60 90", "480 on 2 48 110",
                                        "480 on 0 60 110", "660 off 0 60 110"}));
    // The tonic struck at 480 is now the one pending, ending at 420 + 240 = 660, the second
    // motive's end.
    EXPECT_EQ(texts(player.pendingReleases()), (std::vector<std::string>{"660 off 1 67 90", "660 off 1 64 90",
                                                                         "660 off 1 60 90", "660 off 2 48 110"}));
}

TEST(PlayListTest, HeldChordChangesAtTheEndOfTheMotiveBefore)
{
    TMotivePlayer player;
    player.appendMotive(pickupMotive(TONIC, DOMINANT, {TNote(180, 24, 240)}));
    player.appendMotive(pickupMotive(TONIC, DOMINANT, {}));
    const auto list = texts(player.playList());
    // The dominant held from the first motive is released and the tonic struck at 420, the first motive's end.
    const std::vector<std::string> at420 = {"420 off 0 67 105", "420 off 1 69 90", "420 off 1 65 90", "420 off 1 62 90",
                                            "420 off 2 45 110", "420 on 1 67 90", "420 on 1 64 90", "420 on 1 60 90",
                                            "420 on 2 48 110"};
    // The melody note from 180 lasting 240 ends at 420. Its note-off anchors the search, and the
    // nine events that follow must be exactly the chord change.
    const auto from = std::find(list.begin(), list.end(), "420 off 0 67 105");
    ASSERT_NE(from, list.end());
    EXPECT_EQ(std::vector<std::string>(from, from + 9), at420);
}

// Each motive runs one measure: 0 to 240, then 240 to 480. Unlike the anacrusis case, the equal
// tonic is released and struck again at 240.
TEST(PlayListTest, WithoutAnacrusisAnEqualChordIsStruckAgainAtTheBarLine)
{
    const auto list = events({motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 240)}),
                              motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 240)})});
    EXPECT_EQ(list, (std::vector<std::string>{
                        "0 on 1 67 90", "0 on 1 64 90", "0 on 1 60 90", "0 on 2 48 110", "0 on 0 67 110",
                        "240 off 0 67 110",
                        "240 off 1 67 90", "240 off 1 64 90", "240 off 1 60 90", "240 off 2 48 110",
                        "240 on 1 67 90", "240 on 1 64 90", "240 on 1 60 90", "240 on 2 48 110", "240 on 0 67 110",
                        "480 off 0 67 110",
                        "480 off 1 67 90", "480 off 1 64 90", "480 off 1 60 90", "480 off 2 48 110"}));
}

TEST(PlayListTest, ADifferentAnacrusisWaitsForTheNextBarLine)
{
    // The first motive ends at 420, inside a measure: the second (no anacrusis) starts at 480, and the held chord
    // sounds until then.
    const auto list = events({pickupMotive(TONIC, DOMINANT, {TNote(180, 24, 240)}),
                              motive(0, {chordAt(0, TONIC)}, {TNote(0, 24, 240)})});
    const std::vector<std::string> tail = {"480 off 1 69 90", "480 off 1 65 90", "480 off 1 62 90", "480 off 2 45 110",
                                           "480 on 1 67 90",  "480 on 1 64 90",  "480 on 1 60 90",  "480 on 2 48 110",
                                           "480 on 0 67 110", "720 off 0 67 110", "720 off 1 67 90", "720 off 1 64 90",
                                           "720 off 1 60 90", "720 off 2 48 110"};
    // Keeps the iterator end − size from running before the start of the list.
    ASSERT_GE(list.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(list.end() - static_cast<long>(tail.size()), list.end()), tail);
}

// The first motive's chord sounds from 0 to 240. The second motive begins at 480, the first bar
// line after the first motive's end at 420. The third begins at 720, right after the second.
TEST(PlayListTest, MotivesWithoutTheirChordsReleaseAtTheirOwnEnd)
{
    // An anacrusis motive with only its first chord releases it itself; a motive without chords releases the
    // chord held from before at the end of that motive.
    const auto list = events({motive(60, {chordAt(0, TONIC)}, {}), motive(0, {chordAt(0, DOMINANT)}, {}),
                              motive(0, {}, {TNote(0, 24, 120)})});
    EXPECT_EQ(list, (std::vector<std::string>{
                        "0 on 1 67 90", "0 on 1 64 90", "0 on 1 60 90", "0 on 2 48 110",
                        "240 off 1 67 90", "240 off 1 64 90", "240 off 1 60 90", "240 off 2 48 110",
                        "480 on 1 69 90", "480 on 1 65 90", "480 on 1 62 90", "480 on 2 45 110",
                        "720 off 1 69 90", "720 off 1 65 90", "720 off 1 62 90", "720 off 2 45 110",
                        "720 on 0 67 110", "840 off 0 67 110"}));
}

// None of the four notes makes an event: pitch indexes -1 and 42, and durations -60 and 0. The
// unvoiced chord makes none either. The silent first motive still takes 0 to 240, so the second
// starts at 240.
TEST(PlayListTest, SilentMaterialMakesNoEvents)
{
    TChord unvoiced = TChord::tonicThreeChord();
    const auto list = events({
        motive(0, {unvoiced}, {TNote(0, -1, 60), TNote(60, 42, 60), TNote(120, 20, -60), TNote(180, 20, 0)}),
        motive(0, {chordAt(0, {45, 22, 20, 13})}, {}),  // a soprano past the table is skipped
    });
    EXPECT_EQ(list, (std::vector<std::string>{"240 on 1 64 90", "240 on 1 60 90", "240 on 2 48 110",
                                              "480 off 1 64 90", "480 off 1 60 90", "480 off 2 48 110"}));
}

// Clicks go on channel 9 every 30 ticks from 0 to 690, without a gap between the two motives. On a
// bar line (time % 240 == 0) a click is key 62 at velocity 100, otherwise key 60 at 80.
TEST(PlayListTest, ClicksRunOnAcrossMotivesAndBarLines)
{
    TMotivePlayer live(nullptr, true);
    live.appendMotive(pickupMotive(TONIC, DOMINANT, {}));
    live.appendMotive(motive(0, {}, {}));  // from 420 to the bar line 480 and on to 720
    std::map<int, std::string> ons;
    std::multiset<int> offTimes;
    for (const TPlayUnit& u : live.allEvents()) {
        if (u.channel != 9)
            continue;
        if (u.on)
            ons[u.time] = support::text(u);
        else
            offTimes.insert(u.time);
    }
    std::vector<int> expectedTimes;
    for (int t = 0; t < 720; t += 30)
        expectedTimes.push_back(t);
    std::vector<int> onTimes;
    for (const auto& [time, text] : ons) {
        onTimes.push_back(time);
        const bool bar = time % 240 == 0;
        EXPECT_EQ(text, std::to_string(time) + (bar ? " on 9 62 100" : " on 9 60 80"));
        // Each click must end exactly 30 ticks after it starts, at the next click's time, so
        // clicks never overlap.
        EXPECT_EQ(offTimes.count(time + 30), 1u) << "click at " << time;
    }
    EXPECT_EQ(onTimes, expectedTimes);
    EXPECT_EQ(offTimes.size(), expectedTimes.size());
}

TEST(PlayListTest, OnlyTheLiveFormMarksTheEndsOfAMotiveForItsListener)
{
    // Only the listener's address is compared, so its callbacks do nothing.
    struct : TMotivePlayerListener {
        void noteStarted(int, int) override {}
        void noteEnded(int, int) override {}
        void motiveStarted() override {}
        void motiveEnded() override {}
    } listener;
    TMotive m = pickupMotive(TONIC, DOMINANT, {TNote(180, 24, 60)});
    m.setNumber(7);
    TMotivePlayer live(nullptr, true);
    TMotivePlayer offline;
    live.appendMotive(m, &listener);
    offline.appendMotive(m, &listener);
    const auto list = live.playList();
    ASSERT_FALSE(list.empty());
    // The live form flags the first and last units of the motive and carries the listener.
    EXPECT_TRUE(list.front().firstOfMotive);
    EXPECT_TRUE(list.back().lastOfMotive);
    EXPECT_EQ(list.front().listener, &listener);
    // The offline form flags neither end. Its melody units (channel 0) carry the motive number 7
    // and note index 0; every other unit has note index -1.
    for (const TPlayUnit& u : offline.playList()) {
        EXPECT_FALSE(u.firstOfMotive || u.lastOfMotive);
        if (u.channel == 0) {
            EXPECT_EQ(u.motiveNumber, 7);
            EXPECT_EQ(u.noteIndex, 0);
        } else {
            EXPECT_EQ(u.noteIndex, -1);
        }
    }
}
