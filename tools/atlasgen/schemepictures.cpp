// Pictures of the scheme commands and scheme modes: rhythm pictures are blue bars (length = duration), pitch
// pictures green contours with filled chord tones and open non-chord tones.

#include <vector>

#include "atlas.h"

namespace atlas {

// Draws the scheme-command and scheme-mode pictures, mostly through IconCell. IconCell paints on a
// transparent ARGB layer the size of the cell; when it is destroyed, it blends that layer over
// light grey into the atlas and writes TRANSPARENT_KEY wherever coverage is below 48 of 255. A
// picture is therefore complete only once its IconCell goes out of scope, which is why each one
// lives in its own block or loop iteration. Rhythm pictures are built from bars and pitch pictures
// from contour and polyline; tall pictures add frames, arrows and a magnifier. Mode buttons use a
// plain raised or sunken Cell with numbered boxes.
IconCell::IconCell(QImage& image, int index)
    : image_(image), rect_(glyph::rect(index)), layer_(rect_.width(), rect_.height(), QImage::Format_ARGB32)
{
    layer_.fill(Qt::transparent);
    painter_.begin(&layer_);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

IconCell::~IconCell()
{
    // Ending the painter first guarantees all drawing has reached the layer before its pixels are
    // read.
    painter_.end();
    const QColor under(236, 236, 236);
    for (int y = 0; y < layer_.height(); ++y)
        for (int x = 0; x < layer_.width(); ++x) {
            const QColor c = layer_.pixelColor(x, y);
            QColor out = TRANSPARENT_KEY;
            // Pixels below 48 alpha become the key colour, so faint antialiasing fringes vanish;
            // all other pixels are blended over the grey by their alpha. For example, pure blue at
            // alpha 0.5 becomes about (118, 118, 246).
            if (c.alpha() >= 48) {
                const double a = c.alphaF();
                out = QColor::fromRgbF(c.redF() * a + under.redF() * (1 - a), c.greenF() * a + under.greenF() * (1 - a),
                                       c.blueF() * a + under.blueF() * (1 - a));
                // Keep the key colour for the key alone.
                if (out == TRANSPARENT_KEY) out = QColor(254, 0, 254);
            }
            // Writes straight into the atlas at the cell's offset, replacing whatever was there.
            image_.setPixelColor(rect_.left + x, rect_.top + y, out);
        }
}

// Bars along one row, pixel-aligned; each entry a length in pixels, negative for a pause (a thin line).
void bars(QPainter& p, int x, int y, int h, const std::vector<int>& lengths, const std::vector<QColor>& colours)
{
    // save and restore keep the caller's painter state, because antialiasing is switched off here.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int l = lengths[i];
        // With no colours given, every bar uses RHYTHM; otherwise the colours cycle by bar index.
        const QColor colour = colours.empty() ? RHYTHM : colours[i % colours.size()];
        if (l > 0)
            p.fillRect(x, y, l, h, colour);
        else
            p.fillRect(x, y + h / 2, -l, 1, colour);
        // Each bar or pause is followed by a 1-pixel gap: {4, -3} starting at x 1 draws a 4-pixel
        // bar, then a 3-pixel line at x 6 on the row's middle.
        x += std::abs(l) + 1;
    }
    p.restore();
}

void IconCell::fillPath(const QPainterPath& path, const QColor& colour, const QPen& outline)
{
    painter_.setPen(outline);
    painter_.setBrush(colour);
    painter_.drawPath(path);
}

namespace {

struct Dot {
    double x, y;
    bool chord = true;
};

// The lines are drawn first and the dots over them; chord dots are filled and non-chord dots
// white, both outlined in a darker PITCH. The pen set here replaces any pen the caller set.
void contour(QPainter& p, const std::vector<Dot>& dots, double radius = 1.8)
{
    p.setPen(QPen(PITCH, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 1; i < dots.size(); ++i) p.drawLine(QPointF(dots[i - 1].x, dots[i - 1].y), QPointF(dots[i].x, dots[i].y));
    for (const Dot& d : dots) {
        p.setPen(QPen(PITCH.darker(130), 1));
        p.setBrush(d.chord ? PITCH.darker(130) : QColor(Qt::white));
        p.drawEllipse(QPointF(d.x, d.y), radius, radius);
    }
}

void polyline(QPainter& p, const std::vector<QPointF>& points, const QColor& colour, double width = 1.4)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 1; i < points.size(); ++i) p.drawLine(points[i - 1], points[i]);
}

void contrastMark(QPainter& p, QPointF centre, double r)
{
    p.setPen(QPen(INK, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, r, r);
    QPainterPath half;
    half.moveTo(centre.x(), centre.y() - r);
    // The arc starts at the top (90°) and sweeps 180° counter-clockwise to the bottom, so the left
    // half of the circle is filled.
    half.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 90, 180);
    half.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    p.drawPath(half);
}

void rhythmGenerator(QPainter& p, int which)
{
    // All rhythm pictures share one 6-pixel row starting at y 3; for example, six 2-pixel bars
    // with their gaps, starting at x 1, end at x 19.
    const int y = 3, h = 6;
    const QColor light = RHYTHM.lighter(160), dark = RHYTHM.darker(150);
    switch (which) {
    case 0: bars(p, 1, y, h, {2, 2, 2, 2, 2, 2}); break;  // short values
    case 1: bars(p, 1, y, h, {8, 8}); break;              // long values
    case 2: bars(p, 1, y, h, {5, 5, 5}); break;           // uniform
    case 3: bars(p, 1, y, h, {7, 2, 4, 1}); break;        // non-uniform
    case 4: bars(p, 1, y, h, {7, 4, 2, 1}); break;        // values shrink to the end
    case 5: bars(p, 1, y, h, {1, 2, 4, 7}); break;        // values grow to the end
    case 6: bars(p, 1, y, h, {4, -3, 4, -3}); break;      // with pauses
    case 7:                                               // without pauses
        bars(p, 1, y, h, {4, 4, 4, 2});
        // The second call draws one unbroken 16-pixel line just under the bars.
        bars(p, 1, y + h + 1, 1, {16});
        break;
    case 8: bars(p, 2, y, h, {3, 3, 3, 3}); break;                                  // one value
    // The colours cycle with the bars, so each length gets its own shade.
    case 9: bars(p, 1, y, h, {5, 2, 3, 4}, {dark, light, RHYTHM, dark}); break;    // several values
    default: break;
    }
}

void pitchGenerator(QPainter& p, int which)
{
    switch (which) {
    case 0: polyline(p, {{1, 7}, {4.5, 5}, {8, 7}, {11.5, 5}, {15, 7}, {17, 6}}, PITCH); break;   // small intervals
    case 1: polyline(p, {{1, 10}, {5, 1.5}, {9, 10}, {13, 1.5}, {17, 10}}, PITCH); break;         // large intervals
    case 2: {                                                                                       // uniform
        QPainterPath wave;
        wave.moveTo(1, 6);
        wave.cubicTo(4, 1, 6, 1, 9, 6);
        wave.cubicTo(12, 11, 14, 11, 17, 6);
        p.setPen(QPen(PITCH, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        break;
    }
    case 3: polyline(p, {{1, 8}, {3, 2}, {6, 9}, {8, 7}, {10, 1.5}, {13, 10}, {17, 4}}, PITCH); break;  // non-uniform
    case 4: contour(p, {{3, 8}, {9, 4}, {15, 7}}); break;                                        // chord turns
    case 5:                                                                                          // non-chord turns
        // contour sets its own pen, so this picture differs from case 4 only in its open dots.
        p.setPen(QPen(PITCH, 1.3));
        contour(p, {{3, 8, false}, {9, 4, false}, {15, 7, false}});
        break;
    case 6: contour(p, {{2.5, 8}, {7, 4, false}, {11.5, 7}, {16, 3, false}}); break;   // chord, then non-chord
    case 7: contour(p, {{2.5, 8, false}, {7, 4}, {11.5, 7, false}, {16, 3}}); break;   // non-chord, then chord
    case 8: polyline(p, {{1, 9}, {4.5, 3}, {8, 9}, {10, 9}, {13.5, 3}, {17, 9}}, PITCH); break;  // one turn, repeated
    case 9: polyline(p, {{1, 9}, {4, 3}, {7, 9}, {9, 6}, {12, 6}, {14, 2}, {17, 10}}, PITCH); break;  // several turns
    default: break;
    }
}

void downArrow(QPainter& p, double cx, double top)
{
    QPainterPath arrow;
    arrow.moveTo(cx - 1.5, top);
    arrow.lineTo(cx + 1.5, top);
    arrow.lineTo(cx + 1.5, top + 4);
    arrow.lineTo(cx + 4, top + 4);
    arrow.lineTo(cx, top + 8);
    arrow.lineTo(cx - 4, top + 4);
    arrow.lineTo(cx - 1.5, top + 4);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    p.drawPath(arrow);
}

void magnifier(QPainter& p, double cx, double cy)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(cx, cy), 3.6, 3.6);
    p.setPen(QPen(QColor(120, 80, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx + 2.8, cy + 2.8), QPointF(cx + 5.8, cy + 5.8));
}

void tallPicture(QImage& image, int index)
{
    IconCell c(image, index);
    QPainter& p = c.p();
    // which counts from DROP_RHYTHM; values below 3 are drop targets with a dashed box and an
    // arrow, and higher values get a solid box and a magnifier.
    const int which = index - glyph::DROP_RHYTHM;
    const bool drop = which < 3;
    if (drop) {
        p.setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 10.5, 15, 21), 2, 2);
        downArrow(p, 8, 0.5);
    } else {
        p.setPen(QPen(QColor(150, 150, 150), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 20), 2, 2);
    }
    const double top = drop ? 12 : 2;
    p.save();
    // The content is drawn in a shifted frame so the same coordinates fit either box: 12 pixels
    // down for drop targets (below the arrow) and 2 for the others.
    p.translate(0, top);
    // Maps which to a picture: 0 and 4 draw bars, 1 and 5 draw a contour, and everything else
    // draws the contrast mark. For example, which 2 maps to 2 and falls to the default; which 3
    // keeps 3 and also falls to the default; which 5 is kept out of the 2 branch and reaches case
    // 5.
    switch (which % 3 == 2 && which != 5 ? 2 : which) {
    case 0: case 4:
        bars(p, 2, 3, 3, {5, 2, 4});
        bars(p, 2, 10, 3, {2, 2, 7});
        break;
    case 1: case 5: contour(p, {{3, 13}, {7, 5, false}, {12, 9}}, 1.7); break;
    default: contrastMark(p, QPointF(8, 9), 5); break;
    }
    p.restore();
    if (!drop) magnifier(p, 8, 25);
}

