#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "notes.h"

class TKey;
class TMeasure;
class TMotive;

// Where every symbol of a measure stands on the grand staff. The layout is computed here, apart from any painting,
// and the painter only draws the items it is given: bands of black, atlas pictures and ties.

// Accidental shown before a note head.
enum ACCIDENTAL : std::uint8_t {
    ACCIDENTAL_NONE = 0,
    ACCIDENTAL_SHARP = 1,
    ACCIDENTAL_DOUBLE_SHARP = 2,
    ACCIDENTAL_FLAT = 3,
    ACCIDENTAL_DOUBLE_FLAT = 4,
    ACCIDENTAL_NATURAL = 5
};

// How a symbol joins its neighbours.
enum NOTE_VIEW_KIND : std::uint8_t { NOTE_VIEW_SINGLE = 0, NOTE_VIEW_BEAM_START = 1, NOTE_VIEW_TIED = 2 };

// One symbol of a measure.
struct TNoteView {
    std::int32_t pitch = -1;  // -1 for a rest
    std::uint8_t accidental = ACCIDENTAL_NONE;
    DURATION duration = 0;
    std::uint8_t kind = NOTE_VIEW_SINGLE;
    // Beam start: how many notes follow it in the group; tied: 1 on the first note of the pair, 0 on the second.
    std::int32_t links = 0;
    // Head variant: 2 selected, 0 highlighted, 1 normal.
    std::uint8_t state = 1;

    [[nodiscard]] bool isRest() const { return pitch < 0; }
    friend bool operator==(const TNoteView&, const TNoteView&) = default;
};

using TNoteViewList = std::vector<TNoteView>;

// The marks a view puts on the notes of its motive (indices into the motive's notes). They belong to the view,
// not to the music: a copied motive has none.
struct TNoteMarks {
    std::set<int> selected;
    std::set<int> highlighted;

    // Head variant of a note: selected wins over highlighted.
    [[nodiscard]] std::uint8_t stateOf(int noteIndex) const
    {
        if (selected.count(noteIndex) != 0) return 2;
        if (highlighted.count(noteIndex) != 0) return 0;
        return 1;
    }
};

// What an item of the drawing is.
enum NOTATION_ROLE : std::uint8_t {
    ROLE_CLEF,
    ROLE_KEY_SIGNATURE,
    ROLE_STAFF_LINE,
    ROLE_BAR_LINE,
    ROLE_LEDGER_LINE,
    ROLE_HEAD,
    ROLE_DOT,
    ROLE_ACCIDENTAL,
    ROLE_STEM,  // a stem picture with its flags, or the plain stem line of a beamed note
    ROLE_BEAM,
    ROLE_REST,
    ROLE_TIE
};

// One positioned item. A picture (glyph >= 0) has its top-left corner at (x, y) and the atlas rectangle's size; a
// band (glyph -1) is a black rectangle; a tie joins the head at x to the head at x + width on the line y.
struct TNotationItem {
    NOTATION_ROLE role = ROLE_STAFF_LINE;
    std::int32_t glyph = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool below = false;        // a tie arcs under the heads (their stems go up)
    std::int32_t symbol = -1;  // index of the symbol in the measure's list; -1 for the staff

    [[nodiscard]] bool isPicture() const { return glyph >= 0; }
    friend bool operator==(const TNotationItem&, const TNotationItem&) = default;
};

using TNotationItems = std::vector<TNotationItem>;

// One measure of a motive in its view: its symbols and items, and the strip [sourceX, sourceX + width) of the
// drawn measure that the view shows at targetX.
struct TMotivePart {
    int measureStart = 0;
    int measureEnd = 0;
    int firstVisible = 0;
    int sourceX = 0;
    int width = 0;
    int targetX = 0;
    TNoteViewList symbols;
    TNotationItems items;
};

namespace notation {

inline constexpr int STAFF_HEIGHT = 151;
inline constexpr int PIXELS_PER_SIXTEENTH = 23;
inline constexpr int LEFT_MARGIN = 19;

// x of a time counted from the start of the measure being drawn.
[[nodiscard]] constexpr int xOfTime(int time) { return (time / 30) * PIXELS_PER_SIXTEENTH + LEFT_MARGIN; }
// The line of a pitch index on the 151-pixel staff: each step 5 pixels, index 30 on the top treble line.
[[nodiscard]] constexpr int yOfPitch(int pitch) { return (STAFF_HEIGHT - 1) - 5 * pitch + 30; }
// Below the middle line of its staff: the stem goes up.
[[nodiscard]] constexpr bool stemUp(int pitch) { return (pitch >= 0 && pitch <= 13) || (pitch >= 20 && pitch <= 25); }
// Column of the stem of a head at x: its right column for an up stem, its left one for a down stem.
[[nodiscard]] int stemX(int x, bool up);

// The symbols of the notes in [measureStart, measureEnd) of the notes list: rests for the gaps, accidentals,
// beam groups and tied pairs. When the motive starts inside the measure (an anacrusis), the empty lead before
// `motiveStart` gets rests of its own, so that the anacrusis's rests stand apart from it.
[[nodiscard]] TNoteViewList layoutMeasure(const TNoteList& notes, int measureStart, int measureEnd, const TKey& key,
                                          const TMeasure& measure, int motiveStart = 0, const TNoteMarks& marks = {});

// The ten staff lines from x0 to x1 (inclusive).
void appendStaffLines(TNotationItems& items, int x0, int x1);

// Pitch index of the key signature's accidental `index` (0..6), on the treble or the bass staff.
[[nodiscard]] int keySignaturePitch(bool sharps, int index, bool bassStaff);
// Width of clef and key signature: where the time signature starts.
[[nodiscard]] int headerWidth(const TKey& key);
// The clef, the staff lines from its right edge to the end of a header `width` pixels wide, and the key signature
// on both staves. The time signature is the painter's: its width comes from a font.
[[nodiscard]] TNotationItems placeHeader(const TKey& key, int width);
// The items of a measure `width` pixels wide: staff lines, a bar line at x = 0, then the symbols in drawing order.
// Rests that start before `firstVisible` (a time of the same measure, the motive's start) are left out.
[[nodiscard]] TNotationItems placeMeasure(const TNoteViewList& symbols, int measureStart, int width,
                                          int firstVisible = 0);

// Width of a motive's view: one measure, or the two parts of a motive with an anacrusis.
[[nodiscard]] int motiveWidth(const TMotive& motive);
// The measures a motive's view shows, left to right.
[[nodiscard]] std::vector<TMotivePart> layoutMotive(const TMotive& motive, const TNoteMarks& marks = {});

}  // namespace notation
