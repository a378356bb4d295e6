/*
 * Checks as a property that composePeriod, run over a freshly built period, leaves every motive
 * harmonised and its notes back to back from its start offset to its end time, with pitches from
 * 13 to 34. Key, metre, anacrusis and motive counts are drawn from the shared generator, and the
 * default seed is restored afterwards.
 */
#include <gtest/gtest.h>

#include "model/random.h"
#include "scheme/periodcomposer.h"

// Over many seeds, keys, metres and anacruses: every motive of a composed period has complete harmony, and its notes
// fill its measure parts with pitches in the melody range.
TEST(ComposePeriodTest, PropertyEveryMotiveIsHarmonisedAndFilled)
{
    const int metres[][2] = {{2, 120}, {3, 120}, {4, 120}, {6, 60}, {2, 240}};
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        rng::seed(seed * 104729);
        TNewPeriodOutline outline = defaultPeriodOutline();
        outline.key = TKey(rng::draw(15) - 7, rng::draw(2) == 1);
        const auto& metre = metres[rng::draw(5)];
        outline.measure = TMeasure(metre[0], metre[1]);
        const int length = outline.measure.length();
        // One draw in three gives no anacrusis. Otherwise it is a multiple of 30 below the measure
        // length. For a length of 240, draw(7) gives 30 to 210.
        outline.zatakt = rng::draw(3) == 0 ? 0 : 30 * (1 + rng::draw(length / 30 - 1));
        outline.phraseCounts = {2, 1};
        outline.motiveCounts = {1 + rng::draw(4), 2, 1 + rng::draw(3)};
        outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1};
        TPeriodData period;
        period.buildNew(outline);

        TScheme scheme;
        composePeriod(period, scheme);
        for (const TMotive* motive : period.motivesInOrder()) {
            ASSERT_TRUE(motive->isHarmonyComplete()) << seed;
            int t = motive->startOffset();
            for (const TNote& n : motive->notes()) {
                EXPECT_EQ(n.time(), t) << seed;
                EXPECT_GE(n.pitch(), 13) << seed;
                EXPECT_LE(n.pitch(), 34) << seed;
                t += n.duration();
            }
            EXPECT_EQ(t, motive->endTime()) << seed;
        }
    }
    // Reseeding keeps later tests on the default sequence of the shared generator.
    rng::seed(rng::DEFAULT_SEED);
}
