/*
 * Draws the measures and motives that the notation layout has placed. paintMotive lays a motive
 * out into parts and renders each part into a shared back buffer, then copies that part's slice
 * into the target view.
 */
#include "notepainter.h"

#include <QPainter>
#include <algorithm>

#include "model/measure.h"
#include "model/motives.h"

void TNotePainter::drawMeasure(const TNoteViewList& symbols, int measureStart, int firstVisible)
{
    clear();
    draw(notation::placeMeasure(symbols, measureStart, width_, firstVisible));
}

void TNotePainter::paintMotive(QPainter& view, const TMotive& motive, QImage& backBuffer, const TNoteMarks& marks,
                               int x, int y)
{
    const int width = motive.measure().drawWidth();
    // The buffer only ever grows, to the larger of its own size and what this motive needs, so it
    // can be reused across motives.
    if (backBuffer.width() < width || backBuffer.height() < STAFF_HEIGHT)
        backBuffer = QImage(std::max(width, backBuffer.width()), std::max<int>(STAFF_HEIGHT, backBuffer.height()),
                            QImage::Format_RGB32);
    for (const TMotivePart& part : notation::layoutMotive(motive, marks)) {
        {
            // A fresh painter per part is ended before drawImage reads the buffer, so each copy
            // sees a finished drawing.
            QPainter p(&backBuffer);
            TNotePainter painter(p, width, STAFF_HEIGHT);
            painter.clear();
            painter.draw(part.items);
        }
        // Only the columns from sourceX to sourceX + width of the buffer are copied, placed at
        // targetX relative to (x, y).
        view.drawImage(x + part.targetX, y, backBuffer, part.sourceX, 0, part.width, STAFF_HEIGHT);
    }
}
