#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "model/random.h"
#include "scheme/scheme.h"

// In C major the tonic's chord tones in the melody range are 13, 15, 17, 20, 22, 24, 27, 29, 31, 34 and the
// dominant's 17, 19, 21, 24, 26, 28, 31, 33.
namespace {

const TKey C_MAJOR(0, false);

TMotive motiveOver(const TMeasure& measure, int zatakt, const TChord& chord = TChord::tonicThreeChord())
{
    TMotive m(C_MAJOR, measure, zatakt);
    TChordList chords(static_cast<std::size_t>(m.chordCount()), chord);
    m.setChords(chords);
    return m;
}

std::vector<int> pitches(const TMotive& m)
{
    std::vector<int> result;
    for (const TNote& n : m.notes())
        result.push_back(n.pitch());
    return result;
}

std::vector<std::pair<int, int>> rhythm(const TMotive& m)
{
    std::vector<std::pair<int, int>> result;
    for (const TNote& n : m.notes())
        result.emplace_back(n.time(), n.duration());
    return result;
}

using Rhythm = std::vector<std::pair<int, int>>;

}  // namespace

TEST(GenerateMotiveTest, InOrderRhythmCutsAtThePartEndAndReusesTheCutElement)
{
    struct Case {
        dur_vector row;
        int beats;
        int zatakt;
        Rhythm notes;
    };
    const Case cases[] = {
        {{240, 240}, 3, 0, {{0, 240}, {240, 120}}},
        {{240, 240}, 3, 120, {{240, 120}, {360, 240}}},
        {{120, -120}, 4, 0, {{0, 120}, {240, 120}}},
        {{}, 4, 120, {{360, 120}, {480, 360}}},               // an empty row gives one note per part
        {{0, 0}, 2, 0, {{0, 240}}},                           // nothing but zeros: one note of the time left
        {{0, 120}, 2, 0, {{0, 120}, {120, 120}}},             // a zero adds nothing
        {{-120, 60}, 2, 60, {{360, 60}}},                      // a cut rest stays a rest and starts the next part
    };
    for (const Case& c : cases) {
        TScheme scheme;
        scheme.setRhythmScheme(c.row, true);
        TMotive m = motiveOver(TMeasure(c.beats, 120), c.zatakt);
        scheme.generateMotive(m, {});
        EXPECT_EQ(rhythm(m), c.notes) << c.row.size() << " " << c.zatakt;
    }
}

TEST(GenerateMotiveTest, FreeRhythmEndsWithANoteOfTheTimeLeft)
{
    TScheme scheme;
    // In the 120-tick anacrusis only the zero fits: one note of 120. After the bar only 240 and 0 fit.
    scheme.setRhythmScheme({0, 240}, false);
    TMotive m = motiveOver(TMeasure(3, 120), 120);
    scheme.generateMotive(m, {});
    ASSERT_GE(m.notes().size(), 2u);
    EXPECT_EQ(m.notes()[0].time(), 240);
    EXPECT_EQ(m.notes()[0].duration(), 120);
    EXPECT_EQ(m.notes()[1].time(), 360);
    EXPECT_EQ(m.notes()[1].duration(), 240);

    // Free rests leave gaps.
    scheme.setRhythmScheme({-240}, false);
    TMotive rest = motiveOver(TMeasure(4, 120), 0);
    scheme.generateMotive(rest, {});
    EXPECT_TRUE(rest.notes().empty());
}

TEST(GenerateMotiveTest, DefaultSchemesFillTheMeasureFromTheDefaultStart)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        rng::seed(seed);
        TScheme scheme;
        TMotive m = motiveOver(TMeasure(4, 120), 0);
        scheme.generateMotive(m, {});
        ASSERT_FALSE(m.notes().empty());
        EXPECT_EQ(m.notes().front().pitch(), 22);
        int t = 0;
        for (const TNote& n : m.notes()) {
            EXPECT_EQ(n.time(), t);
            EXPECT_GE(n.pitch(), 13);
            EXPECT_LE(n.pitch(), 34);
            t += n.duration();
        }
        EXPECT_EQ(t, 480);
    }
    rng::seed(rng::DEFAULT_SEED);
}

