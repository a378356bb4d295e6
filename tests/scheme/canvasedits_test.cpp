/*
 * Tests the canvas helpers that turn a pointer position into a motive time or staff row and back,
 * and the edits made from the canvas: deleting a note, placing light marks, generating notes over
 * them, replacing a motive and dropping chords. Every case uses g minor in 2/4, where a measure is
 * 240 ticks, so an anacrusis of 60 makes the motive start at 180 and end at 420. The pointer tests
 * are pure mappings on empty motives. The edit tests build a motive, change it through one helper
 * and read back its notes, chords or anacrusis.
 */
#include <gtest/gtest.h>

#include "scheme/canvasedits.h"
#include "scheme/scheme.h"

namespace {

const TKey G_MINOR(-2, true);
const TMeasure TWO_FOUR(2, 120);

// One parameter row: the anacrusis in ticks, the pointer's x in pixels and the time that x must
// map to.
struct TTimeCase {
    int zatakt;
    int x;
    int time;
};

class TimeAtX : public testing::TestWithParam<TTimeCase> {};

TEST_P(TimeAtX, MapsIntoTheMotive)
{
    const TTimeCase c = GetParam();
    // The motive has no notes or chords; only its key, measure and anacrusis decide the mapping.
    const TMotive motive(G_MINOR, TWO_FOUR, c.zatakt);
    EXPECT_EQ(canvas::timeAtX(motive, c.x), c.time) << "zatakt " << c.zatakt << " x " << c.x;
}

// 2/4 is 240 ticks, 203 pixels wide; an anacrusis of 60 shows its bar line at x = 65.
INSTANTIATE_TEST_SUITE_P(Pointer, TimeAtX,
                         testing::Values(TTimeCase{0, -5, 0}, TTimeCase{0, 0, 0}, TTimeCase{0, 7, 0},
                                         TTimeCase{0, 30, 0}, TTimeCase{0, 31, 30}, TTimeCase{0, 8 + 23 * 7, 210},
                                         TTimeCase{0, 8 + 23 * 8, 210}, TTimeCase{0, 500, 210},
                                         // left of the bar line: the anacrusis, 180..210
                                         TTimeCase{60, 0, 180}, TTimeCase{60, 31, 210}, TTimeCase{60, 64, 210},
                                         // right of it: the following measure, kept below the end (420)
                                         TTimeCase{60, 65, 240}, TTimeCase{60, 65 + 31, 270},
                                         TTimeCase{60, 1000, 390}));

TEST(CanvasPointer, BarLineOfAnAnacrusis)
{
    // Without an anacrusis the bar line sits at the left edge. An anacrusis of 60 puts it at 65,
    // the same x the TimeAtX rows use as their split.
    EXPECT_EQ(canvas::barLineX(TMotive(G_MINOR, TWO_FOUR, 0)), 0);
    EXPECT_EQ(canvas::barLineX(TMotive(G_MINOR, TWO_FOUR, 60)), 65);
}

TEST(CanvasPointer, RowsOfFivePixelsAndNoneInTheChordStrip)
{
    // A 180-pixel view: the notation area ends at 153.
    EXPECT_EQ(canvas::rowAtY(154, 180), canvas::NO_ROW);
    EXPECT_EQ(canvas::rowAtY(179, 180), canvas::NO_ROW);
    EXPECT_EQ(canvas::rowAtY(153, 180), canvas::LOWEST_ROW);  // clamped up from 6
    // Rows are five pixels tall: 50 pixels above the bottom of the notation area is ten rows
    // higher, row 16.
    EXPECT_EQ(canvas::rowAtY(153 - 5 * 10, 180), 16);
    // 99 is still inside the five-pixel band that starts at 103, so it gives the same row.
    EXPECT_EQ(canvas::rowAtY(153 - 5 * 10 - 4, 180), 16);
    EXPECT_EQ(canvas::rowAtY(0, 180), canvas::HIGHEST_ROW);
    EXPECT_EQ(canvas::rowAtY(-40, 180), canvas::HIGHEST_ROW);
}

TEST(CanvasEdits, DeletesOnlyANoteStartingExactlyThere)
{
    TMotive motive(G_MINOR, TWO_FOUR);
    motive.setNotes({TNote(0, 20, 60), TNote(60, 22, 60), TNote(120, 24, 120)});
    // Time 30 lies inside the first note (0..60) but is not its start, so nothing is removed and
    // false comes back.
    EXPECT_FALSE(canvas::deleteNoteAt(motive, 30));
    EXPECT_EQ(motive.notes().size(), 3u);
    EXPECT_TRUE(canvas::deleteNoteAt(motive, 60));
    ASSERT_EQ(motive.notes().size(), 2u);
    // The note at 60 went, so the note at 120 moved to index 1.
    EXPECT_EQ(motive.notes()[1].time(), 120);
}

TEST(CanvasEdits, LightsStaySortedOnePerTime)
{
    light_vector lights;
    canvas::placeLight(lights, 90, 20);
    canvas::placeLight(lights, 30, 18);
    // A second mark at time 90 replaces the first one's pitch instead of adding an entry, which
    // leaves two marks sorted by time.
    canvas::placeLight(lights, 90, 25);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].time, 30);
    EXPECT_EQ(lights[1].time, 90);
    EXPECT_EQ(lights[1].pitch, 25);
}

