/*
 * Tests the chord model with GoogleTest: kinds found by name, the catalogue and the candidate
 * lists it yields per key, chord tones and the searches over them, arrangement maps, voice-leading
 * faults, and the choice of voicing. Helpers enumerate every key and every kind, so several tests
 * check a property across the whole space rather than a few samples. The arrangement tests compare
 * the model's maps with an independent brute-force search over all pitches. The later tests drive
 * one chord through buildArrangements, then evaluateAgainst, then chooseVoicing, and each step
 * reads what the step before stored in the chord.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/chords.h"
#include "model/key.h"

namespace {

// Turns a chord list into its kind names in list order, so a whole list compares in one EXPECT_EQ
// and a failure prints readable names.
std::vector<std::string> kindNamesOf(const TChordList& chords)
{
    std::vector<std::string> result;
    for (const TChord& chord : chords)
        result.push_back(chord.name());
    return result;
}

// Each sign from MIN_SIGN to MAX_SIGN inclusive gives two keys, first with false and then with
// true, the flag these tests use for minor.
std::vector<TKey> allKeys()
{
    std::vector<TKey> keys;
    for (int sign = TKey::MIN_SIGN; sign <= TKey::MAX_SIGN; ++sign) {
        keys.emplace_back(sign, false);
        keys.emplace_back(sign, true);
    }
    return keys;
}

// The lookup result is dereferenced directly because FromNameIsExact asserts that every listed
// name resolves.
std::vector<TChord> allKinds()
{
    std::vector<TChord> kinds;
    for (std::string_view name : TChord::kindNames())
        kinds.push_back(*TChord::fromName(name));
    return kinds;
}

}  // namespace

TEST(ChordKindTest, FromNameIsExact)
{
    const auto tonic = TChord::fromName("TONIC_THREE_CHORD");
    ASSERT_TRUE(tonic.has_value());
    EXPECT_EQ(tonic->base(), 1);
    EXPECT_EQ(tonic->toneCount(), 3);
    EXPECT_EQ(tonic->bassTone(), 0);
    // Each doubling counts how many of the three upper voices take each tone number: one each of
    // tones 0, 1 and 2, or tone 0 twice and tone 1 once.
    EXPECT_EQ(tonic->doublings(), (std::vector<TDoubling>{{{1, 1, 1, 0}}, {{2, 1, 0, 0}}}));
    EXPECT_EQ(tonic->order(), 1);
    EXPECT_TRUE(tonic->tonicFunction());
    EXPECT_FALSE(tonic->hasVoicing());
    EXPECT_TRUE(tonic->arrangementMaps().empty());
    EXPECT_EQ(tonic->debugText(), "Chord: Base:1 Tone Count:3 Bass:0\n");

    EXPECT_FALSE(TChord::fromName("tonic_three_chord").has_value());
    EXPECT_FALSE(TChord::fromName("").has_value());
    for (std::string_view name : TChord::kindNames())
        EXPECT_EQ(TChord::fromName(name)->name(), name);
}

TEST(ChordKindTest, CatalogueHoldsTheTwentyOneOfferedKinds)
{
    // Pins membership and order together; the candidate tests below expect their lists as
    // contiguous slices of this order.
    EXPECT_EQ(kindNamesOf(buildChordCatalogue()),
              (std::vector<std::string>{"TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD", "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD",
                                        "LOWM_THREE_CHORD", "TOPM_FOUR_CHORD", "SUBDOMINANT_THREE_CHORD",
                                        "SUBDOMINANT_SIXTH_CHORD", "SUBDOMINANT_FOUR_CHORD", "LOWINTRO_THREE_CHORD",
                                        "LOWINTRO_SIXTH_CHORD", "LOWINTRO_FOUR_CHORD", "K_SIXTH_FOURTH_CHORD",
                                        "LOWM_FOUR_CHORD", "DOMINANT_THREE_CHORD", "LOWM_SIXTH_CHORD",
                                        "DOMINANT_SIXTH_CHORD", "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD",
                                        "TOPINTRO_SIXTH_CHORD", "TOPINTRO_FOUR_CHORD"}));
}

TEST(ChordKindTest, EveryDoublingFillsTheThreeUpperVoices)
{
    for (const TChord& chord : allKinds()) {
        ASSERT_FALSE(chord.doublings().empty()) << chord.name();
        for (const TDoubling& d : chord.doublings()) {
            // The four counts must sum to 3, one per upper voice; the bass is placed separately on
            // the chord's bass tone, as bruteForce below does.
            EXPECT_EQ(d.counts[0] + d.counts[1] + d.counts[2] + d.counts[3], 3) << chord.name();
            if (chord.toneCount() == 3) {
                // A three-tone chord has no tone number 3, so no voice may be counted on it.
                EXPECT_EQ(d.counts[3], 0) << chord.name();
            }
        }
    }
}

TEST(CandidateTest, MinorKeysLeaveOutTheTwoMajorOnlyKinds)
{
    const TChordList catalogue = buildChordCatalogue();
    const TKey minor(-2, true);
    // With 0 as the second argument no tonic list comes back, and the minor main list omits
    // exactly the two kinds named below: 21 minus 2 leaves 19.
    const TCandidateLists lists = candidateChords(catalogue, 0, minor);
    EXPECT_TRUE(lists.tonic.empty());
    const auto offered = kindNamesOf(lists.main);
    EXPECT_EQ(offered.size(), 19u);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "LOWINTRO_THREE_CHORD"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "LOWM_THREE_CHORD"), 0);
    EXPECT_EQ(candidateChords(catalogue, 0, TKey(-2, false)).main.size(), 21u);
}

TEST(CandidateTest, AfterADominantComeLaterFunctionsThenTheTonicOnes)
{
    const TChordList catalogue = buildChordCatalogue();
    // With 15 the main list keeps only the catalogue tail from DOMINANT_THREE_CHORD on, and the
    // tonic-function kinds come back in a separate list; in minor that list also lacks
    // LOWM_THREE_CHORD.
    const TCandidateLists major = candidateChords(catalogue, 15, TKey(0, false));
    EXPECT_EQ(kindNamesOf(major.main),
              (std::vector<std::string>{"DOMINANT_THREE_CHORD", "LOWM_SIXTH_CHORD", "DOMINANT_SIXTH_CHORD",
                                        "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD", "TOPINTRO_SIXTH_CHORD",
                                        "TOPINTRO_FOUR_CHORD"}));
    EXPECT_EQ(kindNamesOf(major.tonic), (std::vector<std::string>{"TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD", "TONIC_FOUR_CHORD",
                                                            "TOPM_THREE_CHORD", "LOWM_THREE_CHORD"}));
    const TCandidateLists minor = candidateChords(catalogue, 15, TKey(0, true));
    EXPECT_EQ(kindNamesOf(minor.tonic),
              (std::vector<std::string>{"TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD", "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD"}));
}

TEST(ChordToneTest, TonicOfCMajorStartsOnTheLowestE)
{
    // Pitch 0 is D; the tonic triad of C major lies on E, G, C, E, ...
    const TChord tonic = TChord::tonicThreeChord();
    const TKey cMajor(0, false);
    const std::vector<int> tones = tonic.chordTones(cMajor);
    ASSERT_GE(tones.size(), 4u);
    // With pitch 0 on D, the tones 1, 3, 6 and 8 are E, G, C and E; toneNumber gives 0 for the
    // root C at 6, 1 for E at 1, 2 for G at 3, and -1 for F at 2.
    EXPECT_EQ(std::vector<int>(tones.begin(), tones.begin() + 4), (std::vector<int>{1, 3, 6, 8}));
    EXPECT_EQ(tonic.toneNumber(6, cMajor), 0);
    EXPECT_EQ(tonic.toneNumber(1, cMajor), 1);
    EXPECT_EQ(tonic.toneNumber(3, cMajor), 2);
    EXPECT_EQ(tonic.toneNumber(2, cMajor), -1);
    // The dominant seventh of C major has its seventh on F, which lies right above the E.
    EXPECT_EQ(TChord::dominantFourChord().chordTones(cMajor).front(), 0);
}

// For every key and kind, chordTones must equal the ascending list got by testing each pitch from
// 0 to PITCH_COUNT - 1 with isChordTone.
TEST(ChordToneTest, StepWalkAgreesWithTheDegreesInEveryKeyAndKind)
{
    for (const TKey& key : allKeys()) {
        for (const TChord& chord : allKinds()) {
            std::vector<int> byDegree;
            for (int p = 0; p < TKey::PITCH_COUNT; ++p)
                if (chord.isChordTone(p, key))
                    byDegree.push_back(p);
            EXPECT_EQ(chord.chordTones(key), byDegree) << chord.name() << " sign " << key.sign() << " minor " << key.minor();
        }
    }
}

TEST(ChordToneTest, SearchesCountOnlyTheirKindAndStopAtTheTableEnds)
{
    const TChord tonic = TChord::tonicThreeChord();
    const TKey cMajor(0, false);  // chord tones 1, 3, 6, 8, 10, 13, ..., 36, 38, 41
    struct Case {
        int result, expected;
    };
    // Traced on the tones above: from 2 the third tone up is 8 (3, 6, 8), so the start is not
    // counted; from 6 the second tone down is 1; a count of 0 or -1 returns 17 as it is; non-chord
    // searches skip chord tones, so from 1 the second one up passes 3 and lands on 4.
    const Case cases[] = {
        {tonic.chordToneAbove(1, 1, cMajor), 3},
        {tonic.chordToneAbove(2, 3, cMajor), 8},
        {tonic.chordToneAbove(41, 1, cMajor), TKey::NO_PITCH},
        {tonic.chordToneBelow(6, 2, cMajor), 1},
        {tonic.chordToneBelow(1, 1, cMajor), TKey::NO_PITCH},
        {tonic.chordToneBelow(17, 0, cMajor), 17},
        {tonic.chordToneAbove(17, -1, cMajor), 17},
        {tonic.nonChordToneAbove(1, 1, cMajor), 2},
        {tonic.nonChordToneAbove(1, 2, cMajor), 4},
        {tonic.nonChordToneBelow(6, 1, cMajor), 5},
        {tonic.nonChordToneBelow(1, 1, cMajor), 0},
        {tonic.nonChordToneBelow(0, 1, cMajor), TKey::NO_PITCH},
        // A chord-tone search that found nothing can be fed on without leaving the table.
        {tonic.chordToneAbove(TKey::NO_PITCH, 1, cMajor), TKey::NO_PITCH},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].result, cases[i].expected) << "case " << i;

    // 41 (C) is not a tone of the supertonic triad of C major (D F A): the walk from 40 runs off the table.
    const TChord supertonic = TChord::lowintroThreeChord();
    // Guards the premise: were 41 a tone of this chord, the next check would prove nothing about
    // running off the end.
    ASSERT_FALSE(supertonic.isChordTone(41, cMajor));
    EXPECT_EQ(supertonic.chordToneAbove(40, 1, cMajor), TKey::NO_PITCH);
}

TEST(ChordToneTest, AChordOfNoKindHasNoTones)
{
    // A default-constructed chord has no kind, so every pitch counts as a non-chord tone and the
    // first one above 10 is 11.
    const TChord none;
    const TKey key(0, false);
    EXPECT_TRUE(none.chordTones(key).empty());
    EXPECT_EQ(none.chordToneAbove(10, 1, key), TKey::NO_PITCH);
    EXPECT_EQ(none.nonChordToneAbove(10, 1, key), 11);
}

namespace {

// Flattened arrangement for comparison: the three upper voices, only the first bassCount bass
// options, and the spacing, compared field by field.
struct TPlaced {
    int soprano, alto, tenor;
    std::vector<int> basses;
    int spacing;
    friend bool operator==(const TPlaced&, const TPlaced&) = default;
};

std::ostream& operator<<(std::ostream& out, const TPlaced& p)
{
    out << "(" << p.soprano << " " << p.alto << " " << p.tenor << " |";
    for (int b : p.basses)
        out << " " << b;
    return out << " spacing " << p.spacing << ")";
}

// Converts one map to placements in iteration order, checking on the way that every entry is keyed
// by its own soprano.
std::vector<TPlaced> placed(const TChordArrangementMap& map)
{
    std::vector<TPlaced> result;
    for (const auto& [key, a] : map) {
        EXPECT_EQ(key, a.soprano);
        result.push_back({a.soprano, a.alto, a.tenor,
                          std::vector<int>(a.bassOptions.begin(), a.bassOptions.begin() + a.bassCount), a.spacing});
    }
    return result;
}

// Buckets a gap between voices: up to 3 is class 1, 4 to 7 class 2, wider class 3; gaps are never
// negative because each voice stays at or below the one above.
int intervalClass(int d) { return d <= 3 ? 1 : d <= 7 ? 2 : 3; }

// Every placement the arrangement rules allow, found by trying all pitches rather than walking chord tones.
std::vector<TPlaced> bruteForce(const TChord& chord, const TDoubling& doubling, const TKey& key, int low, int high)
{
    // Each row holds the required classes of the soprano-alto and alto-tenor gaps, then the
    // spacing reported; {13, 13, 8} has gaps 0 and 5, classes 1 and 2, so row {1, 2, 2} gives
    // spacing 2.
    static constexpr int PATTERNS[4][3] = {{1, 1, 0}, {2, 2, 1}, {1, 2, 2}, {2, 1, 2}};
    // Tone number of each pitch, or -1 for a non-chord pitch, so the loops below test membership
    // by sign.
    std::array<int, TKey::PITCH_COUNT> tone{};
    for (int p = 0; p < TKey::PITCH_COUNT; ++p)
        tone[p] = chord.toneNumber(p, key);
    std::vector<TPlaced> result;
    // Loop order fixes the expected result order: soprano rising, rows in table order, then alto
    // and tenor falling, each possibly sharing the pitch above it.
    for (int s = low; s <= high; ++s) {
        for (const auto& pattern : PATTERNS) {
            for (int a = s; a >= 0; --a) {
                for (int t = a; t >= 0; --t) {
                    const int ks = tone[s];
                    const int ka = tone[a];
                    const int kt = tone[t];
                    if (ks < 0 || ka < 0 || kt < 0)
                        continue;
                    // The tone numbers of the upper voices must reproduce the doubling exactly; in
                    // C major {13, 10, 8} takes tones 0, 2 and 1 and so matches {1, 1, 1, 0}.
                    std::array<int, 4> used{};
                    ++used[ks];
                    ++used[ka];
                    ++used[kt];
                    if (used != doubling.counts)
                        continue;
                    if (intervalClass(s - a) != pattern[0] || intervalClass(a - t) != pattern[1])
                        continue;
                    // The first bass is the highest pitch at or below the tenor on the chord's
                    // bass tone; without one the placement is dropped.
                    int b = t;
                    while (b >= 0 && tone[b] != chord.bassTone())
                        --b;
                    if (b < 0)
                        continue;
                    std::vector<int> basses;
                    // Up to three bass options, each 7 below the last, never below 0.
                    for (int option = b; option >= 0 && basses.size() < 3; option -= 7)
                        basses.push_back(option);
                    result.push_back({s, a, t, basses, pattern[2]});
                }
            }
        }
    }
    return result;
}

}  // namespace

TEST(ArrangementTest, LowestTonicSopranoOfCMajor)
{
    // Soprano on the C at 13: with one of each tone only the close position fits, and its bass (the C at 6) has
    // no octave below it. Doubling the root lets the alto share the soprano's pitch and the bass the tenor's.
    TChord tonic = TChord::tonicThreeChord();
    const TKey cMajor(0, false);
    tonic.buildArrangements(cMajor, 13, 13);
    // One map per doubling, in doublings() order: one of each tone fits only in close position,
    // while the doubled root gives two placements.
    ASSERT_EQ(tonic.arrangementMaps().size(), 2u);
    EXPECT_EQ(placed(tonic.arrangementMaps()[0]), (std::vector<TPlaced>{{13, 10, 8, {6}, 0}}));
    EXPECT_EQ(placed(tonic.arrangementMaps()[1]), (std::vector<TPlaced>{{13, 13, 8, {6}, 2}, {13, 8, 6, {6}, 2}}));
    // arrangementCounts holds, per map, the most placements any one soprano has: 1 and 2 here,
    // three placements in all.
    EXPECT_EQ(tonic.arrangementCounts(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(tonic.totalArrangementCount(), 3);
    EXPECT_EQ(tonic.motionFlags(), (std::array<std::uint8_t, 6>{1, 1, 1, 1, 1, 1}));
}

TEST(ArrangementTest, WalksFindEveryPlacementInOrder)
{
    // Four keys of different signs and modes crossed with every kind, over the full pitch range 0
    // to 41.
    for (const TKey& key : {TKey(0, false), TKey(-2, true), TKey(1, true), TKey(7, false)}) {
        for (TChord chord : allKinds()) {
            chord.buildArrangements(key, 0, 41);
            ASSERT_EQ(chord.arrangementMaps().size(), chord.doublings().size());
            for (std::size_t d = 0; d < chord.doublings().size(); ++d) {
                const auto& map = chord.arrangementMaps()[d];
                // Exact equality means the same placements, bass options and spacings in the same
                // order as bruteForce.
                EXPECT_EQ(placed(map), bruteForce(chord, chord.doublings()[d], key, 0, 41))
                    << chord.name() << " doubling " << d << " sign " << key.sign();
                std::size_t widest = 0;
                for (auto it = map.begin(); it != map.end(); it = map.upper_bound(it->first))
                    widest = std::max(widest, map.count(it->first));
                EXPECT_EQ(chord.arrangementCounts()[d], static_cast<int>(widest)) << chord.name();
                // Nothing has been evaluated yet, so each arrangement must still have a usable
                // bass option.
                for (const auto& [s, a] : map)
                    EXPECT_TRUE(a.anyUsable());
            }
        }
    }
}

// Among sopranos 13 to 34 the tonic sixth chord must place its tenor on the alto's pitch
// somewhere, a case bruteForce also admits.
TEST(ArrangementTest, TenorMayShareTheAltosPitch)
{
    TChord sixth = TChord::tonicSixthChord();
    const TKey cMajor(0, false);
    sixth.buildArrangements(cMajor, 13, 34);
    bool found = false;
    for (const auto& map : sixth.arrangementMaps())
        for (const auto& [s, a] : map)
            found = found || a.tenor == a.alto;
    EXPECT_TRUE(found);
}

TEST(VoiceLeadingTest, EachRuleFailsOnItsOwn)
{
    const TKey cMajor(0, false);
    const TVoicing cTriad = {22, 20, 17, 13};  // E4 C4 G3 C3
    struct Case {
        const char* what;
        TKey key;
        TVoicing previous, next;
        int fault;
    };
    // Voicings list soprano, alto, tenor, bass. The two cases expecting 0 break no rule; each
    // other case breaks one rule and expects its own fault number from 1 to 6.
    const Case cases[] = {
        {"to the subdominant", cMajor, cTriad, {23, 20, 18, 9}, 0},
        {"three leaps", cMajor, cTriad, {25, 17, 14, 13}, 1},
        {"alto above the old soprano", cMajor, cTriad, {23, 23, 17, 13}, 2},
        {"soprano below the old alto", cMajor, cTriad, {19, 19, 17, 13}, 2},
        {"all four stay", cMajor, cTriad, cTriad, 3},
        {"all four rise", cMajor, cTriad, {23, 21, 18, 15}, 3},
        {"octaves", cMajor, cTriad, {22, 19, 17, 12}, 4},
        {"diminished then perfect fifth", cMajor, {23, 19, 12, 6}, {22, 18, 12, 6}, 4},
        {"augmented fourth", cMajor, {23, 20, 16, 13}, {23, 20, 19, 13}, 5},
        {"augmented second in minor", TKey(0, true), {23, 20, 16, 13}, {23, 20, 17, 13}, 5},
        {"melodic diminished fifth", cMajor, {19, 15, 12, 6}, {23, 15, 12, 6}, 0},
        {"hidden fifth", cMajor, cTriad, {21, 20, 17, 10}, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(voiceLeadingFault(c.previous, c.next, c.key), c.fault) << c.what;
}

namespace {
// A previous voicing from which no arrangement can be reached.
constexpr TVoicing UNREACHABLE = {41, 41, 41, 41};
}  // namespace

// Built for sopranos 13 to 34 but evaluated only for 18 to 28; the expected marks are rebuilt
// independently from voiceLeadingFault.
TEST(EvaluateTest, MarksEachBassOptionByTheRulesAndCollectsTheMotions)
{
    const TKey gMinor(-2, true);
    TChord tonic = TChord::tonicThreeChord();
    tonic.buildArrangements(gMinor, 13, 34);
    const TVoicing dominant = {25, 23, 21, 7};
    tonic.evaluateAgainst(dominant, gMinor, 18, 28);

    std::array<std::uint8_t, 6> flags{};
    for (const auto& map : tonic.arrangementMaps()) {
        for (const auto& [s, a] : map) {
            for (int i = 0; i < a.bassCount; ++i) {
                if (s < 18 || s > 28) {
                    EXPECT_EQ(a.usable[i], 1) << "outside the range nothing changes";
                    continue;
                }
                const bool ok = voiceLeadingFault(dominant, {s, a.alto, a.tenor, a.bassOptions[i]}, gMinor) == 0;
                EXPECT_EQ(a.usable[i], ok ? 1 : 0);
                if (!ok)
                    continue;
                const int motion = s - dominant[0];
                // Flags 0 to 4 bucket the soprano's move from 25: up more than 2, up 1 or 2, none,
                // down 1 or 2, down more; soprano 28 moves up 3 and sets flag 0.
                flags[motion > 2 ? 0 : motion > 0 ? 1 : motion == 0 ? 2 : motion >= -2 ? 3 : 4] = 1;
                if (gMinor.degree(s) == 1)
                    flags[5] = 1;
            }
        }
    }
    EXPECT_EQ(tonic.motionFlags(), flags);
    EXPECT_TRUE(tonic.hasMotion());
    EXPECT_EQ(flags[5], 1);
}

TEST(EvaluateTest, RepeatingAnArrangementIsNotUsable)
{
    const TKey cMajor(0, false);
    TChord tonic = TChord::tonicThreeChord();
    tonic.buildArrangements(cMajor, 22, 22);
    // Copied before evaluation rewrites the usable marks in the map.
    const TChordArrangement first = tonic.arrangementMaps()[0].find(22)->second;
    tonic.evaluateAgainst({first.soprano, first.alto, first.tenor, first.bassOptions[0]}, cMajor, 13, 34);
    // Repeating that placement exactly is a fault, like the all-four-stay case above, so its first
    // bass option turns unusable.
    EXPECT_EQ(tonic.arrangementMaps()[0].find(22)->second.usable[0], 0);
}

TEST(EvaluateTest, NoReachableArrangementLeavesNoMotion)
{
    TChord tonic = TChord::tonicThreeChord();
    const TKey key(0, false);
    tonic.buildArrangements(key, 13, 34);
    // Nothing can follow UNREACHABLE, so evaluation clears all six flags that building had left at
    // 1.
    tonic.evaluateAgainst(UNREACHABLE, key, 13, 34);
    EXPECT_FALSE(tonic.hasMotion());
    EXPECT_EQ(tonic.motionFlags(), (std::array<std::uint8_t, 6>{}));
}

TEST(ChooseVoicingTest, NearestUsableSopranoAndTheLowerOneOnATie)
{
    // The subdominant of C major has sopranos on 23, 25 and 27; with 25 out of reach, target 25 takes 23.
    const TKey cMajor(0, false);
    TChord subdominant = TChord::subdominantThreeChord();
    subdominant.buildArrangements(cMajor, 13, 34);
    // Only sopranos 24 to 26 are evaluated, so 25 becomes unusable while 23 and 27 keep the marks
    // building gave them.
    subdominant.evaluateAgainst(UNREACHABLE, cMajor, 24, 26);
    // 25 lies 2 from both 23 and 27; the tie goes to the lower.
    subdominant.chooseVoicing(25);
    EXPECT_EQ(subdominant.soprano(), 23);
    subdominant.chooseVoicing(27);
    EXPECT_EQ(subdominant.soprano(), 27);
}

TEST(ChooseVoicingTest, KeepsTheVoicingWhenNothingIsUsable)
{
    const TKey cMajor(0, false);
    TChord fresh = TChord::tonicThreeChord();
    fresh.chooseVoicing(25);
    EXPECT_FALSE(fresh.hasVoicing());

    TChord tonic = TChord::tonicThreeChord();
    tonic.setVoicing(22, 20, 17, 13);
    tonic.buildArrangements(cMajor, 13, 34);
    tonic.evaluateAgainst(UNREACHABLE, cMajor, 13, 34);
    tonic.chooseVoicing(25);
    // Every arrangement is unusable, so the voicing set by hand survives chooseVoicing.
    EXPECT_TRUE(tonic.sameVoicing(22, 20, 17, 13));
}

TEST(ChooseVoicingTest, BassStaysNearTheTenorAndMovesAgainstTheLastBassMotion)
{
    // Soprano 27 in close position: alto 24, tenor 22, basses 20, 13 and 6; 6 lies more than 14 below the tenor.
    const TKey cMajor(0, false);
    struct Case {
        int referenceBass;
        bool rose;
        int bass;
    };
    const Case cases[] = {
        {-1, false, 13},  // no reference: the lowest of those near the tenor
        {15, false, 20},  // the bass fell last time, so it rises above 15
        {15, true, 13},   // it rose, so it goes to 15 or below
        {25, false, 13},  // nothing above 25: the hint is ignored
    };
    for (const Case& c : cases) {
        TChord tonic = TChord::tonicThreeChord();
        tonic.buildArrangements(cMajor, 27, 27);
        // -1 stands for no reference bass; the flag tells the direction of the last bass move.
        tonic.setBassHint(c.referenceBass, c.rose);
        tonic.chooseVoicing(27);
        EXPECT_EQ(tonic.voicing(), (TVoicing{27, 24, 22, c.bass})) << c.referenceBass << " " << c.rose;
    }
}
