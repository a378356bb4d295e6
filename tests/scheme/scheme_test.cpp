/*
 * Tests TScheme on its own: its starting rows and chord catalogue, how rhythm and pitch rows are
 * set, sorted, inverted and shuffled, and when listeners are told. It also covers cursor
 * look-ahead, reading a rhythm row and turns back out of a motive, and the measureParts and
 * partStartPitches helpers. CountingListener counts notifications. note() and motiveWith() build
 * C-major motives whose notes carry an explicit chord flag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/random.h"
#include "scheme/scheme.h"

namespace {

// Counts the two notifications so that tests can assert how many calls a setter made. When one
// instance is registered as both the rhythm and the pitch listener, it counts both.
struct CountingListener : TSchemeListener {
    int changes = 0;
    int drops = 0;
    void schemeChanged() override { ++changes; }
    void motiveDropped(const TMotive&) override { ++drops; }
};

// A note with its chord flag.
TNote note(int time, int pitch, int duration, bool chord = true)
{
    TNote n(time, pitch, duration);
    n.setChordingNote(chord);
    return n;
}

TMotive motiveWith(const TNoteList& notes, int zatakt = 0, TMeasure measure = TMeasure(4, 120))
{
    TMotive m(TKey(0, false), measure, zatakt);
    m.setNotes(notes);
    return m;
}

}  // namespace

TEST(SchemeTest, StartsWithBothDefaultsInFreeMode)
{
    TScheme scheme;
    EXPECT_EQ(scheme.durations(), (dur_vector{30, 60, 90, 120, 150, 180, 210, 240}));
    EXPECT_EQ(scheme.turns(), turn_vector(ALL_TURNS.begin(), ALL_TURNS.end()));
    EXPECT_FALSE(scheme.rhythmInOrder());
    EXPECT_FALSE(scheme.pitchInOrder());
    EXPECT_EQ(scheme.chords().size(), 21u);
    EXPECT_EQ(scheme.chords().front().name(), "TONIC_THREE_CHORD");
    EXPECT_EQ(scheme.chords().back().name(), "TOPINTRO_FOUR_CHORD");
    EXPECT_EQ(&scheme.generator().scheme(), &scheme);
}

TEST(SchemeTest, FreeRhythmIsSortedAtOnceAndInOrderIsKept)
{
    TScheme scheme;
    CountingListener rhythm;
    CountingListener pitch;
    scheme.setRhythmListener(&rhythm);
    scheme.setPitchListener(&pitch);

    scheme.setRhythmScheme({120, -60, 30}, false);
    EXPECT_EQ(scheme.durations(), (dur_vector{-60, 30, 120}));
    scheme.setRhythmScheme({120, -60, 30}, true);
    EXPECT_EQ(scheme.durations(), (dur_vector{120, -60, 30}));
    // With the third argument false the row is set without notifying, so after three calls the
    // count is still 2.
    scheme.setRhythmScheme({60}, false, false);
    EXPECT_EQ(rhythm.changes, 2);

    scheme.setPitchScheme({TURN_PASSING, TURN_REPEAT}, false);
    EXPECT_EQ(scheme.turns(), (turn_vector{TURN_PASSING, TURN_REPEAT}));
    // The pitch setter notifies only the pitch listener, and the rhythm count is unchanged.
    EXPECT_EQ(pitch.changes, 1);
    EXPECT_EQ(rhythm.changes, 2);

    scheme.clearPitchScheme();
    EXPECT_TRUE(scheme.turns().empty());
    EXPECT_FALSE(scheme.pitchInOrder());
    EXPECT_EQ(pitch.changes, 2);
}

TEST(SchemeTest, InvertsRhythmPerMeasurePartOnlyInOrder)
{
    struct Case {
        int zatakt;
        dur_vector row;
        dur_vector inverted;
    };
    // Case two has an anacrusis of 120. 60 + 60 fills the anacrusis part and stays as it is, and
    // 240 + 120 fills the 360 after the bar line and is reversed to 120, 240. In case four, 90 +
    // 60 = 150 passes 120, so no part boundary falls between elements. In case five the rest -120
    // fills the anacrusis by its length, and then 30 + 330 = 360 is reversed.
    const Case cases[] = {
        {0, {120, 60, 60, 240}, {240, 60, 60, 120}},
        {120, {60, 60, 240, 120}, {60, 60, 120, 240}},
        {0, {120, 60, 60}, {60, 60, 120}},                 // does not fill the measure: reversed whole
        {120, {90, 60, 210, 120}, {120, 210, 60, 90}},     // 60 straddles the bar line: reversed whole
        {120, {-120, 30, 330}, {-120, 330, 30}},            // rests count by their length
    };
    const TMeasure measure(4, 120);
    for (const Case& c : cases) {
        TScheme scheme;
        scheme.setZatakt(c.zatakt);
        scheme.setRhythmScheme(c.row, true);
        scheme.invertRhythmScheme(measure);
        EXPECT_EQ(scheme.durations(), c.inverted) << c.zatakt;
        EXPECT_TRUE(scheme.rhythmInOrder());
    }

    TScheme scheme;
    CountingListener listener;
    scheme.setRhythmScheme({120, 60, 60, 240}, false);
    scheme.setPitchScheme({TURN_REPEAT, TURN_PASSING}, false);
    scheme.setRhythmListener(&listener);
    scheme.setPitchListener(&listener);
    // In free mode none of the four calls changes anything or notifies. The row stays as it was
    // sorted when set, and the turns stay in the order given.
    scheme.invertRhythmScheme(measure);
    scheme.mixRhythmScheme(measure);
    scheme.invertPitchScheme();
    scheme.mixPitchScheme();
    EXPECT_EQ(scheme.durations(), (dur_vector{60, 60, 120, 240}));
    EXPECT_EQ(scheme.turns(), (turn_vector{TURN_REPEAT, TURN_PASSING}));
    EXPECT_EQ(listener.changes, 0);
}

TEST(SchemeTest, MixingShufflesInsideEachPartWithTheSharedGenerator)
{
    const TMeasure measure(4, 120);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        rng::seed(seed);
        TScheme scheme;
        scheme.setZatakt(120);
        scheme.setRhythmScheme({30, 90, 120, 60, 180}, true);
        scheme.mixRhythmScheme(measure);
        // With an anacrusis of 120, the first part is 30 + 90, and 60 + 120 + 180 = 360 fills the
        // rest of the 4/4 bar. Sorting each side shows that mixing only permutes inside a part.
        dur_vector before(scheme.durations().begin(), scheme.durations().begin() + 2);
        dur_vector after(scheme.durations().begin() + 2, scheme.durations().end());
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, (dur_vector{30, 90}));
        EXPECT_EQ(after, (dur_vector{60, 120, 180}));
    }

    // Element i swaps with element draw(i + 1), for i = 1 .. n-1.
    rng::seed(7);
    const int first = rng::draw(2);
    const int second = rng::draw(3);
    turn_vector expected{TURN_REPEAT, TURN_PASSING, TURN_CHANGING};
    std::swap(expected[1], expected[static_cast<std::size_t>(first)]);
    std::swap(expected[2], expected[static_cast<std::size_t>(second)]);
    // Reseeding to the same value makes the scheme's shuffle consume exactly the draws replayed
    // above, which shows it uses the shared generator.
    rng::seed(7);
    TScheme scheme;
    scheme.setPitchScheme({TURN_REPEAT, TURN_PASSING, TURN_CHANGING}, true);
    scheme.mixPitchScheme();
    EXPECT_EQ(scheme.turns(), expected);
    rng::seed(rng::DEFAULT_SEED);
}

TEST(SchemeTest, ClearMotivesRestoresDefaults)
{
    TScheme scheme;
    CountingListener listener;
    scheme.setRhythmListener(&listener);
    scheme.setPitchListener(&listener);
    scheme.setRhythmContrastMotive(motiveWith({note(0, 20, 480)}));
    scheme.setPitchContrastMotive(motiveWith({note(0, 20, 480)}));
    scheme.setRhythmScheme({60}, true);
    scheme.setPitchScheme({TURN_PASSING}, true);
    // Dropping a motive calls motiveDropped once on the listener.
    scheme.dropRhythmMotive(scheme.rhythmContrastMotive());
    EXPECT_EQ(listener.drops, 1);

    // After clearMotives both contrast motives are empty, and both rows are back to the free
    // defaults: 8 durations and 9 turns, as in the first test.
    scheme.clearMotives();
    EXPECT_TRUE(scheme.rhythmContrastMotive().isEmpty());
    EXPECT_TRUE(scheme.pitchContrastMotive().isEmpty());
    EXPECT_EQ(scheme.durations().size(), 8u);
    EXPECT_FALSE(scheme.rhythmInOrder());
    EXPECT_EQ(scheme.turns().size(), 9u);
    EXPECT_FALSE(scheme.pitchInOrder());
}

TEST(SchemeTest, CursorLookAhead)
{
    TScheme scheme;
    // A scheme in free mode looks ahead to cursor 0.
    EXPECT_EQ(scheme.nextRhythmCursor(), 0);  // free
    scheme.setRhythmScheme({60, 120, 60}, true);
    scheme.setRhythmCursor(1);
    EXPECT_EQ(scheme.nextRhythmCursor(), 2);
    scheme.moveRhythmCursor();
    // With three elements and the cursor moved from 1 to 2, the next position wraps to 0. An empty
    // in-order row also gives 0.
    EXPECT_EQ(scheme.nextRhythmCursor(), 0);  // wraps
    scheme.setPitchScheme({}, true);
    EXPECT_EQ(scheme.nextPitchCursor(), 0);
}

TEST(SchemeTest, RhythmOfMotive)
{
    TScheme scheme;
    scheme.setRhythmScheme({60, -30}, true);
    // A motive without notes reads as the scheme's current rhythm row.
    EXPECT_EQ(scheme.rhythmOfMotive(TMotive(TKey(), TMeasure(4, 120))), (dur_vector{60, -30}));

    // Gaps become rests, a note starting inside one already counted is skipped, a rest note adds its own value.
    const TMotive m = motiveWith({note(120, 20, 120), note(180, 22, 60), note(240, 20, -60), note(360, 20, 60)});
    // The bar runs from 0 to 480. The gap 0..120 gives -120, and the note at 120 gives 120 and
    // covers up to 240. The note at 180 starts inside it and is skipped. The rest note at 240
    // gives its own -60, the gap 300..360 gives -60, the note at 360 gives 60, and the gap
    // 420..480 gives -60.
    EXPECT_EQ(scheme.rhythmOfMotive(m), (dur_vector{-120, 120, -60, -60, 60, -60}));

    // With an anacrusis the row runs from the motive's start across the bar line.
    const TMotive z = motiveWith({note(420, 20, 60), note(600, 20, 120)}, 60);
    // An anacrusis of 60 in 4/4 makes the motive run from 420 to 900. The note at 420 gives 60,
    // the gap 480..600 gives -120, the note at 600 gives 120, and the gap 720..900 gives -180.
    EXPECT_EQ(scheme.rhythmOfMotive(z), (dur_vector{60, -120, 120, -180}));
}

TEST(SchemeTest, MeasureParts)
{
    // Without an anacrusis the whole measure is one part. With one, the anacrusis part ends at the
    // measure length and is followed by a part of length minus anacrusis, e.g. 480..840 for 120 in
    // 480. A zero length gives no parts.
    EXPECT_EQ(measureParts(0, 480), (std::vector<TMeasurePart>{{0, 480}}));
    EXPECT_EQ(measureParts(120, 480), (std::vector<TMeasurePart>{{360, 480}, {480, 840}}));
    EXPECT_EQ(measureParts(60, 240), (std::vector<TMeasurePart>{{180, 240}, {240, 420}}));
    EXPECT_TRUE(measureParts(0, 0).empty());
}

TEST(SchemeTest, PartStartPitches)
{
    TScheme scheme;
    const TMotive m = motiveWith({note(480, 24, 120), note(600, 22, 240)}, 120);
    // One light per measure part, here 360..480 and 480..840. The second takes the pitch 24 of the
    // note that opens it.
    const light_vector lights = scheme.partStartPitches(m);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].time, 0);
    EXPECT_EQ(lights[0].pitch, 20);  // the anacrusis part is empty
    EXPECT_EQ(lights[1].pitch, 24);
}

// Analysis: each row is one motive (no anacrusis, 4/4) and the lenient turns it reads as.
TEST(MotiveAnalysisTest, ClassifiesGroups)
{
    struct Case {
        const char* name;
        TNoteList notes;
        turn_dir_vector turns;
    };
    const Case cases[] = {
        {"repeat then leap", {note(0, 20, 120), note(120, 20, 120), note(240, 27, 240)},
         {{TURN_REPEAT, true, 2, true}, {TURN_THIRD_CHORD_TONE, true, 2, true}}},
        {"next and second chord tone down", {note(0, 24, 120), note(120, 22, 120), note(240, 17, 240)},
         {{TURN_NEXT_CHORD_TONE, false, 2, true}, {TURN_SECOND_CHORD_TONE, false, 2, true}}},
        {"passing", {note(0, 20, 120), note(120, 21, 120, false), note(240, 22, 240)},
         {{TURN_PASSING, true, 3, true}}},
        {"neighbour", {note(0, 22, 120), note(120, 21, 120, false), note(240, 22, 240)},
         {{TURN_NEIGHBOUR, false, 3, true}}},
        {"changing", {note(0, 22, 120), note(120, 23, 60, false), note(180, 21, 60, false), note(240, 22, 240)},
         {{TURN_CHANGING, true, 4, true}}},
        {"leap to non-chord", {note(0, 20, 120), note(120, 23, 120, false), note(240, 22, 240)},
         {{TURN_LEAP_TO_NONCHORD, true, 3, true}}},
        {"step then leap", {note(0, 22, 120), note(120, 21, 120, false), note(240, 17, 240)},
         {{TURN_STEP_THEN_LEAP, false, 3, true}}},
        {"group cut by the end on a non-chord note", {note(0, 20, 240), note(240, 23, 240, false)},
         {{TURN_LEAP_TO_NONCHORD, true, 2, false}}},
        // A lone chord tone opening a part is kept (and dropped from the result); later lone ones are not kept.
        {"lone note", {note(0, 20, 480)}, {{TURN_REPEAT, true, 0, true}}},
    };
    // In each expected turn the third field is the group's note count. The fourth is false only
    // where the group ends on a non-chord note cut off by the motive's end.
    TScheme scheme;
    for (const Case& c : cases)
        EXPECT_EQ(scheme.turnsWithDirOfMotive(motiveWith(c.notes)), c.turns) << c.name;
}

TEST(MotiveAnalysisTest, StrictFailsWhereLenientReadsIntervals)
{
    TScheme scheme;
    // The part opens with a non-chord note.
    const TMotive opensOffChord = motiveWith({note(0, 21, 120, false), note(120, 24, 120), note(240, 26, 240)});
    // The strict reading gives no turns at all when a part opens on a non-chord note. The lenient
    // one reads the chord-tone intervals instead, and its first turn has a count of 0.
    EXPECT_TRUE(scheme.turnsOfMotive(opensOffChord).empty());
    EXPECT_EQ(scheme.turnsWithDirOfMotive(opensOffChord),
              (turn_dir_vector{{TURN_SECOND_CHORD_TONE, true, 0, true}, {TURN_NEXT_CHORD_TONE, true, 2, true}}));

    // Two chord tones eight positions apart match no turn.
    const TMotive wide = motiveWith({note(0, 14, 240), note(240, 22, 240)});
    EXPECT_TRUE(scheme.turnsOfMotive(wide).empty());
    // The lenient reading falls back to the third chord tone with a count of 0 for a leap that
    // matches no turn.
    EXPECT_EQ(scheme.turnsWithDirOfMotive(wide), (turn_dir_vector{{TURN_THIRD_CHORD_TONE, true, 0, true}}));

    // A group that matches reads the same both ways; the empty motive reads as the current scheme.
    const TMotive passing = motiveWith({note(0, 20, 120), note(120, 21, 120, false), note(240, 22, 240)});
    EXPECT_EQ(scheme.turnsOfMotive(passing), (turn_vector{TURN_PASSING}));
    scheme.setPitchScheme({TURN_CHANGING}, true);
    // A default-constructed motive has no notes, so the strict reading returns the scheme's
    // current turns, here the one just set.
    EXPECT_EQ(scheme.turnsOfMotive(TMotive()), (turn_vector{TURN_CHANGING}));
}

TEST(MotiveAnalysisTest, GroupsStopAtTheBarLine)
{
    TScheme scheme;
    // Anacrusis of 120 in 4/4: the chord tone at 360 stands alone in its part and opens it (kept, dropped as a lone
    // note); after the bar line a new group starts.
    const TMotive m =
        motiveWith({note(360, 20, 120), note(480, 22, 120), note(600, 23, 120, false), note(720, 24, 120)}, 120);
    EXPECT_EQ(scheme.turnsWithDirOfMotive(m), (turn_dir_vector{{TURN_PASSING, true, 3, true}}));
    EXPECT_EQ(scheme.turnsOfMotive(m), (turn_vector{TURN_PASSING}));

    // Notes are read in time order whatever their order in the list.
    const TMotive shuffled = motiveWith({note(240, 22, 240), note(0, 20, 120), note(120, 21, 120, false)});
    // The list starts with the note at 240, yet the result matches the passing group read at 0,
    // 120 and 240.
    EXPECT_EQ(scheme.turnsOfMotive(shuffled), (turn_vector{TURN_PASSING}));
}
