#pragma once
#include <QColor>

#include "model/chords.h"

class QPainter;
class TMotive;

// Chords as the views draw them: the function sign and figure from the atlas cells, the chord's colour, and the
// four voices on the grand staff.
namespace chordpaint {

// A chord colour (blue, green, red from the high byte down) as Qt takes it.
[[nodiscard]] QColor colourOf(TColor colour);
// The sign and, right of it, the figure, with their top-left corner at (x, y).
void drawSign(QPainter& painter, int x, int y, const TChord& chord);
// Width of the sign and figure together.
[[nodiscard]] int signWidth(const TChord& chord);
// The four voices as small heads in the chord's colour at column x.
void drawVoices(QPainter& painter, int x, const TVoicing& voicing, const QColor& colour);
// Every chord of a motive in its view: the voices at the start of its measure part, the sign in the strip under
// the notation area (of a view `viewHeight` high).
void drawMotiveChords(QPainter& painter, const TMotive& motive, int viewHeight);

}  // namespace chordpaint
