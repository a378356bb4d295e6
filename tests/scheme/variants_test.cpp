/*
 * Tests TScheme::collectVariants, which fills a variant_set with the pitches and durations that
 * may come next in a C major 4/4 measure of 480 ticks over a given chord. The pitch scheme, a list
 * of turns, decides which pitches are offered and with which turn index; when no turn applies, the
 * chord tones in range come back with index -1. The rhythm scheme decides the durations and cuts
 * them to the time left in the measure. In-order schemes keep cursors that the tests set up front,
 * and the rhythm cursor is checked to stay where it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "scheme/scheme.h"

// C major, 4/4, over the tonic (chord tones 13, 15, 17, 20, 22, 24, 27, 29, 31, 34 in the melody range).
namespace {

const TKey C_MAJOR(0, false);
const TMeasure FOUR_FOUR(4, 120);

// Sets the chord-tone mark that the turn collectors see on previous notes.
TNote note(int time, int pitch, int duration, bool chord)
{
    TNote n(time, pitch, duration);
    n.setChordingNote(chord);
    return n;
}

// (pitch, chordTone, turnIndex), sorted by pitch.
using Offer = std::tuple<int, bool, int>;

// Sorted so comparisons do not depend on the set's own iteration order.
std::vector<Offer> offers(const variant_set& variants)
{
    std::vector<Offer> result;
    for (const TScVariant& v : variants)
        result.emplace_back(v.pitch, v.chordTone, v.turnIndex);
    std::sort(result.begin(), result.end());
    return result;
}

// Both flags before firstNote stay false here; tests that need them call collectVariants directly.
variant_set collect(TScheme& scheme, const TNoteList& notes, int time, bool firstNote = false,
                    const TChord& chord = TChord::tonicThreeChord(), const TKey& key = C_MAJOR)
{
    variant_set variants;
    scheme.collectVariants(notes, chord, false, false, firstNote, variants, FOUR_FOUR, key, time, 480);
    return variants;
}

}  // namespace

TEST(CollectVariantsTest, AnInOrderRestIsTheOnlyOffer)
{
    TScheme scheme;
    // In order, with a 90-tick rest first; a new scheme starts at that rest.
    scheme.setRhythmScheme({-90, 120}, true);
    variant_set variants = collect(scheme, {}, 0);
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_EQ(variants.begin()->pitch, 24);
    EXPECT_EQ(variants.begin()->durations, (dur_vector{-90}));
    EXPECT_EQ(variants.begin()->durationIndex, 0);

    // Longer than what is left: cut, and no longer at a scheme position.
    variants = collect(scheme, {}, 420);
    ASSERT_EQ(variants.size(), 1u);
    EXPECT_EQ(variants.begin()->durations, (dur_vector{-60}));
    EXPECT_EQ(variants.begin()->durationIndex, -1);

    // Looking ahead from the last position wraps round to the rest.
    scheme.setRhythmCursor(1);
    // The second flag is set: from cursor 1, the last position, the next position wraps to 0, the
    // rest.
    scheme.collectVariants({}, TChord::tonicThreeChord(), false, true, false, variants, FOUR_FOUR, C_MAJOR, 0, 480);
    EXPECT_EQ(variants.size(), 1u);
    EXPECT_EQ(variants.begin()->pitch, 24);
    EXPECT_EQ(scheme.rhythmCursor(), 1);  // read, never moved
}

TEST(CollectVariantsTest, AnEmptyPitchSchemeOffersTheWholeRange)
{
    TScheme scheme;
    scheme.setPitchScheme({}, true);
    const variant_set variants = collect(scheme, {note(0, 22, 120, true)}, 120);
    // 13 through 34 inclusive is 22 pitches, each marked by whether the tonic holds it.
    ASSERT_EQ(variants.size(), 22u);
    for (const TScVariant& v : variants) {
        EXPECT_GE(v.pitch, 13);
        EXPECT_LE(v.pitch, 34);
        EXPECT_EQ(v.chordTone, TChord::tonicThreeChord().isChordTone(v.pitch, C_MAJOR)) << v.pitch;
        EXPECT_EQ(v.turnIndex, -1);
    }
}

TEST(CollectVariantsTest, FallsBackToTheChordTonesInRange)
{
    TScheme scheme;
    // The ten tonic chord tones in range, the fallback, each with index -1.
    const std::vector<Offer> chordTones = {{13, true, -1}, {15, true, -1}, {17, true, -1}, {20, true, -1},
                                           {22, true, -1}, {24, true, -1}, {27, true, -1}, {29, true, -1},
                                           {31, true, -1}, {34, true, -1}};
    // The first note skips the turns.
    EXPECT_EQ(offers(collect(scheme, {}, 0, true)), chordTones);
    // A neighbour after a chord tone that ends on the bar line has nothing to offer.
    scheme.setPitchScheme({TURN_NEIGHBOUR}, true);
    EXPECT_EQ(offers(collect(scheme, {note(0, 22, 480, true)}, 120)), chordTones);
    // Previous notes come from the measure of the new note only.
    scheme.setPitchScheme({TURN_REPEAT}, true);
    // The note at 360 lies in the measure before 480, so no previous note is seen and the repeat
    // turn has nothing.
    EXPECT_EQ(offers(collect(scheme, {note(360, 22, 120, true)}, 480)), chordTones);
}

TEST(CollectVariantsTest, CollectorsReadThePreviousNotes)
{
    struct Case {
        const char* name;
        TURN_ROUND turn;
        TNoteList notes;
        std::vector<Offer> offers;
    };
    const Case cases[] = {
        {"repeat", TURN_REPEAT, {note(0, 22, 120, true)}, {{22, true, 0}}},
        {"next chord tone", TURN_NEXT_CHORD_TONE, {note(0, 22, 120, true)}, {{20, true, 0}, {24, true, 0}}},
        {"third chord tone", TURN_THIRD_CHORD_TONE, {note(0, 22, 120, true)}, {{15, true, 0}, {29, true, 0}}},
        {"neighbour step off", TURN_NEIGHBOUR, {note(0, 22, 120, true)}, {{21, false, -1}, {23, false, -1}}},
        {"neighbour back", TURN_NEIGHBOUR, {note(0, 22, 60, true), note(60, 23, 60, false)}, {{22, true, 0}}},
        {"passing on to a chord tone", TURN_PASSING, {note(0, 20, 60, true), note(60, 21, 60, false)},
         {{22, true, 0}}},
        {"passing on to a non-chord tone", TURN_PASSING,
         {note(0, 17, 60, true), note(60, 18, 60, false)}, {{19, false, -1}}},
        {"changing, other side", TURN_CHANGING, {note(0, 22, 60, true), note(60, 23, 60, false)}, {{21, false, -1}}},
        {"changing, resolution", TURN_CHANGING,
         {note(0, 22, 60, true), note(60, 23, 60, false), note(120, 21, 60, false)}, {{22, true, 0}}},
        {"leap to non-chord", TURN_LEAP_TO_NONCHORD, {note(0, 22, 120, true)}, {{19, false, -1}, {25, false, -1}}},
        {"leap resolution", TURN_LEAP_TO_NONCHORD, {note(0, 22, 60, true), note(60, 25, 60, false)}, {{24, true, 0}}},
        {"step then leap", TURN_STEP_THEN_LEAP, {note(0, 22, 60, true), note(60, 23, 60, false)},
         {{20, true, 0}, {27, true, 0}}},
    };
    for (const Case& c : cases) {
        TScheme scheme;
        scheme.setPitchScheme({c.turn}, true);
        const TNote& last = c.notes.back();
        // Each case asks at the tick right after its last note. Passing from 20 through 21 offers
        // 22, a chord tone, with index 0, while from 17 through 18 it offers 19, not a chord tone,
        // with index -1. In this table index 0 goes with every chord-tone offer and -1 with every
        // other.
        EXPECT_EQ(offers(collect(scheme, c.notes, last.time() + last.duration())), c.offers) << c.name;
    }
}

TEST(CollectVariantsTest, FreeSchemeAsksEveryTurnAndKeepsTheFirstOfAPitch)
{
    TScheme scheme;
    // Three free turns: the repeat at index 0 gives 22, and both next-chord-tone turns give 20 and
    // 24, which keep index 1, the first turn that produced them.
    scheme.setPitchScheme({TURN_REPEAT, TURN_NEXT_CHORD_TONE, TURN_NEXT_CHORD_TONE}, false);
    EXPECT_EQ(offers(collect(scheme, {note(0, 22, 120, true)}, 120)),
              (std::vector<Offer>{{20, true, 1}, {22, true, 0}, {24, true, 1}}));

    // In order only the turn at the cursor (or the next one) is asked.
    scheme.setPitchScheme({TURN_REPEAT, TURN_NEXT_CHORD_TONE}, true);
    // At cursor 1 only the next-chord-tone turn answers, so the repeat's 22 is missing.
    scheme.setPitchCursor(1);
    EXPECT_EQ(offers(collect(scheme, {note(0, 22, 120, true)}, 120)),
              (std::vector<Offer>{{20, true, 1}, {24, true, 1}}));
    variant_set variants;
    // With the first flag set the turn after the cursor is asked; from 1 it wraps to 0, the
    // repeat.
    scheme.collectVariants({note(0, 22, 120, true)}, TChord::tonicThreeChord(), true, false, false, variants, FOUR_FOUR,
                           C_MAJOR, 120, 480);
    EXPECT_EQ(offers(variants), (std::vector<Offer>{{22, true, 0}}));
}

TEST(CollectVariantsTest, OffersDurationsThatFit)
{
    struct Case {
        dur_vector row;
        bool inOrder;
        int time;
        dur_vector offered;
        int index;
    };
    // At 390 only 90 ticks are left, so 120 is dropped. At 420 no in-order duration fits the 60
    // left, so the time left is offered with index -1. An empty row at 360 offers 30, 60, 90 and
    // 120, all of which fit.
    const Case cases[] = {
        {{30, 60, 90, 120}, false, 390, {30, 60, 90}, 0},
        {{-240, 60}, false, 420, {-240, 60}, 0},  // rests are always kept
        {{120, 60}, true, 420, {60}, -1},         // nothing fits: the time left
        {{60, 120}, true, 0, {60}, 0},
        {{}, false, 360, {30, 60, 90, 120}, -1},
    };
    for (const Case& c : cases) {
        TScheme scheme;
        scheme.setRhythmScheme(c.row, c.inOrder);
        // In-order rows start at position 0.
        if (c.inOrder)
            scheme.setRhythmCursor(0);
        const variant_set variants = collect(scheme, {}, c.time, true);
        ASSERT_FALSE(variants.empty());
        for (const TScVariant& v : variants) {
            EXPECT_EQ(v.durations, c.offered) << c.time;
            EXPECT_EQ(v.durationIndex, c.index) << c.time;
        }
    }
}

TEST(CollectVariantsTest, MarksTheRaisedLeadingTone)
{
    TScheme scheme;
    // An empty free pitch scheme offers the whole range, so the raised leading tone is among the
    // candidates.
    scheme.setPitchScheme({}, false);
    const TKey aMinor(0, true);
    const variant_set variants = collect(scheme, {}, 0, false, TChord::dominantThreeChord(), aMinor);
    for (const TScVariant& v : variants)
        EXPECT_EQ(v.leadingTone, aMinor.isRaisedLeadingTone(v.pitch)) << v.pitch;
    // Makes sure the loop above did not pass only because no variant was marked.
    EXPECT_TRUE(std::any_of(variants.begin(), variants.end(), [](const TScVariant& v) { return v.leadingTone; }));
}
