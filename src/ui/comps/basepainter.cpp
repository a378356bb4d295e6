/*
 * Draws a grand staff's header and placed notation items onto a borrowed QPainter. Pictures are
 * masked in from the glyph atlas, ties are filled crescents, and any other item is a black
 * rectangle. drawHeader clears the whole area, draws the clef and key signature that the notation
 * layout places, then centres the time signature's numbers on both staves in the space
 * fullHeaderWidth reserves. The painter keeps references to the canvas and the atlas, so both must
 * outlive it.
 */
#include "basepainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/resourcefactory.h"
#include "model/glyphs.h"
#include "model/key.h"
#include "model/measure.h"

namespace {

QFont timeSignatureFont()
{
    // One font serves both measuring and drawing, so the reserved width matches the drawn numbers.
    QFont font("DejaVu Serif");
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

}  // namespace

TBasePainter::TBasePainter(QPainter& canvas, int width, int height)
    : canvas_(canvas), atlas_(TResourceFactory::atlas()), width_(width), height_(height)
{
}

void TBasePainter::clear(const QColor& background) { canvas_.fillRect(0, 0, width_, height_, background); }

void TBasePainter::drawGlyph(int index, int x, int y)
{
    // The glyph index selects the atlas cell through glyph::rect.
    TResourceFactory::drawGlyphMasked(canvas_, x, y, glyph::rect(index), atlas_);
}

void TBasePainter::draw(const TNotationItems& items)
{
    for (const TNotationItem& item : items) {
        if (item.isPicture())
            drawGlyph(item.glyph, item.x, item.y);
        else if (item.role == ROLE_TIE)
            drawTie(item);
        else
            canvas_.fillRect(item.x, item.y, item.width, item.height, Qt::black);
    }
}

void TBasePainter::drawTie(const TNotationItem& tie)
{
    // A crescent 12 pixels deep, below the heads when the stems go up, above them otherwise.
    const int y = tie.y;
    const double left = tie.x + 3;
    const double right = tie.x + tie.width - 3;
    const double mid = (left + right) / 2;
    const double edge = tie.below ? y + 6 : y - 6;
    const double outer = tie.below ? y + 18 : y - 18;
    const double inner = tie.below ? y + 15.5 : y - 15.5;
    QPainterPath path;
    path.moveTo(left, edge);
    // The outer and inner curves share their end points and their control points lie halfway
    // between each end and the middle, so the filled shape is 2.5 pixels thicker at its control
    // points and tapers to a point at each end.
    path.cubicTo(left + (mid - left) * 0.5, outer, right - (right - mid) * 0.5, outer, right, edge);
    path.cubicTo(right - (right - mid) * 0.5, inner, left + (mid - left) * 0.5, inner, left, edge);
    // Saving and restoring keeps the antialiasing, pen and brush from reaching later drawing.
    canvas_.save();
    canvas_.setRenderHint(QPainter::Antialiasing, true);
    canvas_.setPen(QPen(Qt::black, 0.8));
    canvas_.setBrush(Qt::black);
    canvas_.drawPath(path);
    canvas_.restore();
}

int TBasePainter::fullHeaderWidth(const TKey& key, const TMeasure& measure)
{
    const QFontMetrics metrics(timeSignatureFont());
    const int upper = metrics.horizontalAdvance(QString::number(measure.beatsPerMeasure()));
    // The lower number is 480 divided by the beat value: a beat value of 120 shows 4; a beat value
    // of 0 shows no lower number and adds no width.
    const int lower =
        measure.beatValue() > 0 ? metrics.horizontalAdvance(QString::number(480 / measure.beatValue())) : 0;
    // The wider of the two numbers plus a 5-pixel margin follows the clef and key signature.
    return notation::headerWidth(key) + std::max(upper, lower) + 5;
}

int TBasePainter::drawHeader(const TKey& key, const TMeasure& measure)
{
    clear();
    draw(notation::placeHeader(key, width_));

    const int x = notation::headerWidth(key);
    const int full = fullHeaderWidth(key, measure);
    const QString upper = QString::number(measure.beatsPerMeasure());
    const QString lower = measure.beatValue() > 0 ? QString::number(480 / measure.beatValue()) : QString();
    canvas_.save();
    canvas_.setFont(timeSignatureFont());
    canvas_.setPen(Qt::black);
    // This is the wider number's width, the header width without its 5-pixel margin.
    const int textWidth = full - x - 5;
    // Bands of 20 pixels: the upper number over the two upper spaces of each staff, the lower one under them.
    for (int top : {notation::yOfPitch(30), notation::yOfPitch(18)}) {
        canvas_.drawText(QRect(x, top, textWidth, 20), Qt::AlignCenter, upper);
        canvas_.drawText(QRect(x, top + 20, textWidth, 20), Qt::AlignCenter, lower);
    }
    canvas_.restore();
    return full;
}
