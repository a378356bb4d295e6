/*
 * Checks the glyph atlas table: fixed rectangles that documents rely on, the generated runs, and
 * that every picture lies inside the atlas with no two sharing a pixel. It also checks the lookups
 * that turn note properties into glyph indices.
 */
#include <gtest/gtest.h>

#include "model/chords.h"
#include "model/glyphs.h"

namespace {

// Edges are inclusive, so rectangles that merely touch count as overlapping.
bool overlap(const TRect& a, const TRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST(GlyphTable, FixedRectanglesStandWhereDocumentsExpectThem)
{
    EXPECT_EQ(glyph::rect(glyph::CLEF), (TRect{0, 0, 42, 112}));
    EXPECT_EQ(glyph::rect(glyph::MOTIVE_TYPE + 1), (TRect{77, 285, 141, 316}));
    EXPECT_EQ(glyph::rect(glyph::DURATION + 4), (TRect{393, 71, 419, 103}));              // 150
    EXPECT_EQ(glyph::rect(glyph::DURATION_SECOND + 15), (TRect{470, 70, 488, 102}));      // rest 240
    EXPECT_EQ(glyph::rect(glyph::TURN_SECOND + 9), (TRect{333, 112, 372, 142}));
    EXPECT_EQ(glyph::rect(glyph::MARKER + 3), (TRect{435, 3, 438, 33}));
    // Chord sign and figure pictures must match the cells the chord kinds report for themselves.
    EXPECT_EQ(glyph::rect(glyph::CHORD_SIGN + 7), TChord::kSixthFourthChord().signCell());
    EXPECT_EQ(glyph::rect(glyph::CHORD_FIGURE + 7), TChord::lowmSixthChord().figureCell());
    // The generated runs: 18 x 12 boxes 20 pixels apart, 16 x 32 boxes 23 apart, 47 x 16 boxes 52 apart.
    EXPECT_EQ(glyph::rect(glyph::RHYTHM_GENERATOR + 6), (TRect{182, 178, 199, 189}));
    EXPECT_EQ(glyph::rect(glyph::RHYTHM_GENERATOR + 7), (TRect{444, 178, 461, 189}));
    EXPECT_EQ(glyph::rect(glyph::DROP_RHYTHM + 5), (TRect{116, 195, 131, 226}));
    EXPECT_EQ(glyph::rect(glyph::MODE_BUTTON_DOWN + 3), (TRect{512, 303, 558, 318}));
}

TEST(GlyphTable, PicturesLieInsideTheAtlasAndNeverShareAPixel)
{
    const auto& table = glyph::table();
    for (int i = 0; i < glyph::COUNT; ++i) {
        const TRect& a = table[static_cast<std::size_t>(i)];
        // right and bottom are inclusive, so they must stay below the atlas size.
        ASSERT_TRUE(a.left >= 0 && a.top >= 0 && a.right < glyph::ATLAS_WIDTH && a.bottom < glyph::ATLAS_HEIGHT) << i;
        ASSERT_TRUE(a.width() > 0 && a.height() > 0) << i;
        // Each pair of entries is compared once.
        for (int j = i + 1; j < glyph::COUNT; ++j)
            EXPECT_FALSE(overlap(a, table[static_cast<std::size_t>(j)])) << i << " and " << j;
    }
}

TEST(GlyphTable, LookupsPickTheirPictures)
{
    EXPECT_EQ(glyph::head(false, 1, false), glyph::HEAD + 2);
    EXPECT_EQ(glyph::head(true, 2, true), glyph::HEAD + 11);
    EXPECT_EQ(glyph::stem(2, true), glyph::STEM + 5);
    // Duration 90 shares the picture of 60, and 150 has no rest picture, giving -1.
    EXPECT_EQ(glyph::rest(90), glyph::rest(60));
    EXPECT_EQ(glyph::rest(150), -1);
    EXPECT_EQ(glyph::accidental(5), glyph::ACCIDENTAL + 4);
    // An index one past the table throws std::out_of_range.
    EXPECT_THROW((void)glyph::rect(glyph::COUNT), std::out_of_range);
}

}  // namespace
