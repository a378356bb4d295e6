#pragma once
// The ways of motive development: each derives three variant motives from a source motive. The simple ways
// transform the source's notes; the relative ways keep its rhythm and turns and rebuild the melody over the chords
// of each variant slot. Nothing here knows the user interface: the development panels call these operations.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/motives.h"
#include "scheme.h"

struct TEffect {
    // Operations of the variation on one group of notes.
    enum VARY_TYPE : std::uint8_t {
        VARY_RHYTHM_RETROGRADE = 0,
        VARY_PITCH_RETROGRADE,
        VARY_RHYTHM_SHUFFLE,
        VARY_PITCH_SHUFFLE,
        VARY_FIGURE_MIRROR,
        VARY_SPLIT_NOTE,
        VARY_JOIN_NOTES,
    };
    // Operations of the relative variation on a rhythm row and a turn row.
    enum REL_VARY_TYPE : std::uint8_t {
        REL_SPLIT = 0,
        REL_MERGE,
        REL_SWAP_RHYTHM,
        REL_CHANGE_TURN,
        REL_CHANGE_TURN_DIR,
        REL_SWAP_TURN,
    };
    // What otherEffect does to each measure part.
    enum OTHER_TYPE : std::uint8_t {
        OTHER_INTERVAL_INVERSION = 0,
        OTHER_RHYTHM_RETROGRADE,
        OTHER_PITCH_RETROGRADE,
        OTHER_BOTH_RETROGRADES,
        OTHER_PITCH_SHUFFLE,
        OTHER_BOTH_SHUFFLES,
    };
};

// The fourteen ways, simple ones first.
enum DEVELOPMENT_WAY : std::uint8_t {
    WAY_SEQUENCE_UP = 0,
    WAY_SEQUENCE_DOWN,
    WAY_REPEAT,
    WAY_VARIATION,
    WAY_RHYTHM,
    WAY_PIECE,
    WAY_OTHER,
    WAY_REL_SEQUENCE_UP,
    WAY_REL_SEQUENCE_DOWN,
    WAY_REL_REPEAT,
    WAY_REL_VARIATION,
    WAY_REL_RHYTHM,
    WAY_REL_PIECE,
    WAY_REL_OTHER,
};
inline constexpr int WAY_COUNT = 14;

// The message key that names a way ("sequence up", "rel. other", ...).
[[nodiscard]] std::string_view wayKey(DEVELOPMENT_WAY way);
[[nodiscard]] std::optional<DEVELOPMENT_WAY> wayOfKey(std::string_view key);
[[nodiscard]] inline bool isRelativeWay(DEVELOPMENT_WAY way) { return way >= WAY_REL_SEQUENCE_UP; }

// The three variant slots of a development panel; an empty slot is a motive without notes and chords.
using TVariantSlots = std::array<TMotive, 3>;
inline constexpr int SLOT_COUNT = 3;
// Tries per slot of the ways that want three variants different from the source and from each other.
inline constexpr int DISTINCT_TRIES = 10;

// --- Operations on notes -------------------------------------------------------------------------------------

// The source with every pitch moved by `shift` positions; an empty motive when a pitch would leave the melody range.
[[nodiscard]] TMotive shiftPitches(const TMotive& source, int shift);
// One variation: one to three note-group operations in each measure part, each over a chord that fits the part.
[[nodiscard]] TMotive varyMotive(const TMotive& source, const TChordList& chords);
// Kind 0 shuffles each measure part's rhythm; kind 1 re-divides pairs of its durations. Pitches stay in order.
void newRhythm(TMotive& motive, int kind);
// Deletes one note or more, at random; fewer than two notes are left alone.
void pieceOf(TNoteList& notes);
// Interval inversion, retrogrades or shuffles (TEffect::OTHER_TYPE), applied to each measure part's notes.
[[nodiscard]] TMotive otherEffect(const TMotive& motive, int type);
// Applies one to three relative-variation operations to the rows; `start` is the tick of the first duration.
void relVary(dur_vector& durations, std::vector<TTurnRoundWithDir>& turns, int start, int measureLength);
// Applies one relative-variation operation; false when the rows do not allow it.
bool applyRelVary(TEffect::REL_VARY_TYPE type, dur_vector& durations, std::vector<TTurnRoundWithDir>& turns,
                  int start, int measureLength);

// --- Simple ways ---------------------------------------------------------------------------------------------

[[nodiscard]] TVariantSlots sequenceUpVariants(const TMotive& source);
[[nodiscard]] TVariantSlots sequenceDownVariants(const TMotive& source);
[[nodiscard]] TVariantSlots repeatVariants(const TMotive& source);
[[nodiscard]] TVariantSlots variationVariants(const TMotive& source, const TChordList& chords);
[[nodiscard]] TVariantSlots rhythmVariants(const TMotive& source);
[[nodiscard]] TVariantSlots pieceVariants(const TMotive& source);
[[nodiscard]] TVariantSlots otherVariants(const TMotive& source);

// --- Relative ways -------------------------------------------------------------------------------------------

// What a relative panel keeps of a dropped motive: the motive itself and its rhythm, turns and part start pitches.
struct TRelativeSource {
    TMotive motive;
    dur_vector durations;
    std::vector<TTurnRoundWithDir> turns;
    std::vector<TLight> startPitches;

    [[nodiscard]] bool hasSchemes() const { return !durations.empty() || !turns.empty() || !startPitches.empty(); }
};

// Analyses a dropped motive. A motive with incomplete harmony is analysed over a chord drawn from the scheme's
// catalogue for each measure part.
[[nodiscard]] TRelativeSource relativeSourceOf(TScheme& scheme, const TMotive& motive);
// The motive a relative panel puts into all three slots: the source with new chords of the key, harmonised without
// a predecessor, its notes marked as chord tones or not against them.
[[nodiscard]] TMotive relativeWorkingCopy(const TMotive& motive, const TChordList& catalogue);

// Each takes the slots as they stand (their chords chosen) and returns them with the variants laid over those
// chords. Slots whose chords are incomplete are returned unchanged.
[[nodiscard]] TVariantSlots relSequenceVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots,
                                                bool up);
[[nodiscard]] TVariantSlots relRepeatVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots);
[[nodiscard]] TVariantSlots relVariationVariants(TScheme& scheme, const TRelativeSource& source,
                                                 const TVariantSlots& slots);
[[nodiscard]] TVariantSlots relRhythmVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots);
[[nodiscard]] TVariantSlots relPieceVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots);
[[nodiscard]] TVariantSlots relOtherVariants(TScheme& scheme, const TRelativeSource& source, const TVariantSlots& slots);

// --- Panels --------------------------------------------------------------------------------------------------

// What a relative panel computes from the chords now in its slots (nothing without schemes or complete chords).
[[nodiscard]] TVariantSlots fillRelativeSlots(DEVELOPMENT_WAY way, TScheme& scheme, const TRelativeSource& source,
                                              const TVariantSlots& slots);
// What a panel of this way shows when a motive is dropped on it: the simple ways transform the motive, the relative
// ways analyse it, put the working copy into every slot and fill the slots over its chords.
[[nodiscard]] TVariantSlots developMotive(DEVELOPMENT_WAY way, TScheme& scheme, const TMotive& source);
