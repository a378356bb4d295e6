/*
 * Checks the model's small value helpers against fixed expectations: duration names and numbers,
 * strict decimal parsing, rests split at bar lines, tempo marks, motive types, letter names, note
 * and motive value rules, rhythm extraction and the seeded random sequence. Each test builds its
 * values directly, so the tests need no order among themselves. The random tests share the
 * generator's state and reseed before every check that depends on it.
 */
#include <gtest/gtest.h>

#include "model/commonconsts.h"
#include "model/duration.h"
#include "model/measure.h"
#include "model/motives.h"
#include "model/notes.h"
#include "model/random.h"

TEST(DurationTextTest, ReadsAndWrites)
{
    EXPECT_EQ(parseDuration("QUARTER"), DURATION{120});
    EXPECT_EQ(parseDuration(""), DURATION{0});
    EXPECT_EQ(parseDuration("45"), DURATION{45});
    EXPECT_EQ(parseDuration("-120"), DURATION{-120});
    // 65656 is 65536 + 120, so keeping the low 16 bits leaves a quarter.
    EXPECT_EQ(parseDuration("65656"), DURATION{120});  // low 16 bits
    // Names are matched case by case, so lowercase text is rejected.
    EXPECT_EQ(parseDuration("quarter"), std::nullopt);
    EXPECT_EQ(parseDuration("12x"), std::nullopt);
    // Durations with a name are written as that name; any other value, including zero and
    // negatives, is written in decimal.
    EXPECT_EQ(durationText(45), "45");
    EXPECT_EQ(durationText(240), "HALF");
    EXPECT_EQ(durationText(30), "SIXTEENTH");
    EXPECT_EQ(durationText(0), "0");
    EXPECT_EQ(durationText(-60), "-60");
}

TEST(DurationTextTest, DecimalIsStrict)
{
    EXPECT_EQ(parseDecimal("-7"), -7);
    EXPECT_EQ(parseDecimal("+7"), 7);
    EXPECT_EQ(parseDecimal("2147483647"), 2147483647);
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    EXPECT_EQ(parseDecimal("-2147483648"), -2147483647 - 1);
    // Each text must be a whole decimal within int range, with at most one leading sign and no
    // spaces, prefix or fraction.
    for (const char* bad : {"", "-", " 1", "1 ", "2147483648", "0x10", "1.0", "99999999999999999999"})
        EXPECT_EQ(parseDecimal(bad), std::nullopt) << bad;
}

TEST(RestDecompositionTest, SplitsAtTheLastBarLineInside)
{
    struct Case {
        int start, gap, measure;
        std::vector<DURATION> rests;
    };
    // Fields are start tick, gap length and measure length; rests come out negative. Second case:
    // the gap from 180 to 360 crosses the bar line at 240, giving 60 before it and 120 after.
    const Case cases[] = {
        {0, 270, 480, {-240, -30}},
        {180, 180, 240, {-60, -120}},
        {0, 240, 240, {-240}},             // ends on the bar line: nothing to split
        {0, 25, 240, {}},                  // below a sixteenth: dropped
        {0, 960, 240, {-480, -240, -240}}, // bar line at 720 splits off the last measure
    };
    for (const Case& c : cases) {
        std::vector<DURATION> out;
        appendRests(out, c.start, c.gap, c.measure);
        EXPECT_EQ(out, c.rests) << c.start << "+" << c.gap;
    }
}

TEST(TempoTest, MarksCoverTheirValue)
{
    // The boundary between marks 0 and 1 lies between 62 and 63; 49 also maps to mark 0.
    EXPECT_EQ(markOfTemp(62), 0);
    EXPECT_EQ(markOfTemp(63), 1);
    EXPECT_EQ(markOfTemp(150), 6);
    EXPECT_EQ(markOfTemp(49), 0);
    EXPECT_EQ(tempOfMark(3), 100);
}

TEST(MotiveTypeTest, ZataktAndChoices)
{
    EXPECT_EQ(zataktOfMotiveType(IAMBUS, 1, 240), 180);
    EXPECT_EQ(zataktOfMotiveType(AMPHIBRACHYS, 1, 240), 60);
    EXPECT_EQ(zataktOfMotiveType(TROCHEE, 5, 240), 0);
    // The count grows with measure length: 90 gives 2, 240 gives 7, 480 gives 8.
    EXPECT_EQ(motiveDurationChoiceCount(240), 7);
    EXPECT_EQ(motiveDurationChoiceCount(480), 8);
    EXPECT_EQ(motiveDurationChoiceCount(90), 2);
}

