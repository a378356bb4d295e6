#pragma once
#include <memory>

#include "model/chords.h"
#include "model/composition.h"
#include "variantmodel.h"

// The interaction modes of a motive view that open the variant view, and what a press in them sets up.
enum class TPressMode {
    CHORD_AND_NOTE,     // notes, with chords offered beside them
    EDIT,               // the selected notes edited in place, chords through a chord model beside
    NEW_CHORD,          // chords
    CHORD_UNDER_NOTES,  // chords that fit the notes already there
    NOTE,               // notes
};

// The note modes need complete chords to lay notes over.
[[nodiscard]] bool isNoteMode(TPressMode mode);

struct TVariantPress {
    TPredecessor predecessor;
    std::unique_ptr<TVariantModel> model;
    // The edit mode's chord model over the same motive; null in the other modes.
    std::unique_ptr<TVariantModel> chordModel;
};

// Prepares `motive` for a press in `mode` and builds the model the variant view works through. In the note modes
// the chords are first rebuilt after the predecessor when their count is wrong; then an anacrusis takes the
// predecessor's last chord. The models refer to `motive` and to the predecessor, which must outlive them.
[[nodiscard]] TVariantPress setUpPress(TMotive& motive, const TPredecessor& predecessor, TPressMode mode,
                                       const TChordList& catalogue);

// A press on motive `index` (reading order) of the period view, after the predecessor the period view gives it.
// Changes that motive as the press would (the caller passes a copy of the period to leave the document alone).
// Throws std::out_of_range when no motive has that index.
[[nodiscard]] TVariantPress setUpPressInPeriod(TPeriodData& period, int index, TPressMode mode,
                                               const TChordList& catalogue);

// The predecessor of a motive shown outside the period view (a development slot, the contrast window): it
// follows the period view's current motive, reading-order index `currentIndex` (-1 when there is none).
[[nodiscard]] TPredecessor predecessorOutsidePeriod(const TPeriodData& period, int currentIndex);