TEST(CanvasEdits, GeneratesOverTheLightsInsideTheMotive)
{
    TScheme scheme;
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    // Marks before the start (180) and at or after the end (420) are dropped; the chords are built first.
    const light_vector lights{{0, 30}, {240, 22}, {420, 13}};
    // No further settings are passed, so the result depends only on the marks that fall inside the
    // motive.
    canvas::generateOverLights(scheme, motive, lights, {});
    EXPECT_TRUE(motive.isHarmonyComplete());
    ASSERT_FALSE(motive.notes().empty());
    EXPECT_GE(motive.notes().front().time(), 180);
    EXPECT_LE(motive.notes().back().endTime(), 420);
}

}  // namespace

namespace {

TEST(CanvasPointer, EveryTimeMapsBackFromWhereItIsDrawn)
{
    for (const int zatakt : {0, 60, 120}) {
        const TMotive motive(G_MINOR, TWO_FOUR, zatakt);
        // Steps of 30 from the motive's start to its end: each time must survive time to x to time
        // unchanged.
        for (int time = motive.startOffset(); time < motive.endTime(); time += 30)
            EXPECT_EQ(canvas::timeAtX(motive, canvas::xAtTime(motive, time)), time) << zatakt << " " << time;
    }
    // An anacrusis starts where a measure's first head stands.
    EXPECT_EQ(canvas::xAtTime(TMotive(G_MINOR, TWO_FOUR, 60), 180), 19);
}

}  // namespace

namespace {

TEST(CanvasEdits, AReplacedMotiveKeepsItsAnacrusisAndGetsItsOwnChords)
{
    TScheme scheme;
    TMotive source(G_MINOR, TWO_FOUR, 0);
    source.setNotes({TNote(0, 20, 120), TNote(120, 22, 60), TNote(180, 24, 60)});
    TMotive target(G_MINOR, TWO_FOUR, 60);
    // The source has no anacrusis, so its notes start at 0. The target starts at 180, so each note
    // moves by 180: 0 goes to 180 and the note at 180 goes to 360.
    canvas::replaceMotive(target, source, {}, scheme.chords());
    // Moved to the anacrusis's start (180).
    ASSERT_EQ(target.notes().size(), 3u);
    EXPECT_EQ(target.notes()[0].time(), 180);
    EXPECT_EQ(target.notes()[2].time(), 360);
    // The target's own anacrusis is kept; only the notes come from the source.
    EXPECT_EQ(target.zatakt(), 60);
    EXPECT_TRUE(target.isHarmonyComplete());
}

TEST(CanvasEdits, ChordsFromTheMeasurePressedOnAreDropped)
{
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    TChord first = TChord::tonicThreeChord();
    TChord second = TChord::tonicThreeChord();
    second.setTime(240);
    motive.setChords({first, second});
    // 300 lies in the measure that begins at 240, so only the chord at 240 goes. 180 is the
    // motive's start, so the next call removes the chord at 0 as well.
    canvas::dropChordsFrom(motive, 300);
    EXPECT_EQ(motive.chords().size(), 1u);
    canvas::dropChordsFrom(motive, 180);
    EXPECT_TRUE(motive.chords().empty());
    // With no notes the next note goes at the motive's start, 180. After a note from 180 lasting
    // 90 it goes at 270, where that note ends.
    EXPECT_EQ(canvas::nextNoteTime(motive), 180);
    motive.setNotes({TNote(180, 20, 90)});
    EXPECT_EQ(canvas::nextNoteTime(motive), 270);
}

}  // namespace
