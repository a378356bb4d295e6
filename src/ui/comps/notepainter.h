#pragma once
#include <cstdint>
#include <vector>

#include "basepainter.h"
#include "model/notes.h"

class TMotive;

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

// One drawn symbol of a measure.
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

// Lays out and draws the notes and rests of a measure.
class TNotePainter : public TBasePainter {
public:
    using TBasePainter::TBasePainter;

    // The symbols of the notes in [measureStart, measureEnd) of the notes list: rests for the gaps, accidentals,
    // beam groups and tied pairs. When the motive starts inside the measure (an anacrusis), the empty lead before
    // `motiveStart` gets rests of its own, so that the anacrusis's rests stand apart from it.
    [[nodiscard]] static TNoteViewList layoutMeasure(const TNoteList& notes, int measureStart, int measureEnd,
                                                     const TKey& key, const TMeasure& measure, int motiveStart = 0);

    // Clears, draws the staff with a bar line at x = 0 and the symbols; rests that end before `firstVisible`
    // (a time of the same measure, the motive's start) are skipped.
    void drawMeasure(const TNoteViewList& symbols, int measureStart, int firstVisible = 0);

    // Width of a motive's view: one measure, or the two parts of a motive with an anacrusis.
    [[nodiscard]] static int motiveWidth(const TMotive& motive);
    // Draws a motive into a view at (x, y), by way of the back buffer (grown when a measure needs more room).
    static void paintMotive(QPainter& view, const TMotive& motive, QImage& backBuffer, int x = 0, int y = 0);

private:
    void drawSingle(const TNoteView& note, int x, bool stemUpward);
    void drawHead(const TNoteView& note, int x, bool stemUpward);
    void drawRest(const TNoteView& rest, int time, int measureStart);
    void drawTie(int x0, int x1, int y, bool stemUpward);
    void drawBeamGroup(const TNoteView* group, int count, const int* xs);
};
