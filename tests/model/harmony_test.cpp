/*
 * Tests harmony selection: ordering candidates, the harmonic step that filters and prepares them
 * after a voiced or unvoiced previous chord, and harmoniseMotive, which fills a motive's chords
 * according to its link to the previous motive. harmoniseMotive draws from the shared rng, so
 * tests seed it and use peekNext to see whether a call drew anything. A table of the chords
 * composed for the default period with seed 1 anchors the later checks, each motive starting on
 * the previous motive's last chord in the same voicing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/composition.h"
#include "model/harmony.h"
#include "model/key.h"
#include "model/motives.h"
#include "model/random.h"

namespace {

const TKey G_MINOR(-2, true);
const TMeasure TWO_FOUR(2, 120);

std::vector<std::string> kindNamesOf(const TChordList& chords)
{
    std::vector<std::string> result;
    for (const TChord& chord : chords)
        result.push_back(chord.name());
    return result;
}

// Works on a copy, so the argument keeps its own voicing.
TChord voiced(TChord chord, const TVoicing& v)
{
    chord.setVoicing(v[0], v[1], v[2], v[3]);
    return chord;
}

// A motive of the default period whose last chord is `last`.
TMotive endingOn(const TChord& last)
{
    // Anacrusis 60; the given chord is copied to times 0 and 240, so it is both the first and the
    // last chord.
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    TChord first = last;
    first.setTime(0);
    TChord second = last;
    second.setTime(240);
    motive.setChords({first, second});
    return motive;
}

// The value the generator gives next, without disturbing the sequence.
int peekNext(std::uint32_t seed)
{
    rng::seed(seed);
    const int value = rng::next();
    rng::seed(seed);
    return value;
}

}  // namespace

// With 0 the order follows the catalogue except that LOWM_THREE_CHORD moves to just before
// LOWM_FOUR_CHORD; with 16 in G minor the dominant-function kinds come first and the
// tonic-function kinds, minus LOWM_THREE_CHORD, follow.
TEST(HarmonicStepTest, MainListSortsByOrderThenTonicListFollows)
{
    const TChordList catalogue = buildChordCatalogue();
    EXPECT_EQ(kindNamesOf(harmony::orderedCandidates(catalogue, 0, TKey(0, false))),
              (std::vector<std::string>{"TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD", "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD",
                                        "TOPM_FOUR_CHORD", "SUBDOMINANT_THREE_CHORD", "SUBDOMINANT_SIXTH_CHORD",
                                        "SUBDOMINANT_FOUR_CHORD", "LOWINTRO_THREE_CHORD", "LOWINTRO_SIXTH_CHORD",
                                        "LOWINTRO_FOUR_CHORD", "K_SIXTH_FOURTH_CHORD", "LOWM_THREE_CHORD",
                                        "LOWM_FOUR_CHORD", "DOMINANT_THREE_CHORD", "LOWM_SIXTH_CHORD",
                                        "DOMINANT_SIXTH_CHORD", "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD",
                                        "TOPINTRO_SIXTH_CHORD", "TOPINTRO_FOUR_CHORD"}));
    EXPECT_EQ(kindNamesOf(harmony::orderedCandidates(catalogue, 16, G_MINOR)),
              (std::vector<std::string>{"DOMINANT_SIXTH_CHORD", "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD",
                                        "TOPINTRO_SIXTH_CHORD", "TOPINTRO_FOUR_CHORD", "TONIC_THREE_CHORD",
                                        "TONIC_SIXTH_CHORD", "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD"}));
}

TEST(HarmonicStepTest, AfterADominantKeepsReachableChordsWithTheirBassHint)
{
    const TChordList catalogue = buildChordCatalogue();
    const TChord dominant = voiced(TChord::dominantThreeChord(), {25, 23, 21, 7});
    const TChord before = voiced(TChord::tonicThreeChord(), {24, 21, 19, 3});
    // The chord before the dominant supplies the bass hint: the reference bass is the dominant's
    // 7, and the bass rose since it came from 3.
    const TChordList candidates = harmony::harmonicStep(catalogue, G_MINOR, &dominant, &before);
    ASSERT_FALSE(candidates.empty());
    const auto all = kindNamesOf(harmony::orderedCandidates(catalogue, 15, G_MINOR));
    auto next = all.begin();
    // Every kept candidate must have a reachable motion and appear in the order of the full list
    // for 15.
    for (const TChord& candidate : candidates) {
        EXPECT_TRUE(candidate.hasMotion()) << candidate.name();
        EXPECT_EQ(candidate.bassHint().referenceBass, 7);
        EXPECT_EQ(candidate.bassHint().previousBassRose, 1);  // 7 lies above 3
        // Kept in list order, and every arrangement lies within a seventh of the soprano 25.
        next = std::find(next, all.end(), candidate.name());
        EXPECT_NE(next, all.end()) << candidate.name();
        for (const auto& map : candidate.arrangementMaps())
            for (const auto& [s, a] : map)
                EXPECT_TRUE(s >= 18 && s <= 32) << s;
    }
    // The repeated dominant in the same position is no move at all, but others are reachable.
    EXPECT_EQ(candidates.front().name(), "DOMINANT_THREE_CHORD");
}

TEST(HarmonicStepTest, PreviousChordWithoutVoicingLimitsOnlyTheFunction)
{
    // A chord read from a document may carry no voicing: it cannot rule out a voice leading, but the succession
    // of functions still holds.
    const TChordList catalogue = buildChordCatalogue();
    const TChord unvoiced = TChord::dominantThreeChord();
    const TChordList candidates = harmony::harmonicStep(catalogue, G_MINOR, &unvoiced);
    // Without a voicing nothing is filtered out, and the soprano target falls back to
    // DEFAULT_SOPRANO.
    EXPECT_EQ(kindNamesOf(candidates), kindNamesOf(harmony::orderedCandidates(catalogue, 15, G_MINOR)));
    EXPECT_EQ(harmony::sopranoTarget(&unvoiced), harmony::DEFAULT_SOPRANO);
}

// The chords of the default period composed with seed 1, motive after motive (see tests/data/examples).
struct TReferenceChord {
    const char* kind;
    TVoicing voicing;
};
// Each row's first chord equals the previous row's second in kind and voicing, the chaining the
// tests below check.
const TReferenceChord COMPOSED_DEFAULT[8][2] = {
    {{"DOMINANT_THREE_CHORD", {25, 23, 21, 7}}, {"TONIC_THREE_CHORD", {24, 21, 19, 10}}},
    {{"TONIC_THREE_CHORD", {24, 21, 19, 10}}, {"TONIC_SIXTH_CHORD", {24, 24, 21, 12}}},
    {{"TONIC_SIXTH_CHORD", {24, 24, 21, 12}}, {"SUBDOMINANT_THREE_CHORD", {24, 22, 20, 13}}},
    {{"SUBDOMINANT_THREE_CHORD", {24, 22, 20, 13}}, {"DOMINANT_SIXTH_CHORD", {28, 21, 18, 9}}},
    {{"DOMINANT_SIXTH_CHORD", {28, 21, 18, 9}}, {"TOPM_FOUR_CHORD", {28, 24, 19, 15}}},
    {{"TOPM_FOUR_CHORD", {28, 24, 19, 15}}, {"TOPM_THREE_CHORD", {29, 26, 24, 15}}},
    {{"TOPM_THREE_CHORD", {29, 26, 24, 15}}, {"LOWINTRO_FOUR_CHORD", {29, 27, 24, 11}}},
    {{"LOWINTRO_FOUR_CHORD", {29, 27, 24, 11}}, {"TOPM_THREE_CHORD", {29, 26, 24, 15}}},
};

// With an anacrusis the opening motive gets a dominant then a tonic, each 240 long at times 0 and
// 240; without one it gets the tonic alone, and neither draws a random value.
TEST(HarmoniseTest, OpeningMotiveAimsAtDominantThenTonicWithoutDrawing)
{
    const TChordList catalogue = buildChordCatalogue();
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    motive.setChords({TChord::topintroFourChord()});  // replaced
    const int expectedNext = peekNext(1);
    harmoniseMotive(motive, nullptr, LINK_FIRST_WITH_ANACRUSIS, catalogue);
    EXPECT_EQ(rng::next(), expectedNext);

    ASSERT_EQ(motive.chords().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TChord& chord = motive.chords()[i];
        EXPECT_EQ(chord.name(), COMPOSED_DEFAULT[0][i].kind);
        EXPECT_EQ(chord.voicing(), COMPOSED_DEFAULT[0][i].voicing);
        EXPECT_EQ(chord.time(), 240 * i);
        EXPECT_EQ(chord.duration(), 240);
    }

    TMotive plain(G_MINOR, TWO_FOUR, 0);
    // Reseeds to 1 so the next check compares against the same first value.
    peekNext(1);
    harmoniseMotive(plain, nullptr, LINK_FIRST, catalogue);
    EXPECT_EQ(rng::next(), expectedNext);
    ASSERT_EQ(plain.chords().size(), 1u);
    EXPECT_EQ(plain.chords()[0].name(), "TONIC_THREE_CHORD");
}

TEST(HarmoniseTest, LaterMotivesOfTheReferenceFollowTheirPredecessors)
{
    // Which candidate each motive drew depends on the melody's draws in between; given the kind it drew, the
    // copied anacrusis chord and the voicing are fixed.
    const TChordList catalogue = buildChordCatalogue();
    for (int m = 1; m < 8; ++m) {
        // Rebuilt from the previous row; its voicing matching this row's first confirms the
        // table's chaining.
        const TChord q = voiced(*TChord::fromName(COMPOSED_DEFAULT[m - 1][1].kind), COMPOSED_DEFAULT[m - 1][1].voicing);
        EXPECT_EQ(q.voicing(), COMPOSED_DEFAULT[m][0].voicing) << "motive " << m;
        const TMotive previous = endingOn(q);
        // Motive 4 opens a new sentence after an anacrusis; every other motive continues its
        // sentence.
        const int link = m == 4 ? LINK_NEW_SENTENCE_WITH_ANACRUSIS : LINK_SAME_SENTENCE;

        // Draw the index of the reference kind: find a seed whose first value picks it.
        TMotive probe(G_MINOR, TWO_FOUR, 60);
        bool found = false;
        // Tries seeds until the drawn second chord is the reference kind; each try replaces
        // probe's chords.
        for (std::uint32_t seed = 1; seed < 200 && !found; ++seed) {
            rng::seed(seed);
            harmoniseMotive(probe, &previous, link, catalogue);
            ASSERT_EQ(probe.chords().size(), 2u) << "motive " << m;
            found = probe.chords()[1].name() == COMPOSED_DEFAULT[m][1].kind;
        }
        ASSERT_TRUE(found) << "motive " << m << " never drew " << COMPOSED_DEFAULT[m][1].kind;
        // The first chord copies the previous last chord at time 0; the drawn chord sits at 240.
        EXPECT_EQ(probe.chords()[0].name(), COMPOSED_DEFAULT[m - 1][1].kind);
        EXPECT_EQ(probe.chords()[0].voicing(), COMPOSED_DEFAULT[m][0].voicing) << "motive " << m;
        EXPECT_EQ(probe.chords()[0].time(), 0);
        EXPECT_EQ(probe.chords()[1].voicing(), COMPOSED_DEFAULT[m][1].voicing) << "motive " << m;
        EXPECT_EQ(probe.chords()[1].time(), 240);
    }
}

TEST(HarmoniseTest, WithinASentenceTheDrawPicksFromTheHarmonicStep)
{
    const TChordList catalogue = buildChordCatalogue();
    const TChord q = voiced(TChord::subdominantThreeChord(), {24, 22, 20, 13});
    const TMotive previous = endingOn(q);
    const TChordList candidates = harmony::harmonicStep(catalogue, G_MINOR, &q);
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        // The drawn chord must be the harmonicStep candidate at the first value modulo the list
        // size, for example index 2 of 5 when the value is 7.
        const int draw = peekNext(seed) % static_cast<int>(candidates.size());
        TMotive motive(G_MINOR, TWO_FOUR, 0);
        harmoniseMotive(motive, &previous, LINK_SAME_SENTENCE, catalogue);
        ASSERT_EQ(motive.chords().size(), 1u);
        EXPECT_EQ(motive.chords()[0].name(), candidates[static_cast<std::size_t>(draw)].name()) << seed;
        EXPECT_EQ(voiceLeadingFault(q.voicing(), motive.chords()[0].voicing(), G_MINOR), 0);
    }
}

TEST(HarmoniseTest, NewSentenceStartsAfreshButLeadsOnFromTheRepeatedChord)
{
    // Any function may open the sentence, yet the chord after the repeated one never breaks a voice-leading rule.
    const TChordList catalogue = buildChordCatalogue();
    bool wentBack = false;
    for (const TChord& kind : catalogue) {
        // Kinds that allowedIn rejects for G minor are skipped; each other kind is voiced toward
        // soprano 25 and becomes the repeated chord.
        if (!kind.allowedIn(G_MINOR))
            continue;
        TChord q = kind;
        q.buildArrangements(G_MINOR, 13, 34);
        q.chooseVoicing(25);
        const TMotive previous = endingOn(q);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            rng::seed(seed);
            TMotive motive(G_MINOR, TWO_FOUR, 60);
            harmoniseMotive(motive, &previous, LINK_NEW_SENTENCE_WITH_ANACRUSIS, catalogue);
            // A seed that leaves fewer than two chords gives nothing to check.
            if (motive.chords().size() < 2)
                continue;
            const TChord& next = motive.chords()[1];
            EXPECT_EQ(voiceLeadingFault(q.voicing(), next.voicing(), G_MINOR), 0) << q.name() << " -> " << next.name();
            // Records whether any new sentence reached a lower-order, non-tonic function.
            wentBack = wentBack || (next.order() < q.order() && !next.tonicFunction());
        }
    }
    EXPECT_TRUE(wentBack) << "threshold 0 should allow an earlier non-tonic function";
}

TEST(HarmoniseTest, NothingCanFollowKeepsThePlacedChordsAndDrawsNothing)
{
    const TChordList catalogue = buildChordCatalogue();
    // A voicing with no reachable successor.
    const TChord stuck = voiced(TChord::dominantThreeChord(), {41, 41, 41, 41});
    const TMotive previous = endingOn(stuck);
    const int expectedNext = peekNext(7);

    TMotive withAnacrusis(G_MINOR, TWO_FOUR, 60);
    harmoniseMotive(withAnacrusis, &previous, LINK_SAME_SENTENCE, catalogue);
    ASSERT_EQ(withAnacrusis.chords().size(), 1u);
    EXPECT_TRUE(withAnacrusis.chords()[0].sameVoicing(41, 41, 41, 41));
    // With an anacrusis only the copied chord stays, in its stuck voicing, and the harmony counts
    // as incomplete.
    EXPECT_FALSE(withAnacrusis.isHarmonyComplete());

    TMotive plain(G_MINOR, TWO_FOUR, 0);
    plain.setChords({TChord::tonicThreeChord()});
    harmoniseMotive(plain, &previous, LINK_SAME_SENTENCE, catalogue);
    EXPECT_TRUE(plain.chords().empty());
    // Still the value peeked for seed 7, so neither call drew from the generator.
    EXPECT_EQ(rng::next(), expectedNext);
}

TEST(HarmoniseTest, WithoutPredecessorEveryChordIsDrawn)
{
    const TChordList catalogue = buildChordCatalogue();
    rng::seed(5);
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    harmoniseMotive(motive, nullptr, LINK_NONE, catalogue);
    ASSERT_EQ(motive.chords().size(), 2u);
    // With LINK_NONE both chords are drawn; the second must follow the first without fault and
    // either keep or raise the order, or be a tonic function.
    EXPECT_EQ(voiceLeadingFault(motive.chords()[0].voicing(), motive.chords()[1].voicing(), G_MINOR), 0);
    EXPECT_TRUE(motive.chords()[1].order() >= motive.chords()[0].order() || motive.chords()[1].tonicFunction());
}
