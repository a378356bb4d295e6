/*
 * Tests the development ways that turn one motive into three variant slots. Exact sequences and
 * repeats shift every pitch or leave the slot empty. New rhythms, pieces, variations and the other
 * effects rework durations or pitches. The relative ways first analyse the motive into durations,
 * turns and start pitches, then rebuild it over each slot's own chords. The way names must
 * round-trip through their keys. The random ways are seeded before each run so that a failing seed
 * can be replayed. Most cases share a g minor 2/4 motive with an anacrusis of 60 (180..420), and
 * partLengths checks that every note stays inside its measure part.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "model/random.h"
#include "scheme/development.h"
#include "scheme/scheme.h"

namespace {

const TKey G_MINOR(-2, true);
const TMeasure TWO_FOUR(2, 120);

// Takes the chord by value, so the caller's chord is left as it was; the four voices are given
// from soprano down to bass.
TChord voiced(TChord chord, int time, int soprano, int alto, int tenor, int bass)
{
    chord.setTime(time);
    chord.setVoicing(soprano, alto, tenor, bass);
    return chord;
}

// A 2/4 motive in g minor with an eighth of anacrusis over the tonic and the subdominant.
TMotive sourceMotive(const TNoteList& notes)
{
    // An anacrusis of 60 makes the motive run from 180 to 420. The chord at 0 covers the anacrusis
    // and the chord at 240 covers the full measure.
    TMotive motive(G_MINOR, TWO_FOUR, 60);
    motive.setChords({voiced(TChord::tonicThreeChord(), 0, 24, 21, 19, 10),
                      voiced(TChord::subdominantThreeChord(), 240, 24, 22, 20, 13)});
    motive.setNotes(notes);
    return motive;
}

TNoteList richNotes()
{
    // The five notes follow each other without gaps from 180 to 420; this last one ends exactly at
    // the motive's end. It is marked non-chording, so expectFinishedSimply shows whether a way
    // resets that flag.
    TNote last(390, 22, 30);
    last.setChordingNote(false);
    return {TNote(180, 21, 60), TNote(240, 22, 60), TNote(300, 24, 30), TNote(330, 23, 60), last};
}

// Checks that the notes of each measure part stay inside it without overlapping; returns where each part's last
// note ends, counted from the part's start.
std::vector<int> partLengths(const TMotive& motive)
{
    std::vector<int> lengths;
    // For this motive the parts are 180..240 and 240..420.
    for (const TMeasurePart& part : measureParts(motive.zatakt(), motive.measure().length())) {
        // Starting from the part's start lets the first note begin anywhere in the part. Each
        // later note must then start at or after the end of the one before it.
        int end = part.start;
        for (const TNote& note : motive.notes()) {
            // A note belongs to the part in which it starts; if it runs past the part's end, the
            // EXPECT_LE below catches it.
            if (note.time() >= part.start && note.time() < part.end) {
                EXPECT_GE(note.time(), end) << "notes overlap";
                end = note.endTime();
            }
        }
        EXPECT_LE(end, part.end) << "a note leaves its part";
        // The length runs from the part's start to the last note's end, so rests inside the part
        // count as well.
        lengths.push_back(end - part.start);
    }
    return lengths;
}

// Each note must be a chord note again and carry the key's sign for its pitch, as a slot made by
// plain shifting or reordering should.
void expectFinishedSimply(const TMotive& motive)
{
    for (const TNote& note : motive.notes()) {
        EXPECT_TRUE(note.chordingNote());
        EXPECT_EQ(note.sign(), motive.key().signOf(note.pitch())) << note.debugText();
    }
}

TEST(DevelopmentTest, SequenceAndRepeatSlotsAreExactShiftsOrEmpty)
{
    // The highest note stands at 33: one step up still fits, two and three do not.
    TNoteList notes = richNotes();
    // notes[2] is the note at 300; raising it makes it the motive's highest pitch.
    notes[2].setPitch(33);
    const TMotive source = sourceMotive(notes);
    struct Case {
        std::function<TVariantSlots(const TMotive&)> way;
        std::array<int, 3> shifts;
        std::array<bool, 3> filled;
    };
    // Sequences move by steps 1..3 up or down. Repeat's slot 0 is unchanged and its other two
    // slots move by 7 down and 7 up; only the upward shift of 7 takes 33 out of range.
    const std::vector<Case> cases = {
        {sequenceUpVariants, {1, 2, 3}, {true, false, false}},
        {sequenceDownVariants, {-1, -2, -3}, {true, true, true}},
        {repeatVariants, {0, -7, 7}, {true, true, false}},
    };
    for (const Case& c : cases) {
        const TVariantSlots slots = c.way(source);
        for (std::size_t i = 0; i < 3; ++i) {
            const TMotive& slot = slots[i];
            if (!c.filled[i]) {
                EXPECT_TRUE(slot.isEmpty()) << "shift " << c.shifts[i];
                continue;
            }
            ASSERT_EQ(slot.notes().size(), source.notes().size());
            ASSERT_EQ(slot.chords().size(), source.chords().size());
            // A shifted slot keeps the source's chords and voicings; only the note pitches move.
            for (std::size_t k = 0; k < slot.chords().size(); ++k)
                EXPECT_EQ(slot.chords()[k].voicing(), source.chords()[k].voicing());
            for (std::size_t n = 0; n < slot.notes().size(); ++n) {
                EXPECT_EQ(slot.notes()[n].pitch(), source.notes()[n].pitch() + c.shifts[i]);
                EXPECT_EQ(slot.notes()[n].time(), source.notes()[n].time());
                EXPECT_EQ(slot.notes()[n].duration(), source.notes()[n].duration());
            }
            expectFinishedSimply(slot);
        }
    }
}

TEST(DevelopmentTest, NewRhythmKeepsNotesPitchesAndParts)
{
    const TMotive source = sourceMotive(richNotes());
    // Both kinds of new rhythm are run over 60 seeds each.
    for (int kind : {0, 1}) {
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            rng::seed(seed);
            TMotive motive = source;
            newRhythm(motive, kind);
            ASSERT_EQ(motive.notes().size(), source.notes().size());
            for (std::size_t n = 0; n < source.notes().size(); ++n)
                EXPECT_EQ(motive.notes()[n].pitch(), source.notes()[n].pitch());
            // Every note stays in its part: 60 ticks of anacrusis, then 180.
            const std::vector<int> ends = partLengths(motive);
            // Exactly one note starts before 240, so no note moved between the anacrusis and the
            // measure.
            EXPECT_EQ(std::count_if(motive.notes().begin(), motive.notes().end(),
                                    [](const TNote& n) { return n.time() < 240; }),
                      1);
            EXPECT_LE(ends[0], 60);
            EXPECT_LE(ends[1], 180);
        }
    }
}

TEST(DevelopmentTest, NewRhythmInAnOddMetreMakesNoEmptyNotes)
{
    // 3/8 with 45 ticks of anacrusis: pieces of 15 ticks cannot be re-divided into sixteenths.
    TMotive source(G_MINOR, TMeasure(3, 60), 45);
    source.setChords({voiced(TChord::tonicThreeChord(), 0, 24, 21, 19, 10),
                      voiced(TChord::dominantThreeChord(), 180, 25, 23, 21, 7)});
    // The first note fills the whole anacrusis with 15 ticks, the piece that cannot be divided
    // further.
    source.setNotes({TNote(135, 21, 15), TNote(150, 22, 30), TNote(180, 23, 30), TNote(210, 24, 60)});
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        rng::seed(seed);
        TMotive motive = source;
        newRhythm(motive, 1);
        ASSERT_EQ(motive.notes().size(), 4u);
        for (const TNote& note : motive.notes())
            EXPECT_GT(note.duration(), 0);
        // The return value is not needed; the call is made for the part checks it runs.
        partLengths(motive);
    }
}

TEST(DevelopmentTest, PieceDeletesNotesAndKeepsTimes)
{
    const TMotive source = sourceMotive(richNotes());
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        rng::seed(seed);
        TNoteList notes = source.notes();
        // Each remaining note must equal a source note, so piece removes notes but never moves or
        // reshapes the ones it keeps.
        pieceOf(notes);
        EXPECT_LT(notes.size(), source.notes().size());
        EXPECT_GE(notes.size(), 1u);
        for (const TNote& note : notes)
            EXPECT_NE(std::find(source.notes().begin(), source.notes().end(), note), source.notes().end());
    }
    // Two notes always become one, since at least one must be removed and at least one kept.
    TNoteList two = {TNote(180, 21, 60), TNote(240, 22, 180)};
    pieceOf(two);
    EXPECT_EQ(two.size(), 1u);

    // A single note cannot be cut down further, so all three slots stay empty.
    const TVariantSlots none = pieceVariants(sourceMotive({TNote(180, 21, 60)}));
    for (const TMotive& slot : none)
        EXPECT_TRUE(slot.isEmpty());
}

TEST(DevelopmentTest, DistinctWaysGiveThreeDifferentVariants)
{
    TScheme scheme;
    const TMotive source = sourceMotive(richNotes());
    // Each way is wrapped in a lambda so that it runs only after the seed has been set.
    const std::vector<std::pair<const char*, std::function<TVariantSlots()>>> ways = {
        {"variation", [&] { return variationVariants(source, scheme.chords()); }},
        {"rhythm", [&] { return rhythmVariants(source); }},
        {"piece", [&] { return pieceVariants(source); }},
    };
    for (const auto& [name, way] : ways) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            rng::seed(seed);
            const TVariantSlots slots = way();
            for (std::size_t i = 0; i < 3; ++i) {
                // Each slot must differ from the source and from every earlier slot, for every
                // seed and every way.
                EXPECT_FALSE(slots[i].sameContent(source)) << name << " seed " << seed << " slot " << i;
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(slots[i].sameContent(slots[j])) << name << " seed " << seed;
                for (const TNote& note : slots[i].notes())
                    EXPECT_TRUE(note.chordingNote());
            }
        }
    }
}

TEST(DevelopmentTest, VariationKeepsNotesInTheirPartsAndInRange)
{
    TScheme scheme;
    const TMotive source = sourceMotive(richNotes());
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        rng::seed(seed);
        // 200 seeds, because variation picks among several operations at random.
        const TMotive varied = varyMotive(source, scheme.chords());
        partLengths(varied);
        for (const TNote& note : varied.notes()) {
            EXPECT_TRUE(inMelodyRange(note.pitch()));
            // A split never makes a note shorter than a sixteenth.
            EXPECT_GE(note.duration(), 30);
            // Durations stay whole multiples of a sixteenth (30 ticks).
            EXPECT_EQ(note.duration() % 30, 0);
        }
    }
}

TEST(DevelopmentTest, OtherEffects)
{
    // One part (no anacrusis): 21 (quarter), 23, 22 (eighths).
    TMotive source(G_MINOR, TWO_FOUR, 0);
    // A single chord, since without an anacrusis the motive is one part.
    source.setChords({voiced(TChord::tonicThreeChord(), 0, 24, 21, 19, 10)});
    source.setNotes({TNote(0, 21, 120), TNote(120, 23, 60), TNote(180, 22, 60)});

    auto pitches = [](const TMotive& m) {
        std::vector<int> p;
        for (const TNote& n : m.notes())
            p.push_back(n.pitch());
        return p;
    };
    // Intervals are mirrored around the first note: 21 to 23 is +2 and becomes -2, giving 19; 23
    // to 22 is -1 and becomes +1 from 19, giving 20.
    EXPECT_EQ(pitches(otherEffect(source, TEffect::OTHER_INTERVAL_INVERSION)), (std::vector<int>{21, 19, 20}));

    const TMotive both = otherEffect(source, TEffect::OTHER_BOTH_RETROGRADES);
    ASSERT_EQ(both.notes().size(), 3u);
    // Pitches and durations are both reversed: durations 120, 60, 60 become 60, 60, 120, so the
    // notes start at 0, 60 and 120.
    EXPECT_EQ(pitches(both), (std::vector<int>{22, 23, 21}));
    EXPECT_EQ(both.notes()[0].time(), 0);
    EXPECT_EQ(both.notes()[0].duration(), 60);
    EXPECT_EQ(both.notes()[2].time(), 120);
    EXPECT_EQ(both.notes()[2].duration(), 120);

    // A mirrored pitch out of range keeps the old one; the next interval is measured from it.
    source.setNotes({TNote(0, 14, 60), TNote(60, 20, 60), TNote(120, 21, 60)});
    // 14 to 20 is +6; mirrored, that would be 8, out of range, so 20 stays. 20 to 21 is +1,
    // mirrored from the kept 20 it gives 19.
    EXPECT_EQ(pitches(otherEffect(source, TEffect::OTHER_INTERVAL_INVERSION)), (std::vector<int>{14, 20, 19}));

    // Each other-effect slot must leave its notes as chord notes with the key's signs.
    const TVariantSlots slots = otherVariants(source);
    for (const TMotive& slot : slots)
        expectFinishedSimply(slot);
}

TEST(DevelopmentTest, RelativeVariationOperations)
{
    using E = TEffect;
    turn_dir_vector noTurns;
    // 2/4 from 180: the first duration lies before the bar line.
    dur_vector straddling = {60, 120, -120};
    // The two values after the bar line (120 and the 120 of -120) merge into 240, and the 60
    // before the bar line is left alone.
    ASSERT_TRUE(applyRelVary(E::REL_MERGE, straddling, noTurns, 180, 240));
    EXPECT_EQ(straddling, (dur_vector{60, 240}));
    dur_vector onlyAcross = {60, 180};
    // A merge across the bar line is refused; with a single value after the bar line there is
    // nothing to merge there.
    EXPECT_FALSE(applyRelVary(E::REL_MERGE, onlyAcross, noTurns, 180, 240));
    EXPECT_FALSE(applyRelVary(E::REL_SWAP_RHYTHM, onlyAcross, noTurns, 180, 240));
    dur_vector same = {120, 120};
    // Swapping two equal durations would change nothing, so false is returned.
    EXPECT_FALSE(applyRelVary(E::REL_SWAP_RHYTHM, same, noTurns, 0, 240));
    dur_vector sixteenths = {30, -60, 30};
    // Sixteenths are already the shortest note, so no split is made.
    EXPECT_FALSE(applyRelVary(E::REL_SPLIT, sixteenths, noTurns, 0, 240));
    dur_vector odd = {15, -45};  // odd metres: a note shorter than a sixteenth cannot be split
    EXPECT_FALSE(applyRelVary(E::REL_SPLIT, odd, noTurns, 0, 180));
    dur_vector half = {240};
    // A half note splits into two positive parts that still sum to 240.
    ASSERT_TRUE(applyRelVary(E::REL_SPLIT, half, noTurns, 0, 240));
    ASSERT_EQ(half.size(), 2u);
    EXPECT_EQ(half[0] + half[1], 240);
    EXPECT_GT(half[1], 0);

    turn_dir_vector one = {{TURN_PASSING, true, 3, true}};
    dur_vector none;
    // A swap needs at least two turns; with one it fails.
    EXPECT_FALSE(applyRelVary(E::REL_SWAP_TURN, none, one, 0, 240));
    // Changing direction flips up from true to false.
    ASSERT_TRUE(applyRelVary(E::REL_CHANGE_TURN_DIR, none, one, 0, 240));
    EXPECT_FALSE(one[0].up);
    // A changed turn gets a different kind and a note count of 0, and keeps the direction set just
    // above.
    ASSERT_TRUE(applyRelVary(E::REL_CHANGE_TURN, none, one, 0, 240));
    EXPECT_NE(one[0].turn, TURN_PASSING);
    EXPECT_FALSE(one[0].up);
    EXPECT_EQ(one[0].noteCount, 0);
    // With no turns there is nothing to change, so false is returned.
    EXPECT_FALSE(applyRelVary(E::REL_CHANGE_TURN, none, noTurns, 0, 240));
}

// Slots over three different harmonies, as a user would set them.
TVariantSlots slotsOverOwnChords(const TMotive& source)
{
    // Slot 0 keeps the source's chords; slot 1 gets dominant then tonic, slot 2 subdominant then
    // dominant.
    TVariantSlots slots = {source, source, source};
    slots[1].setChords({voiced(TChord::dominantThreeChord(), 0, 25, 23, 21, 7),
                        voiced(TChord::tonicThreeChord(), 240, 24, 21, 19, 10)});
    slots[2].setChords({voiced(TChord::subdominantThreeChord(), 0, 24, 22, 20, 13),
                        voiced(TChord::dominantThreeChord(), 240, 25, 23, 21, 7)});
    return slots;
}

TEST(DevelopmentTest, EveryRelativeSlotIsRebuiltOverItsOwnChords)
{
    TScheme scheme;
    const TMotive source = sourceMotive(richNotes());
    // The relative ways below need this analysis; without schemes they have nothing to rebuild
    // from.
    const TRelativeSource analysed = relativeSourceOf(scheme, source);
    ASSERT_TRUE(analysed.hasSchemes());
    const TVariantSlots slots = slotsOverOwnChords(source);
    const std::vector<std::pair<const char*, DEVELOPMENT_WAY>> ways = {
        {"rel. sequence up", WAY_REL_SEQUENCE_UP}, {"rel. sequence down", WAY_REL_SEQUENCE_DOWN},
        {"rel. repeat", WAY_REL_REPEAT},           {"rel. variation", WAY_REL_VARIATION},
        {"rel. other", WAY_REL_OTHER}};
    for (const auto& [name, way] : ways) {
        // Each way is run from the same seed, so any failure replays exactly.
        rng::seed(7);
        const TVariantSlots result = fillRelativeSlots(way, scheme, analysed, slots);
        for (std::size_t i = 0; i < 3; ++i) {
            const TMotive& slot = result[i];
            ASSERT_EQ(slot.chords().size(), 2u);
            // The slot keeps the chord the user set for it instead of taking the source's.
            EXPECT_EQ(slot.chords()[0].name(), slots[i].chords()[0].name()) << name;
            // The first note of each part is a chord tone of that part's own chord (rel. other's slot 2 and 3
            // reorder pitches afterwards, so only its first slot is checked).
            if (way == WAY_REL_OTHER && i > 0)
                continue;
            for (std::size_t p = 0; p < 2; ++p) {
                // Part 0 is the anacrusis 180..240 and part 1 is 240..420, matching chords 0 and
                // 1.
                const TMeasurePart part = measureParts(60, 240)[p];
                const auto first = std::find_if(slot.notes().begin(), slot.notes().end(),
                                                [&](const TNote& n) { return n.time() >= part.start; });
                ASSERT_NE(first, slot.notes().end()) << name;
                EXPECT_TRUE(slot.chords()[p].isChordTone(first->pitch(), G_MINOR)) << name << " slot " << i;
            }
        }
    }

    // Slot 1 of "rel. repeat" is exactly the source's rows laid over the slot's chords.
    const TVariantSlots repeat = relRepeatVariants(scheme, analysed, slots);
    TMotive expected = slots[0];
    expected.clearNotes();
    // The expected motive rebuilds the analysed durations, turns and start pitches over slot 0's
    // chords, which is what repeat's slot 0 must hold.
    scheme.rebuildMotive(analysed.durations, analysed.turns, analysed.startPitches, expected);
    EXPECT_TRUE(repeat[0].sameContent(expected));
}

TEST(DevelopmentTest, RelativeRepeatOutOfRangeKeepsTheSlot)
{
    TScheme scheme;
    TNoteList notes = richNotes();
    // 30 + 7 = 37 is out of range, so the upward repeat slot cannot be rebuilt.
    notes[0].setPitch(30);  // +7 leaves the range
    const TMotive source = sourceMotive(notes);
    const TRelativeSource analysed = relativeSourceOf(scheme, source);
    const TVariantSlots slots = slotsOverOwnChords(source);
    const TVariantSlots result = relRepeatVariants(scheme, analysed, slots);
    // The kept slot's notes stay where they are but, like every relative slot, get their signs from the key: the
    // fixture's 30 lies on g minor's seventh degree and was written without its sharp.
    TMotive kept = slots[1];
    TNoteList keptNotes = kept.notes();
    applySigns(keptNotes, G_MINOR);
    kept.setNotes(keptNotes);
    EXPECT_EQ(keptNotes[0].sign(), G_MINOR.signOf(30));
    EXPECT_NE(slots[1].notes()[0].sign(), keptNotes[0].sign());
    EXPECT_TRUE(result[1].sameContent(kept));
    // Slot 2, seven steps down, stays in range and is rebuilt, so it no longer equals what it was.
    EXPECT_FALSE(result[2].sameContent(slots[2]));
}

TEST(DevelopmentTest, RelativeSourceOfAnIncompleteHarmonyStillReadsTurns)
{
    TScheme scheme;
    TMotive source = sourceMotive(richNotes());
    // Without chords the harmony is incomplete, yet the analysis must still read the melody.
    source.clearChords();
    const TRelativeSource analysed = relativeSourceOf(scheme, source);
    // One start pitch per measure part.
    EXPECT_EQ(analysed.startPitches.size(), 2u);
    EXPECT_FALSE(analysed.turns.empty());
    int total = 0;
    for (DURATION d : analysed.durations)
        total += std::abs(d);
    // Rests and notes together must cover the whole motive, 180..420, which is 240 ticks.
    EXPECT_EQ(total, 240);
}

TEST(DevelopmentTest, RelativePanelsLayTheirVariantsOverVoicedChordsOfTheKey)
{
    TScheme scheme;
    TMotive source = sourceMotive(richNotes());
    source.clearChords();  // incomplete harmony: the analysis draws chords, the slots get harmonised ones
    // Runs each way from WAY_REL_SEQUENCE_UP up to WAY_COUNT, 10 seeds each, on the chordless
    // source.
    for (int w = WAY_REL_SEQUENCE_UP; w < WAY_COUNT; ++w) {
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            rng::seed(seed);
            const TVariantSlots slots = developMotive(static_cast<DEVELOPMENT_WAY>(w), scheme, source);
            for (const TMotive& slot : slots) {
                ASSERT_TRUE(slot.isHarmonyComplete()) << wayKey(static_cast<DEVELOPMENT_WAY>(w));
                for (std::size_t k = 0; k < 2; ++k) {
                    EXPECT_TRUE(slot.chords()[k].hasVoicing());
                    EXPECT_TRUE(slot.chords()[k].allowedIn(G_MINOR));
                    // All three slots of one run share the same voiced chords, taken from slot 0.
                    EXPECT_EQ(slot.chords()[k].voicing(), slots[0].chords()[k].voicing());
                }
                EXPECT_FALSE(slot.notes().empty());
                for (const TNote& note : slot.notes())
                    EXPECT_EQ(note.sign(), G_MINOR.signOf(note.pitch()));
            }
        }
    }
}

TEST(DevelopmentTest, WayKeys)
{
    for (int i = 0; i < WAY_COUNT; ++i) {
        const auto way = static_cast<DEVELOPMENT_WAY>(i);
        // Each way's key maps back to the same way, and a way counts as relative exactly when its
        // key begins with "rel. ".
        EXPECT_EQ(wayOfKey(wayKey(way)), way);
        EXPECT_EQ(isRelativeWay(way), wayKey(way).starts_with("rel. "));
    }
    // Strings that are not a way's key give no way.
    EXPECT_FALSE(wayOfKey("Sequence Up"));
    EXPECT_FALSE(wayOfKey("scheme"));
}

}  // namespace
