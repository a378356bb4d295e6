#include <gtest/gtest.h>

#include <set>

#include "model/commonconsts.h"
#include "model/key.h"

namespace {

// The pitch classes of a key worked out from the circle of fifths, independently of the table algorithm.
std::set<int> scaleOf(int sign, bool minor)
{
    const int majorTonic = ((7 * sign) % 12 + 12) % 12;
    const int tonic = minor ? (majorTonic + 9) % 12 : majorTonic;
    const int major[] = {0, 2, 4, 5, 7, 9, 11};
    const int harmonicMinor[] = {0, 2, 3, 5, 7, 8, 11};
    std::set<int> classes;
    for (int step : minor ? harmonicMinor : major)
        classes.insert((tonic + step) % 12);
    return classes;
}

}  // namespace

TEST(KeyTest, EveryKeyTableIsItsScaleFromAD)
{
    for (int sign = -7; sign <= 7; ++sign) {
        for (bool minor : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sign " << sign << (minor ? " minor" : " major"));
            const TKey key(sign, minor);
            const auto& table = key.pitchTable();
            const auto scale = scaleOf(sign, minor);
            // Entry 0 is some D (D flat, D, D sharp) near D1.
            EXPECT_GE(table[0], 25);
            EXPECT_LE(table[0], 27);
            for (int i = 0; i < TKey::PITCH_COUNT; ++i) {
                EXPECT_TRUE(scale.count(table[i] % 12)) << "entry " << i;
                if (i > 0) {
                    EXPECT_GT(table[i], table[i - 1]);
                }
                if (i >= 7) {
                    EXPECT_EQ(table[i], table[i - 7] + 12) << "entry " << i;
                }
            }
            // The degree of each index follows firstDegree; the tonic is degree 1.
            const int majorTonic = ((7 * sign) % 12 + 12) % 12;
            const int tonic = minor ? (majorTonic + 9) % 12 : majorTonic;
            for (int p = 0; p < 7; ++p)
                EXPECT_EQ(key.degree(p) == 1, table[p] % 12 == tonic) << "index " << p;
        }
    }
}

TEST(KeyTest, WorkedTables)
{
    struct Case {
        int sign;
        bool minor;
        int firstDegree;
        std::vector<int> start;
    };
    const Case cases[] = {
        {0, false, 2, {26, 28, 29, 31, 33, 35, 36, 38}},  // C major
        {0, true, 4, {26, 28, 29, 32, 33, 35, 36, 38}},   // A minor, G sharp raised
        {1, true, 7, {27, 28, 30, 31, 33, 35, 36, 39}},   // E minor: D sharp
        {4, false, 0, {27}},                              // E major: D sharp
        {-4, true, 0, {25}},                              // F minor: D flat
        {-6, true, 7, {26, 27}},                          // E flat minor: raised D, then E flat
    };
    for (const Case& c : cases) {
        const TKey key(c.sign, c.minor);
        if (c.firstDegree != 0) {
            EXPECT_EQ(key.firstDegree(), c.firstDegree) << c.sign;
        }
        for (std::size_t i = 0; i < c.start.size(); ++i)
            EXPECT_EQ(key.pitchTable()[i], c.start[i]) << "sign " << c.sign << " entry " << i;
    }
}

TEST(KeyTest, OnlyTheMinorLeadingToneIsSharp)
{
    const TKey gMinor(-2, true);
    const TKey bFlatMajor(-2, false);
    int sharps = 0;
    for (int p = 0; p < TKey::PITCH_COUNT; ++p) {
        EXPECT_EQ(bFlatMajor.signOf(p), SIGN_NONE);
        if (gMinor.signOf(p) == SIGN_SHARP) {
            ++sharps;
            EXPECT_EQ(gMinor.degree(p), 7);
            EXPECT_EQ(gMinor.midiNote(p) % 12, 6);  // F sharp
        }
    }
    EXPECT_EQ(sharps, 6);
}

TEST(KeyTest, EqualityIgnoresDerivedFieldsAndDebugText)
{
    EXPECT_EQ(TKey(3, true), TKey(3, true));
    EXPECT_FALSE(TKey(3, true) == TKey(3, false));
    EXPECT_EQ(TKey(-2, true).debugText(), "Tonalnost: Minor -2\n");
    EXPECT_EQ(TKey(0, false).debugText(), "Tonalnost: Major 0\n");
}
