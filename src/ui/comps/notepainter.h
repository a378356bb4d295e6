#pragma once
#include "basepainter.h"
#include "model/notationlayout.h"

class TMotive;

// Draws the measures that the notation layout has placed.
class TNotePainter : public TBasePainter {
public:
    using TBasePainter::TBasePainter;

    // Clears and draws the staff with a bar line at x = 0 and the symbols; rests that start before `firstVisible`
    // (a time of the same measure, the motive's start) are skipped.
    void drawMeasure(const TNoteViewList& symbols, int measureStart, int firstVisible = 0);

    [[nodiscard]] static int motiveWidth(const TMotive& motive) { return notation::motiveWidth(motive); }
    // Draws a motive with the view's marks into a view at (x, y), by way of the back buffer (grown when a measure
    // needs more room).
    static void paintMotive(QPainter& view, const TMotive& motive, QImage& backBuffer, const TNoteMarks& marks = {},
                            int x = 0, int y = 0);
};