TEST(GenerateMotiveTest, WithoutBeaconsTurnsGoUpAndTheRepeatHoldsTheTop)
{
    TScheme scheme;
    scheme.setRhythmScheme({60}, true);
    scheme.setPitchScheme({TURN_NEXT_CHORD_TONE}, true);
    TMotive m = motiveOver(TMeasure(4, 120), 0);
    scheme.generateMotive(m, {});
    EXPECT_EQ(pitches(m), (std::vector<int>{22, 24, 27, 29, 31, 34, 34, 34}));
}

TEST(GenerateMotiveTest, BeaconsSteerStartAndDirection)
{
    TScheme scheme;
    scheme.setRhythmScheme({120}, true);
    scheme.setPitchScheme({TURN_NEXT_CHORD_TONE}, true);
    TMotive m = motiveOver(TMeasure(4, 120), 0);
    // Up exactly when the previous pitch is below the next beacon; past the last beacon, up.
    scheme.generateMotive(m, {{240, 17}});
    EXPECT_EQ(pitches(m), (std::vector<int>{17, 15, 17, 20}));

    // A start target above the last chord tone in range takes the one before it.
    TMotive top = motiveOver(TMeasure(4, 120), 0, TChord::dominantThreeChord());
    scheme.generateMotive(top, {{0, 34}});
    EXPECT_EQ(top.notes().front().pitch(), 33);
}

TEST(GenerateMotiveTest, InOrderPitchCursorRunsAcrossParts)
{
    TScheme scheme;
    scheme.setRhythmScheme({60}, true);
    scheme.setPitchScheme({TURN_NEXT_CHORD_TONE, TURN_REPEAT, TURN_SECOND_CHORD_TONE}, true);
    TMotive m = motiveOver(TMeasure(4, 120), 120);
    scheme.generateMotive(m, {});
    EXPECT_EQ(pitches(m), (std::vector<int>{22, 24, 22, 22, 27, 29, 29, 34}));
    EXPECT_EQ(scheme.pitchCursor(), 0);

    // An empty in-order pitch scheme repeats and leaves the cursor where it is.
    scheme.setPitchScheme({}, true);
    TMotive flat = motiveOver(TMeasure(2, 120), 0);
    scheme.generateMotive(flat, {});
    EXPECT_EQ(pitches(flat), (std::vector<int>{22, 22, 22, 22}));
    EXPECT_EQ(scheme.pitchCursor(), 0);
}

TEST(GenerateMotiveTest, SignsFollowTheKey)
{
    TScheme scheme;
    scheme.setRhythmScheme({120}, true);
    scheme.setPitchScheme({TURN_PASSING}, true);
    TMotive m(TKey(0, true), TMeasure(4, 120), 0);  // a minor: G sharp is degree 7
    m.setChords({TChord::dominantThreeChord()});
    scheme.generateMotive(m, {{0, 21}});
    for (const TNote& n : m.notes())
        EXPECT_EQ(n.sign(), m.key().isRaisedLeadingTone(n.pitch()) ? SIGN_SHARP : SIGN_NONE) << n.pitch();
    EXPECT_TRUE(std::any_of(m.notes().begin(), m.notes().end(), [](const TNote& n) { return n.sign() == SIGN_SHARP; }));
}

// A free turn whose builder fails is dropped as that one element of the candidate list; other copies stay.
TEST(GenerateMotiveTest, FreePitchDrawsUntilATurnFits)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Simulate the draws: from the top (34), only the repeat can go up.
        rng::seed(seed);
        turn_vector candidates{TURN_NEXT_CHORD_TONE, TURN_NEXT_CHORD_TONE, TURN_REPEAT};
        for (;;) {
            const auto i = static_cast<std::size_t>(rng::draw(static_cast<int>(candidates.size())));
            if (candidates[i] == TURN_REPEAT)
                break;
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const int expectedNext = rng::next();

        rng::seed(seed);
        TScheme scheme;
        scheme.setRhythmScheme({240}, true);
        scheme.setPitchScheme({TURN_NEXT_CHORD_TONE, TURN_NEXT_CHORD_TONE, TURN_REPEAT}, false);
        TMotive m = motiveOver(TMeasure(4, 120), 0);
        scheme.generateMotive(m, {{0, 34}});
        EXPECT_EQ(pitches(m), (std::vector<int>{34, 34}));
        EXPECT_EQ(rng::next(), expectedNext) << seed;
    }
    rng::seed(rng::DEFAULT_SEED);
}