TEST(LetterTest, NamesAndUnknownTexts)
{
    EXPECT_EQ(letterName(12), "C1");
    EXPECT_EQ(letterName(4), "");
    EXPECT_EQ(letterName(16), "");
    // Text that names no letter falls back to SUFFIX_A.
    EXPECT_EQ(letterOfName("Z"), SUFFIX_A);
    EXPECT_EQ(letterOfName("A2"), SUFFIX_A2);
}

TEST(NoteTest, EqualityOrderAndCopy)
{
    TNote a(60, 18, 120);
    TNote b(60, 18, 120);
    // The chording flag is left out of equality, but the sign counts.
    b.setChordingNote(false);
    EXPECT_EQ(a, b);
    b.setSign(SIGN_SHARP);
    EXPECT_FALSE(a == b);
    // Time orders notes before pitch: time 0 comes first even with the higher pitch.
    EXPECT_TRUE(TNote(0, 30, 30) < TNote(30, 0, 30));
    const TNote copy = b;
    EXPECT_EQ(copy, b);
    EXPECT_FALSE(copy.chordingNote());
    EXPECT_EQ(TNote().pitch(), -1);
    EXPECT_EQ(TNote().duration(), 30);
    EXPECT_TRUE(TNote().chordingNote());
    EXPECT_EQ(a.debugText(), "Note: time:60 pitch:18 duration:120\n");
    EXPECT_EQ(TMeasure(3, 120).debugText(), "Measure:3/120\n");
    EXPECT_EQ(TMeasure(3, 120).drawWidth(), 295);
}

TEST(MotiveTest, TimingAndCopies)
{
    const TMotive plain(TKey(), TMeasure(4, 120), 0);
    EXPECT_EQ(plain.startOffset(), 0);
    EXPECT_EQ(plain.endTime(), 480);
    EXPECT_EQ(plain.chordCount(), 1);
    TMotive upbeat(TKey(), TMeasure(4, 120), 120);
    // An upbeat of 120 in a 480-tick measure starts at 480 - 120 = 360 and ends at 360 + 480 =
    // 840.
    EXPECT_EQ(upbeat.startOffset(), 360);
    EXPECT_EQ(upbeat.endTime(), 840);
    EXPECT_EQ(upbeat.chordCount(), 2);
    upbeat.setChords({TChord::tonicThreeChord()});
    // One chord where two are needed leaves the harmony incomplete.
    EXPECT_FALSE(upbeat.isHarmonyComplete());

    upbeat.setNumber(7);
    const TMotive copy(upbeat);
    // Copy construction resets the number to -1, while assignment keeps the target's own number.
    EXPECT_EQ(copy.number(), -1);
    TMotive target = plain;
    target.setNumber(3);
    target = upbeat;
    EXPECT_EQ(target.number(), 3);
}

TEST(MotiveTest, SameContentIgnoresChordKinds)
{
    TChord tonic = TChord::tonicThreeChord();
    TChord dominant = TChord::dominantThreeChord();
    tonic.setVoicing(20, 18, 16, 7);
    dominant.setVoicing(20, 18, 16, 7);
    TMotive a{TKey(), TMeasure()};
    TMotive b{TKey(), TMeasure()};
    a.setChords({tonic});
    b.setChords({dominant});
    a.setNotes({TNote(0, 20, 240)});
    b.setNotes({TNote(0, 20, 240)});
    EXPECT_TRUE(a.sameContent(b));
    b.setNotes({TNote(0, 21, 240)});
    EXPECT_FALSE(a.sameContent(b));
}

TEST(MotiveTest, RhythmFillsGapsWithRests)
{
    TMotive motive(TKey(), TMeasure(2, 120), 60);  // starts at 180, ends at 420
    motive.setNotes({TNote(180, 20, 60), TNote(300, 20, 60)});
    // Notes at 180 and 300 each last 60, so rests fill 240 to 300 and 360 to 420.
    EXPECT_EQ(rhythmOfMotive(motive), (std::vector<DURATION>{60, -60, 60, -60}));
    // An empty 3/4 motive gives 360 ticks of rest, split as 240 and 120.
    EXPECT_EQ(rhythmOfMotive(TMotive(TKey(), TMeasure(3, 120))), (std::vector<DURATION>{-240, -120}));
}

TEST(RandomTest, SequenceFromSeedOne)
{
    rng::seed(1);
    // state = 1 * 22695477 + 1 = 22695478; bits 16..30 = 346
    EXPECT_EQ(rng::next(), 346);
    rng::seed(1);
    const int first = rng::draw(10);
    EXPECT_EQ(first, 6);
    rng::seed(5);
    const int a = rng::next();
    rng::seed(5);
    // Reseeding with the same value repeats the sequence.
    EXPECT_EQ(rng::next(), a);
    // A draw from no choices takes nothing from the sequence.
    rng::seed(1);
    EXPECT_EQ(rng::draw(0), 0);
    EXPECT_EQ(rng::next(), 346);
}
