// The simple ways of development and the dispatch by way.
#include "development.h"

#include "distinct.h"
#include "noteops.h"

namespace {

// Listed in DEVELOPMENT_WAY order: a way's value indexes its key here and wayOfKey returns the
// index of the matching key, so both must keep the same order.
constexpr std::array<std::string_view, WAY_COUNT> WAY_KEYS = {
    "sequence up",        "sequence down",  "repeat",         "variation",        "rhythm",
    "piece",              "other",          "rel. sequence up", "rel. sequence down", "rel. repeat",
    "rel. variation",     "rel. rhythm",    "rel. piece",     "rel. other"};

// A motive built from only the source's key, measure and zatakt: what an empty slot holds.
TMotive emptyLike(const TMotive& source) { return TMotive(source.key(), source.measure(), source.zatakt()); }

// Slot i holds the source moved by shifts[i]; a slot that would leave the range stays empty.
TVariantSlots shifted(const TMotive& source, const std::array<int, SLOT_COUNT>& shifts)
{
    // Each slot is shifted on its own; shiftPitches yields an empty motive when a pitch would
    // leave the range, so with shifts {1, 2, 3} a source near the top can fill slot 0 and leave
    // slots 1 and 2 empty.
    TVariantSlots slots;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        TMotive& slot = slots[static_cast<std::size_t>(i)];
        slot = shiftPitches(source, shifts[static_cast<std::size_t>(i)]);
        noteops::finishSimple(slot, true);
    }
    return slots;
}

}  // namespace

std::string_view wayKey(DEVELOPMENT_WAY way) { return WAY_KEYS[static_cast<std::size_t>(way)]; }

std::optional<DEVELOPMENT_WAY> wayOfKey(std::string_view key)
{
    // A linear search over the keys; a key that matches none gives nullopt.
    for (int i = 0; i < WAY_COUNT; ++i)
        if (WAY_KEYS[static_cast<std::size_t>(i)] == key)
            return static_cast<DEVELOPMENT_WAY>(i);
    return std::nullopt;
}

TVariantSlots sequenceUpVariants(const TMotive& source) { return shifted(source, {1, 2, 3}); }
TVariantSlots sequenceDownVariants(const TMotive& source) { return shifted(source, {-1, -2, -3}); }
// Slot 0 holds the source at its own pitches, slots 1 and 2 the source seven positions down and
// up.
TVariantSlots repeatVariants(const TMotive& source) { return shifted(source, {0, -7, 7}); }

TVariantSlots variationVariants(const TMotive& source, const TChordList& chords)
{
    // The slot index is ignored, so every try is a fresh random variation; up to DISTINCT_TRIES
    // tries per slot look for one that differs from the source and from the earlier slots.
    TVariantSlots slots = distinctVariants(source, [&](int) { return varyMotive(source, chords); });
    for (TMotive& slot : slots)
        noteops::finishSimple(slot, true);
    return slots;
}

TVariantSlots rhythmVariants(const TMotive& source)
{
    TVariantSlots slots = distinctVariants(source, [&](int) {
        TMotive variant = source;
        // Kind 0 or 1 is drawn anew for each try, so the slots can mix shuffled and re-divided
        // rhythms.
        newRhythm(variant, rng::draw(2));
        return variant;
    });
    for (TMotive& slot : slots)
        noteops::finishSimple(slot, false);
    return slots;
}

TVariantSlots pieceVariants(const TMotive& source)
{
    // pieceOf leaves fewer than two notes alone, so every try would equal the source; three empty
    // motives stand instead, as for a one-note motive.
    if (source.notes().size() < 2)
        return {emptyLike(source), emptyLike(source), emptyLike(source)};
    TVariantSlots slots = distinctVariants(source, [&](int) {
        TMotive variant = source;
        TNoteList notes = source.notes();
        pieceOf(notes);
        variant.setNotes(notes);
        return variant;
    });
    for (TMotive& slot : slots)
        noteops::finishSimple(slot, false);
    return slots;
}

TVariantSlots otherVariants(const TMotive& source)
{
    // Three fixed effects, one per slot, with no distinctness check, so a slot can equal the
    // source or another slot.
    TVariantSlots slots = {otherEffect(source, TEffect::OTHER_INTERVAL_INVERSION),
                           otherEffect(source, TEffect::OTHER_BOTH_RETROGRADES),
                           otherEffect(source, TEffect::OTHER_BOTH_SHUFFLES)};
    for (TMotive& slot : slots)
        noteops::finishSimple(slot, true);
    return slots;
}

TVariantSlots fillRelativeSlots(DEVELOPMENT_WAY way, TScheme& scheme, const TRelativeSource& source,
                                const TVariantSlots& slots)
{
    // With no rhythm, turns or start pitches analysed there is nothing to lay over the chords, and
    // the slots come back as given.
    if (!source.hasSchemes())
        return slots;
    switch (way) {
    case WAY_REL_SEQUENCE_UP: return relSequenceVariants(scheme, source, slots, true);
    case WAY_REL_SEQUENCE_DOWN: return relSequenceVariants(scheme, source, slots, false);
    case WAY_REL_REPEAT: return relRepeatVariants(scheme, source, slots);
    case WAY_REL_VARIATION: return relVariationVariants(scheme, source, slots);
    case WAY_REL_RHYTHM: return relRhythmVariants(scheme, source, slots);
    case WAY_REL_PIECE: return relPieceVariants(scheme, source, slots);
    case WAY_REL_OTHER: return relOtherVariants(scheme, source, slots);
    default: return slots;
    }
}

TVariantSlots developMotive(DEVELOPMENT_WAY way, TScheme& scheme, const TMotive& source)
{
    switch (way) {
    case WAY_SEQUENCE_UP: return sequenceUpVariants(source);
    case WAY_SEQUENCE_DOWN: return sequenceDownVariants(source);
    case WAY_REPEAT: return repeatVariants(source);
    case WAY_VARIATION: return variationVariants(source, scheme.chords());
    case WAY_RHYTHM: return rhythmVariants(source);
    case WAY_PIECE: return pieceVariants(source);
    case WAY_OTHER: return otherVariants(source);
    default: break;
    }
    // Only the relative ways reach this point. The analysis reads the dropped source itself, while
    // every slot gets the working copy with its new chords; with incomplete harmony the three
    // copies are returned unfilled.
    const TRelativeSource analysed = relativeSourceOf(scheme, source);
    const TMotive working = relativeWorkingCopy(source, scheme.chords());
    const TVariantSlots slots = {working, working, working};
    if (!working.isHarmonyComplete())
        return slots;
    return fillRelativeSlots(way, scheme, analysed, slots);
}