void modeButton(QImage& image, int index, bool down)
{
    // Four buttons per state: which 0 and 1 are rhythm and 2 and 3 are pitch; even values are
    // in-order and odd values free.
    const int which = (index - (down ? glyph::MODE_BUTTON_DOWN : glyph::MODE_BUTTON_UP));
    const bool rhythm = which < 2;
    const bool inOrder = which % 2 == 0;
    Cell c(image, index);
    if (down)
        c.sunken(QColor(236, 233, 226));
    else
        c.raised(FACE);
    QPainter& p = c.p();
    const QColor colour = rhythm ? RHYTHM : PITCH;
    // A pressed button shifts its contents one pixel down and right.
    const double shift = down ? 1 : 0;
    // Numbered elements in a row for "in order"; the same elements scattered for the free mode.
    const double xs[3] = {inOrder ? 6.0 : 4.0, inOrder ? 19.0 : 15.0, inOrder ? 32.0 : 26.0};
    const double ys[3] = {inOrder ? 4.0 : 2.0, 4.0, inOrder ? 4.0 : 7.0};
    const int numbers[3] = {1, 2, 3};
    // order permutes the labels, so the in-order button reads 1 2 3 and the free button reads 3 1
    // 2.
    const int order[3] = {inOrder ? 0 : 2, inOrder ? 1 : 0, inOrder ? 2 : 1};
    for (int i = 0; i < 3; ++i) {
        const QRectF box(xs[i] + shift, ys[i] + shift, 9, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(box, 1.5, 1.5);
        c.text(QString::number(numbers[order[i]]), sansFont(7, true), Qt::white, Qt::AlignCenter, box);
    }
    p.setPen(QPen(colour.darker(120), 1));
    if (inOrder) {
        for (int i = 0; i < 2; ++i) {
            // Each arrow starts one pixel past a 9-pixel box, at the box's vertical centre (4 + 8
            // / 2 = 8).
            const double x = xs[i] + 10 + shift, y = 8 + shift;
            p.drawLine(QPointF(x, y), QPointF(x + 2.5, y));
            p.drawLine(QPointF(x + 1.2, y - 1.5), QPointF(x + 2.5, y));
            p.drawLine(QPointF(x + 1.2, y + 1.5), QPointF(x + 2.5, y));
        }
    } else {
        // A small die: the order is left to chance.
        const QRectF die(38.5 + shift, 4.5 + shift, 6, 6);
        p.setBrush(Qt::white);
        p.drawRect(die);
        p.setBrush(colour.darker(120));
        p.drawEllipse(die.center(), 0.9, 0.9);
    }
}

}  // namespace

void drawSchemePictures(QImage& image)
{
    for (int i = 0; i < 10; ++i) {
        IconCell c(image, glyph::RHYTHM_GENERATOR + i);
        rhythmGenerator(c.p(), i);
    }
    {
        IconCell c(image, glyph::CONTRAST_MARK);
        contrastMark(c.p(), QPointF(9, 6), 4.8);
    }
    for (int i = 0; i < 10; ++i) {
        IconCell c(image, glyph::PITCH_GENERATOR + i);
        pitchGenerator(c.p(), i);
    }
    // Every index from DROP_RHYTHM to SHOW_PITCH inclusive gets a tall picture, so that range must
    // be contiguous.
    for (int i = glyph::DROP_RHYTHM; i <= glyph::SHOW_PITCH; ++i) tallPicture(image, i);
    for (int i = 0; i < 4; ++i) {
        modeButton(image, glyph::MODE_BUTTON_UP + i, false);
        modeButton(image, glyph::MODE_BUTTON_DOWN + i, true);
    }
}

}  // namespace atlas
