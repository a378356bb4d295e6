// The relative ways: the source's rhythm and turns laid over the chords of each variant slot.
#include "development.h"
#include "distinct.h"
#include "model/composition.h"
#include "model/harmony.h"
#include "noteops.h"

namespace {

// Sets each note's chording flag from whether its pitch is a tone of the chord in the key; pitches
// are left unchanged.
void markAgainst(TNoteList& notes, const TChord& chord, const TKey& key)
{
    for (TNote& note : notes)
        note.setChordingNote(chord.isChordTone(note.pitch(), key));
}

// The slot's notes replaced by the rows laid over its chords.
TMotive rebuilt(TScheme& scheme, const TMotive& slot, const dur_vector& durations,
                const std::vector<TTurnRoundWithDir>& turns, const std::vector<TLight>& startPitches)
{
    TMotive motive = slot;
    // Starts from a copy of the slot, so the rebuild works with the slot's key, measure and
    // chords, with its old notes cleared first.
    motive.clearNotes();
    scheme.rebuildMotive(durations, turns, startPitches, motive);
    return motive;
}

TMotive rebuilt(TScheme& scheme, const TMotive& slot, const TRelativeSource& source)
{
    return rebuilt(scheme, slot, source.durations, source.turns, source.startPitches);
}

// Runs `fill` on every slot whose chords are complete; the others stay as they are.
template <typename Fill>
TVariantSlots eachSlot(const TVariantSlots& slots, Fill fill)
{
    TVariantSlots result = slots;
    // fill also receives the slot index, which the sequence, repeat and other ways use to treat
    // slots differently.
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (slots[static_cast<std::size_t>(i)].isHarmonyComplete())
            result[static_cast<std::size_t>(i)] = fill(i, slots[static_cast<std::size_t>(i)]);
    return result;
}

// Distinct tries per slot over the slot's own chords; a slot with incomplete chords keeps what it holds.
template <typename MakeTry>
TVariantSlots distinctOverSlots(const TRelativeSource& source, const TVariantSlots& slots, MakeTry makeTry)
{
    TVariantSlots result = distinctVariants(source.motive, [&](int i) {
        const TMotive& slot = slots[static_cast<std::size_t>(i)];
        return slot.isHarmonyComplete() ? makeTry(slot) : slot;
    });
    // Every slot is resigned, including those left unfilled for incomplete chords.
    for (TMotive& slot : result)
        noteops::resign(slot);
    return result;
}

}  // namespace

TRelativeSource relativeSourceOf(TScheme& scheme, const TMotive& motive)
{
    TRelativeSource source;
    source.motive = motive;
    TMotive analysed = motive;
    // With incomplete harmony, each part is marked against a chord drawn at random from the
    // scheme's catalogue, so the analysis below has chord tones to go by. Only the analysed copy
    // changes; source.motive keeps the notes as given.
    if (!motive.isHarmonyComplete()) {
        auto parts = noteops::notesByPart(motive);
        const TChordList& chords = scheme.chords();
        for (TNoteList& part : parts) {
            const TChord& chord = chords[static_cast<std::size_t>(rng::draw(static_cast<int>(chords.size())))];
            markAgainst(part, chord, motive.key());
        }
        analysed.setNotes(noteops::joinParts(parts));
    }
    source.durations = scheme.rhythmOfMotive(analysed);
    source.turns = scheme.turnsWithDirOfMotive(analysed);
    source.startPitches = scheme.partStartPitches(analysed);
    return source;
}

TMotive relativeWorkingCopy(const TMotive& motive, const TChordList& catalogue)
{
    TMotive copy = motive;
    copy.clearChords();
    harmoniseMotive(copy, nullptr, LINK_NONE, catalogue);
    auto parts = noteops::notesByPart(copy);
    // Parts beyond the chords that harmonisation produced stay unmarked.
    for (std::size_t p = 0; p < parts.size() && p < copy.chords().size(); ++p)
        markAgainst(parts[p], copy.chords()[p], copy.key());
    copy.setNotes(noteops::joinParts(parts));
    return copy;
}

