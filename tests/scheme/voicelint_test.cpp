#include <gtest/gtest.h>

#include <vector>

#include "scheme/voicelint.h"

namespace {

// C major: D 14 (50), E 15 (52), F 16 (53), G 17 (55), A 18 (57), B 19 (59), C 20 (60), D 21 (62), E 22 (64),
// G 24 (67), C 27 (72); C 6 (36), G 10 (43), C 13 (48). A minor raises G: F 23 (65) to G sharp 24 (68).
const TKey C_MAJOR(0, false);
const TKey A_MINOR(0, true);

struct Case {
    const char* name;
    TKey key;
    TVoicing previous;
    TVoicing next;
    std::vector<TVoiceFault> faults;
};

}  // namespace

TEST(VoiceLintTest, EachFaultKindBetweenTwoVoicings)
{
    const std::vector<Case> cases = {
        {"good: C to G", C_MAJOR, {20, 17, 15, 6}, {19, 17, 14, 10}, {}},
        {"parallel fifths", C_MAJOR, {22, 20, 17, 6}, {21, 19, 18, 7}, {{LINT_PARALLEL_FIFTHS, 2, 3}}},
        {"parallel octaves", C_MAJOR, {20, 17, 15, 6}, {21, 17, 14, 7}, {{LINT_PARALLEL_OCTAVES, 0, 3}}},
        {"hidden fifths", C_MAJOR, {20, 17, 15, 6}, {24, 20, 17, 13}, {{LINT_HIDDEN_FIFTHS, 0, 3}}},
        {"hidden octaves", C_MAJOR, {22, 20, 17, 6}, {24, 21, 19, 10}, {{LINT_HIDDEN_OCTAVES, 0, 3}}},
        {"hidden octaves by step are allowed", C_MAJOR, {19, 17, 14, 10}, {20, 17, 15, 13}, {}},
        {"voice crossing", C_MAJOR, {20, 17, 15, 6}, {22, 17, 18, 6}, {{LINT_VOICE_CROSSING, 1, 2}}},
        {"wide spacing", C_MAJOR, {20, 17, 15, 6}, {27, 17, 15, 6}, {{LINT_WIDE_SPACING, 0, 1}}},
        {"augmented second", A_MINOR, {23, 20, 18, 9}, {24, 20, 18, 9}, {{LINT_AUGMENTED_SECOND, 0, -1}}},
        {"tritone", C_MAJOR, {20, 18, 16, 9}, {20, 18, 16, 5}, {{LINT_TRITONE, 3, -1}}},
        {"an octave held while the other voice moves", C_MAJOR, {20, 17, 15, 6}, {20, 18, 15, 13}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(voicingFaults(&c.previous, c.next, c.key), c.faults);
    }
    // On its own a voicing shows only what it breaks by itself; one outside the table is not judged.
    const TVoicing crossed = {22, 17, 18, 6};
    EXPECT_EQ(voicingFaults(nullptr, crossed, C_MAJOR), (std::vector<TVoiceFault>{{LINT_VOICE_CROSSING, 1, 2}}));
    EXPECT_TRUE(voicingFaults(nullptr, {20, 17, 15, -1}, C_MAJOR).empty());
}

TEST(VoiceLintTest, APeriodIsJudgedWithinItsSentencesAndNamedInReadingOrder)
{
    TPeriodData period;
    TNewPeriodOutline outline;
    outline.phraseCounts = {1, 1};
    outline.motiveCounts = {2, 1};
    outline.letters = {SUFFIX_A, SUFFIX_B};
    outline.key = C_MAJOR;
    outline.measure = TMeasure(2, 120);
    period.buildNew(outline);
    auto chordWith = [](TVoicing v) {
        TChord chord = TChord::tonicThreeChord();
        chord.setVoicing(v[0], v[1], v[2], v[3]);
        return chord;
    };
    std::vector<TMotive*> motives = period.motivesInOrder();
    motives[0]->setChords({chordWith({22, 20, 17, 6})});
    motives[1]->setChords({chordWith({21, 19, 18, 7})});  // parallel fifths after motive 0
    motives[2]->setChords({chordWith({22, 20, 17, 6})});  // the same move, but into a new sentence

    const std::vector<TLintFault> faults = lintPeriod(period);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faultLine(faults[0]), "motive 1 chord 0: parallel fifths tenor-bass");
    EXPECT_EQ(summaryLine(faults), "summary: parallel fifths 1, parallel octaves 0, hidden fifths 0, hidden octaves 0, "
                                   "voice crossing 0, wide spacing 0, augmented second 0, tritone 0");

    // A chord without voicing breaks the chain; a held chord is not judged twice.
    motives[1]->setChords({TChord::tonicThreeChord()});
    EXPECT_TRUE(lintPeriod(period).empty());
    motives[0]->setChords({chordWith({22, 17, 18, 6})});
    motives[1]->setChords({chordWith({22, 17, 18, 6})});
    EXPECT_EQ(lintPeriod(period).size(), 1u);
}
