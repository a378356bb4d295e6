/*
 * Drives the scheme's generator with command ids through a small service that hands it the
 * fixture's scheme and a metre the test can change, and checks the scheme's duration and turn rows
 * and its in-order flags afterwards. Every test seeds the random source, so each seed gives a
 * repeatable row. Plain and per-part commands are expected to return -1, while contrast commands
 * return the id they generated with. The parts helper splits a rhythm row at the measure parts
 * made from the zatakt and metre, failing on any overshoot, and checkCategory checks what each
 * per-part filler keeps inside one part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "model/random.h"
#include "scheme/scheme.h"
#include "scheme/schemegenerator.h"

namespace {

// Ids 7, 15 and 27 have no name here but are run directly in the last test; the remaining gaps are
// never used.
enum : int {
    SMALL_DUR = 0, BIG_DUR = 1, CONTRAST_SMALL_BIG_DUR = 2, CLEAR_DUR = 3, PLAV_DUR = 4, OTR_DUR = 5,
    CONTRAST_PLAV_DUR = 6, SLOW_TO_FAST = 8, FAST_TO_SLOW = 9, CONTRAST_FTS = 10, RANDOM_DUR = 11, WITH_SPACE = 12,
    WITHOUT_SPACE = 13, CONTRAST_SPACE = 14, ONE_DUR = 16, MANY_DUR = 17, CONTRAST_ONE_DUR = 18,
    SMALL_TURN = 20, BIG_TURN = 21, CONTRAST_SMALL_TURN = 22, CLEAR_TURN = 23, PLAV_TURN = 24, OTR_TURN = 25,
    CONTRAST_PLAV_TURN = 26, CHORD_TURN = 28, NONCHORD_TURN = 29, CONTRAST_CHORD_TURN = 30, PICTURE1 = 32,
    PICTURE2 = 33, CONTRAST_PICTURE = 34, ONE_TURN = 36, MANY_TURN = 37, CONTRAST_ONE_TURN = 38,
};

// The default TMeasure(4, 120) applies to every test that never calls setMeasure.
class TTestService : public TSchemeService {
public:
    explicit TTestService(TScheme& scheme, TMeasure measure = TMeasure(4, 120)) : scheme_(scheme), measure_(measure) {}
    TScheme& currentScheme() override { return scheme_; }
    TMeasure periodMeasure() const override { return measure_; }
    void setMeasure(TMeasure measure) { measure_ = measure; }

private:
    // A reference, so the scheme must outlive the service; the fixture declares scheme before
    // service, which constructs it first.
    TScheme& scheme_;
    TMeasure measure_;
};

class SchemeGeneratorTest : public ::testing::Test {
protected:
    // Seeding here makes tests that never reseed repeatable too.
    void SetUp() override { rng::seed(1); }

    int run(int id, bool inOrder) { return scheme.generator().generate(id, service, inOrder); }

    // The row split by the measure parts of the service's metre and the scheme's zatakt; fails when a value
    // straddles a part boundary or the row does not fill the parts exactly.
    std::vector<dur_vector> parts(const dur_vector& row)
    {
        std::vector<dur_vector> result;
        std::size_t i = 0;
        for (const TMeasurePart& part : measureParts(scheme.zatakt(), service.periodMeasure().length())) {
            dur_vector values;
            int t = part.start;
            // Stops at the part's end or the row's end; a value that crosses the boundary leaves t
            // past part.end. For example, with part [0, 60) and row {30, 60}, t goes 0, 30, 90,
            // and the check below fails.
            while (t < part.end && i < row.size()) {
                values.push_back(row[i]);
                // Rests are negative, so their absolute value is the time they take.
                t += std::abs(row[i++]);
            }
            EXPECT_EQ(t, part.end) << "part [" << part.start << ", " << part.end << ")";
            result.push_back(values);
        }
        // Values left over mean the row runs past the last part.
        EXPECT_EQ(i, row.size());
        return result;
    }

    TScheme scheme;
    TTestService service{scheme};
};

TEST_F(SchemeGeneratorTest, ShortDurationsInFreeModeAreASortedSubsetAfterOneAttempt)
{
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        rng::seed(seed);
        EXPECT_EQ(run(SMALL_DUR, false), -1);
        const dur_vector& row = scheme.durations();
        EXPECT_FALSE(scheme.rhythmInOrder());
        ASSERT_FALSE(row.empty());
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
        // The set drops duplicates, so equal sizes mean every value is distinct.
        EXPECT_EQ(std::set<DURATION>(row.begin(), row.end()).size(), row.size());
        for (DURATION d : row)
            EXPECT_TRUE(d == 30 || d == 60 || d == 90);
    }
}

TEST_F(SchemeGeneratorTest, InOrderRowsOfTheSetGeneratorsFillTheMeasure)
{
    for (int id : {SMALL_DUR, BIG_DUR, ONE_DUR, MANY_DUR, RANDOM_DUR}) {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            rng::seed(seed);
            scheme.defaultRhythmScheme();
            // The return value is ignored; parts() below does the checking through its own
            // expectations.
            run(id, true);
            EXPECT_TRUE(scheme.rhythmInOrder());
            parts(scheme.durations());
        }
    }
}

TEST_F(SchemeGeneratorTest, LongDurationsWithAnAnacrusisKeepOnlyWhatFitsTheLongerPart)
{
    // 2/4 with an eighth of anacrusis: the longer part is 180 ticks, so 240 and 210 are dropped and the 60 ticks
    // before the bar line, which no kept value fits, become a rest.
    service.setMeasure(TMeasure(2, 120));
    // With 2/4 (240 ticks) and a 60-tick zatakt, the parts are 60 and 180 ticks long.
    scheme.setZatakt(60);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        rng::seed(seed);
        scheme.defaultRhythmScheme();
        run(BIG_DUR, true);
        const auto split = parts(scheme.durations());
        ASSERT_EQ(split.size(), 2u);
        EXPECT_EQ(split[0], dur_vector{-60});
        for (DURATION d : split[1])
            EXPECT_TRUE(d == 180 || d == 150 || d == 120 || d < 0) << d;
    }
}

// What each per-part filler promises inside one part.
void checkCategory(int id, const dur_vector& part)
{
    for (std::size_t i = 0; i < part.size(); ++i) {
        if (part[i] < 0) {
            // Only "with space" draws rests; the other fillers end a part with one when nothing fits.
            if (id != WITH_SPACE) {
                // A rest from any other filler must be the last value of its part.
                EXPECT_EQ(i + 1, part.size());
            }
            EXPECT_NE(id, WITHOUT_SPACE);
            continue;
        }
        // The first value has no predecessor to compare with.
        if (i == 0)
            continue;
        // The previous value may be a rest from "with space"; its length is what gets compared.
        const int h = std::abs(part[i - 1]);
        const int f = part[i];
        switch (id) {
        // Neighbouring values differ by at most 30 ticks: 60 after 90 passes, 60 after 120 fails.
        case PLAV_DUR: EXPECT_LE(std::abs(f - h), 30); break;
        // Neighbouring values differ by at least 60 ticks, as with 120 after 60.
        case OTR_DUR: EXPECT_GE(std::abs(f - h), 60); break;
        case SLOW_TO_FAST: EXPECT_LT(f, h); break;
        case FAST_TO_SLOW: EXPECT_GT(f, h); break;
        default: break;
        }
    }
}

TEST_F(SchemeGeneratorTest, PerPartGeneratorsFillEveryPartExactlyAndKeepTheirCategory)
{
    const std::vector<std::pair<TMeasure, int>> metres = {
        {TMeasure(4, 120), 0}, {TMeasure(4, 120), 120}, {TMeasure(3, 120), 60}, {TMeasure(2, 120), 60},
        {TMeasure(2, 120), 0}, {TMeasure(6, 60), 150}};
    for (const auto& [measure, zatakt] : metres) {
        service.setMeasure(measure);
        scheme.setZatakt(zatakt);
        for (int id : {PLAV_DUR, OTR_DUR, SLOW_TO_FAST, FAST_TO_SLOW, WITH_SPACE, WITHOUT_SPACE}) {
            for (std::uint32_t seed = 1; seed <= 25; ++seed) {
                rng::seed(seed);
                // Resets to a free single-value row so each check sees only what this run wrote.
                scheme.setRhythmScheme({30}, false, false);
                run(id, false);
                // Expected true even though run is called with false: these fillers always leave
                // the row in order.
                EXPECT_TRUE(scheme.rhythmInOrder());
                for (const dur_vector& part : parts(scheme.durations()))
                    checkCategory(id, part);
            }
        }
    }
}

TEST_F(SchemeGeneratorTest, PausesAreKeptWhenAccepted)
{
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        rng::seed(seed);
        run(WITH_SPACE, true);
        const dur_vector& row = scheme.durations();
        // Over 60 seeds, every "with space" row holds at least one rest.
        EXPECT_TRUE(std::any_of(row.begin(), row.end(), [](DURATION d) { return d < 0; })) << "seed " << seed;
    }
}

TEST_F(SchemeGeneratorTest, SlowToFastAfterASixteenthRestsTheRestOfThePart)
{
    // 2/4 with an eighth of anacrusis: when the anacrusis starts with a sixteenth nothing shorter exists.
    service.setMeasure(TMeasure(2, 120));
    scheme.setZatakt(60);
    int seen = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        rng::seed(seed);
        run(SLOW_TO_FAST, true);
        const auto split = parts(scheme.durations());
        if (split.front().front() == 30) {
            ++seen;
            // The first part is 60 ticks. After a 30, slow-to-fast has no shorter value, so the
            // remaining 30 ticks become a rest.
            EXPECT_EQ(split.front(), (dur_vector{30, -30}));
        }
    }
    // Guards against a vacuous pass where no seed happened to start with a sixteenth.
    EXPECT_GT(seen, 0);
}

TEST_F(SchemeGeneratorTest, UniformFillerMayStartAPartAboveAHalfNote)
{
    // A 120-tick zatakt in 4/4 leaves a 360-tick last part, so values above 240 can fit there.
    scheme.setZatakt(120);
    bool seen = false;
    // Stops at the first seed that shows the case.
    for (std::uint32_t seed = 1; seed <= 300 && !seen; ++seed) {
        rng::seed(seed);
        run(PLAV_DUR, true);
        seen = parts(scheme.durations()).back().front() > 240;
    }
    EXPECT_TRUE(seen);
}

TEST_F(SchemeGeneratorTest, ContrastCommandsAnalyseTheCurrentRhythmWithoutAContrastMotive)
{
    struct Case {
        int id;
        dur_vector row;
        int generated;
    };
    const std::vector<Case> cases = {
        {CONTRAST_SMALL_BIG_DUR, {60, 60, 240}, BIG_DUR},
        {CONTRAST_SMALL_BIG_DUR, {120, 240, 60}, SMALL_DUR},
        {CONTRAST_SMALL_BIG_DUR, {}, BIG_DUR},  // an empty row counts as short
        {CONTRAST_PLAV_DUR, {60, 60, 90}, OTR_DUR},
        {CONTRAST_PLAV_DUR, {30, 240, 30}, PLAV_DUR},
        {CONTRAST_PLAV_DUR, {}, PLAV_DUR},  // and as non-uniform
        {CONTRAST_PLAV_DUR, {120}, OTR_DUR},
        {CONTRAST_FTS, {30, 60, 90}, SLOW_TO_FAST},
        {CONTRAST_FTS, {90, 60, 60}, FAST_TO_SLOW},
        {CONTRAST_SPACE, {120, 120}, WITH_SPACE},
        {CONTRAST_SPACE, {120, -120}, WITHOUT_SPACE},
        {CONTRAST_ONE_DUR, {120, 120}, MANY_DUR},
        {CONTRAST_ONE_DUR, {60, 120}, ONE_DUR},
    };
    for (const Case& c : cases) {
        scheme.setRhythmScheme(c.row, true, false);
        // A contrast command returns the id it delegated to. For example, {60, 60, 240} gives
        // BIG_DUR and {120, 240, 60} gives SMALL_DUR.
        EXPECT_EQ(run(c.id, true), c.generated) << "id " << c.id;
        EXPECT_TRUE(scheme.rhythmInOrder());
    }
}

TEST_F(SchemeGeneratorTest, ContrastOfShortAndLongReadsTheContrastMotive)
{
    const TKey key(-2, true);
    TMotive quarters(key, TMeasure(4, 120));
    quarters.setNotes({TNote(0, 21, 120), TNote(120, 22, 120), TNote(240, 23, 240)});
    TMotive eighths(key, TMeasure(4, 120));
    // Each pass copies the notes, adds one eighth and sets them back, giving eight notes at 0, 60,
    // and so on up to 420.
    for (int t = 0; t < 480; t += 60)
        eighths.setNotes([&] { TNoteList n = eighths.notes(); n.push_back(TNote(t, 21, 60)); return n; }());
    scheme.setRhythmContrastMotive(quarters);
    // With a contrast motive set, that motive is read rather than the scheme's row: quarters lead
    // to SMALL_DUR and eighths to BIG_DUR.
    EXPECT_EQ(run(CONTRAST_SMALL_BIG_DUR, false), SMALL_DUR);
    scheme.setRhythmContrastMotive(eighths);
    EXPECT_EQ(run(CONTRAST_SMALL_BIG_DUR, false), BIG_DUR);
    // Free mode stays free after a delegated generation.
    EXPECT_FALSE(scheme.rhythmInOrder());
}

TEST_F(SchemeGeneratorTest, ContrastCommandsAnalyseTheCurrentTurnsWithoutAContrastMotive)
{
    struct Case {
        int id;
        turn_vector row;
        int generated;
    };
    const std::vector<Case> cases = {
        {CONTRAST_SMALL_TURN, {TURN_SECOND_CHORD_TONE, TURN_THIRD_CHORD_TONE, TURN_REPEAT}, SMALL_TURN},
        {CONTRAST_SMALL_TURN, {TURN_SECOND_CHORD_TONE, TURN_REPEAT}, BIG_TURN},
        {CONTRAST_PLAV_TURN, {TURN_REPEAT, TURN_PASSING, TURN_NEIGHBOUR}, OTR_TURN},
        {CONTRAST_PLAV_TURN, {TURN_REPEAT, TURN_STEP_THEN_LEAP, TURN_REPEAT}, PLAV_TURN},
        {CONTRAST_PLAV_TURN, {}, OTR_TURN},
        {CONTRAST_CHORD_TURN, {TURN_NEIGHBOUR, TURN_PASSING, TURN_REPEAT}, CHORD_TURN},
        {CONTRAST_CHORD_TURN, {TURN_NEIGHBOUR, TURN_REPEAT}, NONCHORD_TURN},
        {CONTRAST_PICTURE, {}, PICTURE2},
        {CONTRAST_PICTURE, {TURN_REPEAT, TURN_NEIGHBOUR}, PICTURE2},
        {CONTRAST_PICTURE, {TURN_NEIGHBOUR, TURN_REPEAT}, PICTURE1},
        {CONTRAST_ONE_TURN, {TURN_PASSING}, MANY_TURN},
        {CONTRAST_ONE_TURN, {TURN_PASSING, TURN_PASSING}, ONE_TURN},
    };
    for (const Case& c : cases) {
        // The rhythm row is not touched here; only the turns feed the pitch contrast commands.
        scheme.setPitchScheme(c.row, true, false);
        EXPECT_EQ(run(c.id, true), c.generated) << "id " << c.id;
    }
}

TEST_F(SchemeGeneratorTest, TurnGeneratorsDrawFromTheirGroups)
{
    struct Case {
        int id;
        // The predicate that every generated turn must satisfy for its command.
        bool (*member)(int);
    };
    const std::vector<Case> cases = {
        {SMALL_TURN, isSmallTurn}, {BIG_TURN, isLargeTurn}, {CHORD_TURN, isChordTurn}, {NONCHORD_TURN, isNonChordTurn}};
    for (const Case& c : cases) {
        for (bool inOrder : {false, true}) {
            for (std::uint32_t seed = 1; seed <= 20; ++seed) {
                rng::seed(seed);
                run(c.id, inOrder);
                // Unlike the per-part rhythm fillers, turn generators keep whatever order flag
                // they are given.
                EXPECT_EQ(scheme.pitchInOrder(), inOrder);
                EXPECT_FALSE(scheme.turns().empty());
                for (TURN_ROUND t : scheme.turns())
                    EXPECT_TRUE(c.member(t)) << "id " << c.id << " turn " << int(t);
            }
        }
    }
}

TEST_F(SchemeGeneratorTest, UniformTurnsStayInOneGroupAndNonUniformOnesAlternate)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        rng::seed(seed);
        run(PLAV_TURN, false);
        const turn_vector uniform = scheme.turns();
        EXPECT_TRUE(scheme.pitchInOrder());
        // A uniform row has between 2 and 7 turns, all small or all large.
        ASSERT_GE(uniform.size(), 2u);
        ASSERT_LE(uniform.size(), 7u);
        for (TURN_ROUND t : uniform)
            EXPECT_EQ(isSmallTurn(t), isSmallTurn(uniform.front()));
        run(OTR_TURN, false);
        const turn_vector alternating = scheme.turns();
        for (std::size_t i = 1; i < alternating.size(); ++i)
            EXPECT_NE(isSmallTurn(alternating[i]), isSmallTurn(alternating[i - 1]));
    }
}

TEST_F(SchemeGeneratorTest, FiguresAlternateChordAndNonChordTurns)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        rng::seed(seed);
        for (int id : {PICTURE1, PICTURE2}) {
            run(id, false);
            const turn_vector& row = scheme.turns();
            ASSERT_GE(row.size(), 2u);
            for (std::size_t i = 0; i < row.size(); ++i)
                EXPECT_EQ(isChordTurn(row[i]), (i % 2 == 0) == (id == PICTURE1));
        }
    }
}

TEST_F(SchemeGeneratorTest, OneAndManyTurns)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        rng::seed(seed);
        run(ONE_TURN, true);
        EXPECT_EQ(scheme.turns().size(), 1u);
        run(MANY_TURN, false);
        const turn_vector& free = scheme.turns();
        EXPECT_GE(free.size(), 2u);
        EXPECT_LE(free.size(), 9u);
        // The free "many" row repeats no turn.
        EXPECT_EQ(std::set<TURN_ROUND>(free.begin(), free.end()).size(), free.size());
    }
}

TEST_F(SchemeGeneratorTest, PlainCommandsAndIdsOutOfRange)
{
    scheme.setRhythmScheme({120, 60, 60, 240}, true, false);
    EXPECT_EQ(run(15, true), -1);
    // Id 15 reverses the current row: {120, 60, 60, 240} becomes {240, 60, 60, 120}.
    EXPECT_EQ(scheme.durations(), (dur_vector{240, 60, 60, 120}));
    EXPECT_EQ(run(CLEAR_DUR, true), -1);
    EXPECT_TRUE(scheme.durations().empty());
    EXPECT_EQ(run(7, false), -1);
    // Id 7 writes every duration from 30 to 240 in steps of 30.
    EXPECT_EQ(scheme.durations(), (dur_vector{30, 60, 90, 120, 150, 180, 210, 240}));
    EXPECT_EQ(run(CLEAR_TURN, false), -1);
    EXPECT_TRUE(scheme.turns().empty());
    EXPECT_EQ(run(27, false), -1);
    // Id 27 fills a turn row of nine entries.
    EXPECT_EQ(scheme.turns().size(), 9u);

    const dur_vector before = scheme.durations();
    for (int id : {-1, 40, 1000})
        EXPECT_EQ(run(id, true), -1);
    EXPECT_EQ(scheme.durations(), before);
}

}  // namespace