TEST(GenerateMotiveTest, AMotiveWithoutChordsIsLeftAlone)
{
    TScheme scheme;
    TMotive m(C_MAJOR, TMeasure(4, 120), 0);
    scheme.generateMotive(m, {});
    EXPECT_TRUE(m.notes().empty());
}

// Each builder from note k = 1 of a part of `size` notes whose note 0 stands at c.
TEST(TurnBuilderTest, WritesItsFigure)
{
    struct Case {
        const char* name;
        TURN_ROUND turn;
        TChord chord;
        int c;
        bool up;
        int size;
        int written;
        std::vector<int> pitches;  // notes 1.. after the call
        std::vector<bool> chordFlags;
    };
    const TChord I = TChord::tonicThreeChord();
    const TChord V = TChord::dominantThreeChord();
    const TChord V7 = TChord::dominantFourChord();
    const Case cases[] = {
        {"repeat", TURN_REPEAT, I, 22, true, 2, 1, {22}, {true}},
        {"next up", TURN_NEXT_CHORD_TONE, I, 22, true, 2, 1, {24}, {true}},
        {"next down", TURN_NEXT_CHORD_TONE, I, 22, false, 2, 1, {20}, {true}},
        {"second", TURN_SECOND_CHORD_TONE, I, 22, true, 2, 1, {27}, {true}},
        {"third down", TURN_THIRD_CHORD_TONE, I, 22, false, 2, 1, {15}, {true}},
        {"third out of range", TURN_THIRD_CHORD_TONE, I, 29, true, 2, 0, {0}, {true}},
        {"neighbour", TURN_NEIGHBOUR, I, 22, true, 3, 2, {23, 22}, {false, true}},
        {"neighbour on the last note", TURN_NEIGHBOUR, I, 22, false, 2, 1, {21}, {false}},
        {"passing", TURN_PASSING, I, 17, true, 5, 3, {18, 19, 20, 0}, {false, false, true, true}},
        {"passing cut by the part", TURN_PASSING, I, 17, true, 3, 2, {18, 19}, {false, false}},
        {"passing leaves the range", TURN_PASSING, V, 33, true, 3, 0, {34, 0}, {false, true}},
        {"changing", TURN_CHANGING, I, 22, true, 4, 3, {23, 21, 22}, {false, false, true}},
        {"changing, second step out of range", TURN_CHANGING, I, 13, true, 4, 0, {14, 0, 0},
         {false, true, true}},
        {"leap to non-chord", TURN_LEAP_TO_NONCHORD, I, 22, true, 3, 2, {25, 24}, {false, true}},
        {"leap to non-chord down", TURN_LEAP_TO_NONCHORD, I, 22, false, 3, 2, {19, 20}, {false, true}},
        {"leap to non-chord out of range", TURN_LEAP_TO_NONCHORD, I, 31, true, 3, 0, {0, 0}, {true, true}},
        {"step then leap", TURN_STEP_THEN_LEAP, I, 22, true, 3, 2, {23, 27}, {false, true}},
        {"step then leap, leap out of range", TURN_STEP_THEN_LEAP, I, 31, true, 3, 0, {32, 0}, {false, true}},
        // The step is a chord tone: step to the other side, leap the way the flag says.
        {"step then leap turns its step", TURN_STEP_THEN_LEAP, V7, 23, true, 3, 2, {22, 24}, {false, true}},
        // The side is picked before the range test: no turning round at the top.
        {"step then leap at the top", TURN_STEP_THEN_LEAP, I, 34, true, 3, 0, {0, 0}, {true, true}},
    };
    TScheme scheme;
    scheme.setKeyAndMeasure(C_MAJOR, TMeasure(4, 120));
    for (const Case& c : cases) {
        TTurnVector notes;
        for (int i = 0; i < c.size; ++i)
            notes.emplace_back(i * 30, i == 0 ? c.c : 0, 30);
        EXPECT_EQ(scheme.buildTurn(c.turn, notes, c.chord, c.up, 1), c.written) << c.name;
        std::vector<int> got;
        std::vector<bool> flags;
        for (std::size_t i = 1; i < notes.size(); ++i) {
            got.push_back(notes[i].pitch());
            flags.push_back(notes[i].chordingNote());
        }
        EXPECT_EQ(got, c.pitches) << c.name;
        EXPECT_EQ(flags, c.chordFlags) << c.name;
    }
}

