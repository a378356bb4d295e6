/*
 * Draws chords as the views show them: the chord colour turned into a QColor, the function sign
 * and figure from atlas cells with a text fallback, and the voices as small heads.
 * drawMotiveChords joins these for each chord of a motive, placing its voices at the start of its
 * measure part and its sign on a coloured patch in the strip at the bottom of the view.
 */
#include "chordpainter.h"

#include <QPainter>

#include <algorithm>

#include "model/motives.h"
#include "scheme/canvasedits.h"
#include "ui/resourcefactory.h"

namespace chordpaint {

QColor colourOf(TColor colour)
{
    // The low byte is red: 0x0000FF gives pure red, 0xFF0000 pure blue.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

int signWidth(const TChord& chord)
{
    return chord.signCell().width() + chord.figureCell().width();
}

void drawSign(QPainter& painter, int x, int y, const TChord& chord)
{
    // If a cell cannot be drawn because the atlas fails, the first two characters of the chord's
    // name are written instead, with their baseline 12 pixels below the top.
    try {
        TResourceFactory::drawGlyphMasked(painter, x, y, chord.signCell());
        TResourceFactory::drawGlyphMasked(painter, x + chord.signCell().width(), y, chord.figureCell());
    } catch (const TResourceError&) {
        // Without the atlas the name stands in for the picture.
        painter.drawText(x, y + 12, QString::fromStdString(chord.name()).left(2));
    }
}

void drawVoices(QPainter& painter, int x, const TVoicing& voicing, const QColor& colour)
{
    // A negative first voice leaves nothing to draw.
    if (voicing[0] < 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(220));
    painter.setBrush(colour);
    for (const int pitch : voicing)
        painter.drawEllipse(QPoint(x, canvas::yAtRow(pitch)), 4, 3);
    painter.restore();
}

void drawMotiveChords(QPainter& painter, const TMotive& motive, int viewHeight)
{
    const int length = motive.measure().length();
    const int stripTop = viewHeight - canvas::CHORD_STRIP;
    for (const TChord& chord : motive.chords()) {
        // A chord sounds from the start of its measure part, or from the motive's start in an anacrusis.
        const int partStart = std::max(chord.time() / std::max(length, 1) * length, motive.startOffset());
        const int x = canvas::xAtTime(motive, partStart) - 10;
        const QColor colour = colourOf(chord.colour());
        drawVoices(painter, x, chord.voicing(), colour);
        const int width = signWidth(chord) + 4;
        // The colour patch is inset 3 pixels at top and bottom and reaches 2 pixels left of the
        // sign.
        painter.fillRect(x - 2, stripTop + 3, width, canvas::CHORD_STRIP - 6, colour);
        drawSign(painter, x, stripTop + 5, chord);
    }
}

}  // namespace chordpaint