TVariantSlots relSequenceVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots, bool up)
{
    return eachSlot(slots, [&](int i, const TMotive& slot) {
        std::vector<TLight> starts = source.startPitches;
        const std::size_t parts = std::min(starts.size(), slot.chords().size());
        for (std::size_t p = 0; p < parts; ++p) {
            const TChord& chord = slot.chords()[p];
            const int from = starts[p].pitch;
            // Slot i first tries i+1 chord tones away and steps down to one until a pitch is in
            // range. Slot 1, for example, tries the second tone, then the first. If no pitch is in
            // range, the part keeps its start.
            for (int n = i + 1; n >= 1; --n) {
                const int pitch = up ? chord.chordToneAbove(from, n, slot.key()) : chord.chordToneBelow(from, n, slot.key());
                if (noteops::inRange(pitch)) {
                    starts[p].pitch = pitch;
                    break;
                }
            }
        }
        return rebuilt(scheme, slot, source.durations, source.turns, starts);
    });
}

TVariantSlots relRepeatVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots)
{
    // Slot 0 repeats at the source's start pitches; slots 1 and 2 move every start up 7 and down
    // 7.
    constexpr std::array<int, SLOT_COUNT> shifts = {0, 7, -7};
    return eachSlot(slots, [&](int i, const TMotive& slot) {
        std::vector<TLight> starts = source.startPitches;
        for (TLight& start : starts) {
            start.pitch += shifts[static_cast<std::size_t>(i)];
            // A single start leaving the range abandons the rebuild for the whole slot.
            if (!noteops::inRange(start.pitch)) {
                // The slot keeps its notes, but like every relative slot it shows them signed in the key.
                TMotive kept = slot;
                noteops::resign(kept);
                return kept;
            }
        }
        return rebuilt(scheme, slot, source.durations, source.turns, starts);
    });
}

TVariantSlots relVariationVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots)
{
    return distinctOverSlots(source, slots, [&](const TMotive& slot) {
        dur_vector durations = source.durations;
        std::vector<TTurnRoundWithDir> turns = source.turns;
        // Each try varies fresh copies of the source rows, so tries do not build on one another.
        relVary(durations, turns, slot.startOffset(), slot.measure().length());
        return rebuilt(scheme, slot, durations, turns, source.startPitches);
    });
}

TVariantSlots relRhythmVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots)
{
    // Each complete slot is first rebuilt unchanged over its chords, and the tries then vary those
    // notes. newRhythm gets kind 0 or 1 at random.
    const TVariantSlots base = eachSlot(slots, [&](int, const TMotive& slot) { return rebuilt(scheme, slot, source); });
    return distinctOverSlots(source, base, [&](const TMotive& slot) {
        TMotive variant = slot;
        newRhythm(variant, rng::draw(2));
        return variant;
    });
}

TVariantSlots relPieceVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots)
{
    const TVariantSlots base = eachSlot(slots, [&](int, const TMotive& slot) { return rebuilt(scheme, slot, source); });
    return distinctOverSlots(source, base, [&](const TMotive& slot) {
        TMotive variant = slot;
        TNoteList notes = slot.notes();
        // pieceOf leaves at least one note of a try with two or more notes.
        pieceOf(notes);
        variant.setNotes(notes);
        return variant;
    });
}

TVariantSlots relOtherVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots)
{
    TVariantSlots result = eachSlot(slots, [&](int i, const TMotive& slot) {
        if (i == 0) {
            // Slot 0 flips every turn's direction and rebuilds. Slots 1 and 2 rebuild plainly and
            // then take both retrogrades or both shuffles.
            std::vector<TTurnRoundWithDir> reversed = source.turns;
            for (TTurnRoundWithDir& turn : reversed)
                turn.up = !turn.up;
            return rebuilt(scheme, slot, source.durations, reversed, source.startPitches);
        }
        const int type = i == 1 ? TEffect::OTHER_BOTH_RETROGRADES : TEffect::OTHER_BOTH_SHUFFLES;
        return otherEffect(rebuilt(scheme, slot, source), type);
    });
    // Every slot is resigned here, including those eachSlot left unfilled.
    for (TMotive& slot : result)
        noteops::resign(slot);
    return result;
}