TEST(RebuildMotiveTest, FollowsTheGivenRowsWithItsOwnCursors)
{
    TScheme scheme;
    scheme.setRhythmCursor(1);
    scheme.setPitchCursor(2);
    TMotive m = motiveOver(TMeasure(4, 120), 0);
    scheme.rebuildMotive({120}, {{TURN_NEXT_CHORD_TONE, true, 0, true}, {TURN_NEXT_CHORD_TONE, false, 0, true}},
                         {{0, 21}}, m);
    EXPECT_EQ(pitches(m), (std::vector<int>{22, 24, 22, 24}));
    EXPECT_EQ(scheme.rhythmCursor(), 1);
    EXPECT_EQ(scheme.pitchCursor(), 2);

    // The anacrusis part gets only a rest but still uses up its start pitch; the row runs on across the bar line.
    TMotive z = motiveOver(TMeasure(4, 120), 120);
    scheme.rebuildMotive({-120, 120}, {{TURN_NEXT_CHORD_TONE, true, 0, true}}, {{0, 30}, {0, 13}}, z);
    EXPECT_EQ(rhythm(z), (Rhythm{{480, 120}, {720, 120}}));
    EXPECT_EQ(pitches(z), (std::vector<int>{13, 15}));
}

// Over many seeds, keys, metres, anacruses and schemes: notes stay inside their measure parts without overlapping,
// and every pitch lies in the melody range.
TEST(GenerateMotiveTest, PropertyEveryMotiveFitsItsParts)
{
    TScheme scheme;
    const std::vector<TChord>& catalogue = scheme.chords();
    const int metres[][2] = {{2, 120}, {3, 120}, {4, 120}, {6, 60}, {3, 240}};
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        rng::seed(seed * 7919);
        const TKey key(rng::draw(15) - 7, rng::draw(2) == 1);
        const auto& metre = metres[rng::draw(5)];
        const TMeasure measure(metre[0], metre[1]);
        const int zatakt = rng::draw(2) == 0 ? 0 : 30 * (1 + rng::draw(measure.length() / 30 - 1));

        dur_vector row;
        for (int i = rng::draw(6); i >= 0; --i)
            row.push_back(static_cast<DURATION>((rng::draw(4) == 0 ? -30 : 30) * (1 + rng::draw(8))));
        turn_vector turns;
        for (int i = rng::draw(6); i >= 0; --i)
            turns.push_back(ALL_TURNS[static_cast<std::size_t>(rng::draw(9))]);
        scheme.setRhythmScheme(row, rng::draw(2) == 0);
        scheme.setPitchScheme(turns, rng::draw(2) == 0);

        TMotive m(key, measure, zatakt);
        TChordList chords;
        while (static_cast<int>(chords.size()) < m.chordCount()) {
            const TChord& c = catalogue[static_cast<std::size_t>(rng::draw(21))];
            if (c.allowedIn(key))
                chords.push_back(c);
        }
        m.setChords(chords);
        light_vector beacons;
        if (rng::draw(2) == 0)
            beacons.push_back({m.startOffset() + 30 * rng::draw(measure.length() / 30), 13 + rng::draw(22)});
        scheme.generateMotive(m, beacons);

        const auto parts = measureParts(zatakt, measure.length());
        int previousEnd = m.startOffset();
        for (const TNote& n : m.notes()) {
            EXPECT_GE(n.time(), previousEnd) << seed;
            EXPECT_GT(n.duration(), 0) << seed;
            const bool inOnePart = std::any_of(parts.begin(), parts.end(), [&](const TMeasurePart& p) {
                return n.time() >= p.start && n.time() + n.duration() <= p.end;
            });
            EXPECT_TRUE(inOnePart) << seed << " note at " << n.time();
            EXPECT_GE(n.pitch(), 13) << seed;
            EXPECT_LE(n.pitch(), 34) << seed;
            previousEnd = n.time() + n.duration();
        }
        // Without rests in the row every part is filled to its end.
        if (std::none_of(row.begin(), row.end(), [](DURATION d) { return d < 0; })) {
            EXPECT_EQ(previousEnd, m.endTime()) << seed;
        }
    }
    rng::seed(rng::DEFAULT_SEED);
}
