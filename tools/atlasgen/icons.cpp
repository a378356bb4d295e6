// Tool-bar, button, tree and cursor pictures, the logo and the scale-degree badges.

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include "atlas.h"
#include "model/chords.h"

namespace atlas {
namespace {

// These code points are declared again in notation.cpp; both copies sit in anonymous namespaces,
// so they do not clash.
constexpr char32_t HEAD_BLACK = 0xE136;
constexpr char32_t CLEF_G = 0xE1A9;

// The first point starts the subpath, each later point adds a straight edge, and closeSubpath
// joins the last point back to the first; an empty list gives an empty path.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The gradient runs along y only, in the painter's logical coordinates, so inside a cell top and
// bottom are cell rows.
QLinearGradient vertical(double top, double bottom, const QColor& a, const QColor& b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// Takes the font's filled head, scales it evenly so its width equals `width`, then moves the
// centre of its bounds onto `centre`.
void noteHead(QPainter& p, QPointF centre, double width, const QColor& colour)
{
    QPainterPath head = musicPath(HEAD_BLACK, 30);
    const QRectF b = head.boundingRect();
    // For example, a head 12 units wide and width 7 gives a scale factor of 7/12 on both axes,
    // which keeps the head's proportions.
    head = QTransform::fromScale(width / b.width(), width / b.width()).map(head);
    const QRectF nb = head.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The bounds are measured again after scaling, because scaling also moves the path's centre.
    p.drawPath(head.translated(centre - nb.center()));
}

// A quarter note with its stem up; the head's centre at `head`.
void note(QPainter& p, QPointF head, double width, double stem, const QColor& colour)
{
    noteHead(p, head, width, colour);
    // The stem is 1.2 pixels wide, with its right edge on the head's right side, and rises `stem`
    // pixels from the head's centre; head (9, 17), width 7 and stem 12 give x 11.3 to 12.5 and y 5
    // to 17.
    p.fillRect(QRectF(head.x() + width / 2 - 1.2, head.y() - stem, 1.2, stem), colour);
}

void chord(QPainter& p, QPointF bottom, double width, const QColor& colour)
{
    // The heads are stacked 0.9 head widths apart; with width 6.5 the step is 5.85 and the stem
    // top is 2 × 5.85 + 8.45 = 20.15 above the bottom head.
    const double step = width * 0.9;
    for (int i = 0; i < 3; ++i) noteHead(p, bottom - QPointF(0, i * step), width, colour);
    p.fillRect(QRectF(bottom.x() + width / 2 - 1.2, bottom.y() - 2 * step - width * 1.3, 1.2, 2 * step + width * 1.3),
               colour);
}

// The triangle runs from the box's left edge to the middle of its right edge. A negative width, as
// in QRectF(12.5, 1.5, -8, 9), puts right() at 4.5, so the triangle points left.
void playTriangle(QPainter& p, QRectF box, const QColor& colour)
{
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(vertical(box.top(), box.bottom(), colour.lighter(130), colour));
    p.drawPath(polygon({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()}));
}

// Two diagonals with half-extent r and round caps; calling it twice with different widths, as
// drawCursors does, gives an outlined cross.
void cross(QPainter& p, QPointF centre, double r, const QColor& colour, double width = 2.2)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(-r, -r), centre + QPointF(r, r));
    p.drawLine(centre + QPointF(-r, r), centre + QPointF(r, -r));
}

void circularArrow(QPainter& p, QPointF centre, double r, const QColor& colour)
{
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles in sixteenths of a degree counter-clockwise; starting at 100° and
    // spanning 280° leaves a gap between 20° and 100° at the upper right.
    p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 100 * 16, 280 * 16);
    // Since cos 100° is about -0.17, the tip sits where the arc starts, and the arrowhead points
    // left along the circle.
    const QPointF tip(centre.x() - r * 0.17, centre.y() - r);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(polygon({tip + QPointF(-3.2, 0), tip + QPointF(0.8, -3), tip + QPointF(0.8, 3)}));
}

void pointerArrow(QPainter& p, QPointF tip, double scale)
{
    // The arrow outline is defined with its tip at (0, 0) in a box about 11 by 17 units; it is
    // scaled first and then moved so the tip lands on `tip`.
    const QPainterPath arrow = QTransform().translate(tip.x(), tip.y()).scale(scale, scale).map(polygon(
        {{0, 0}, {0, 15}, {3.6, 11.6}, {6.2, 17.2}, {8.6, 16.2}, {6.1, 10.7}, {11, 10.7}}));
    // The miter join keeps the outline's corners sharp at small scales.
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// ---- tool bar ---------------------------------------------------------------------------------------------------

void toolNew(QPainter& p)
{
    // Toolbar pictures are drawn for a 24 by 24 cell, the size the resource test expects for them.
    const QPainterPath page = polygon({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}});
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(vertical(2, 22, Qt::white, QColor(225, 230, 240)));
    // The half-pixel shift puts the 1-pixel outline on pixel centres, so it covers whole pixels
    // instead of blurring across two.
    p.drawPath(page.translated(0.5, 0.5));
    p.setBrush(QColor(200, 205, 215));
    // The darker triangle is the page's folded corner, drawn over the page's top-right notch.
    p.drawPath(polygon({{15, 2}, {15, 7}, {20, 7}}).translated(0.5, 0.5));
    note(p, QPointF(11, 17), 5, 8, QColor(60, 60, 140));
}

void toolSave(QPainter& p)
{
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(vertical(2, 22, QColor(80, 120, 200), QColor(40, 70, 150)));
    p.drawPath(polygon({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}).translated(0.5, 0.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 11, 7));
    p.setBrush(QColor(190, 195, 205));
    p.drawRect(QRectF(7.5, 14.5, 9, 6));
    p.fillRect(QRectF(13, 15.5, 2, 4), QColor(40, 60, 110));
}

void toolOpen(QPainter& p)
{
    p.setPen(QPen(QColor(140, 100, 20), 1));
    p.setBrush(vertical(4, 20, QColor(250, 215, 110), QColor(225, 170, 50)));
    p.drawPath(polygon({{2, 5}, {9, 5}, {11, 7}, {19, 7}, {19, 20}, {2, 20}}).translated(0.5, 0.5));
    p.setBrush(vertical(10, 20, QColor(255, 235, 150), QColor(240, 195, 80)));
    p.drawPath(polygon({{5, 10}, {22, 10}, {19, 20}, {2, 20}}).translated(0.5, 0.5));
}

void toolHelp(QPainter& p)
{
    // The gradient centre sits above and left of the circle's centre, giving a lit top-left.
    QRadialGradient g(QPointF(9, 8), 12);
    g.setColorAt(0, QColor(120, 170, 250));
    g.setColorAt(1, QColor(30, 80, 180));
    p.setPen(QPen(QColor(20, 50, 120), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(2.5, 2.5, 19, 19));
    p.setPen(Qt::white);
    p.setFont(serifFont(15, true));
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
}

void toolDemo(QPainter& p, int number)
{
    // A screen with the demonstration's number and the pointer that moves over it.
    p.setPen(QPen(QColor(40, 60, 70), 1));
    // The screen's gradient matches its rectangle's vertical extent, so it runs from light at the
    // top to dark at the bottom.
    p.setBrush(vertical(2, 18, QColor(90, 190, 190), QColor(20, 120, 130)));
    p.drawRoundedRect(QRectF(1.5, 2.5, 19, 15), 2, 2);
    p.fillRect(QRectF(8, 18, 6, 2), QColor(70, 80, 90));
    p.fillRect(QRectF(5, 20, 12, 2), QColor(70, 80, 90));
    p.setPen(Qt::white);
    p.setFont(sansFont(12, true));
    // The number is centred in a box slightly narrower than the screen, keeping it clear of the
    // pointer drawn on the right.
    p.drawText(QRectF(1.5, 2.5, 15, 15), Qt::AlignCenter, QString::number(number));
    pointerArrow(p, QPointF(14.5, 10.5), 0.72);
}

void toolTheory(QPainter& p)
{
    p.setPen(QPen(QColor(90, 40, 20), 1));
    p.setBrush(vertical(3, 21, QColor(200, 90, 60), QColor(140, 50, 30)));
    p.drawRoundedRect(QRectF(4.5, 2.5, 15, 19), 1.5, 1.5);
    p.fillRect(QRectF(6, 19, 13, 2), QColor(245, 240, 225));
    p.setPen(QPen(QColor(250, 230, 170), 1));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(8, 6.5 + 2 * i), QPointF(17, 6.5 + 2 * i));
    note(p, QPointF(11, 15.5), 4, 5, QColor(250, 230, 170));
}

void toolSteps(QPainter& p)
{
    const QColor colour(230, 130, 30);
    p.setPen(QPen(colour.darker(160), 1));
    p.setBrush(vertical(4, 21, colour.lighter(130), colour));
    // The outline climbs in three 5-pixel steps; the text boxes below are the three step faces.
    p.drawPath(polygon({{2, 21}, {2, 16}, {8, 16}, {8, 11}, {14, 11}, {14, 6}, {21, 6}, {21, 21}}).translated(0.5, 0.5));
    p.setPen(Qt::white);
    p.setFont(sansFont(6, true));
    p.drawText(QRectF(2, 16, 6, 5), Qt::AlignCenter, "1");
    p.drawText(QRectF(8, 11, 6, 5), Qt::AlignCenter, "2");
    p.drawText(QRectF(14, 6, 7, 5), Qt::AlignCenter, "3");
}

void drawToolBar(QImage& image)
{
    // Ids 0 to 16 are drawn. Each IconCell is a local in the loop body, so it is destroyed at the
    // end of its iteration, before the copying loop below reads the atlas pixels back.
    for (int id = 0; id <= 16; ++id) {
        IconCell c(image, glyph::TOOLBAR + id);
        QPainter& p = c.p();
        switch (id) {
        case 0: toolNew(p); break;
        case 1: toolSave(p); break;
        case 2: toolOpen(p); break;
        case 3: playTriangle(p, QRectF(6.5, 4.5, 13, 15), QColor(40, 170, 60)); break;
        case 4:
            p.setPen(QPen(QColor(120, 20, 20), 1));
            p.setBrush(vertical(5, 19, QColor(240, 90, 80), QColor(190, 30, 30)));
            p.drawRoundedRect(QRectF(5.5, 5.5, 13, 13), 2, 2);
            break;
        case 14: toolTheory(p); break;
        case 15: toolSteps(p); break;
        case 16: toolHelp(p); break;
        // Ids 5 to 13 reach this branch and show the numbers 1 to 9.
        default: toolDemo(p, id - 4); break;
        }
    }
    // Disabled faces: the same pictures, grey and faded.
    for (int id = 0; id < 16; ++id) {
        const TRect from = glyph::rect(glyph::TOOLBAR + id);
        const TRect to = glyph::rect(glyph::TOOLBAR_DISABLED + id);
        // The copy uses the enabled picture's size for both rectangles.
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x) {
                const QColor c = image.pixelColor(from.left + x, from.top + y);
                QColor out = c;
                // Key pixels are copied unchanged, so a disabled picture is transparent in the
                // same places as its enabled one.
                if (c != TRANSPARENT_KEY) {
                    const int grey = qGray(c.rgb());
                    // Brightness 0..255 is compressed to 150..235: black becomes 150 and mid grey
                    // 128 becomes 150 + 10880 / 255 = 192, so every disabled picture is light and
                    // flat.
                    const int faded = 150 + grey * 85 / 255;
                    out = QColor(faded, faded, faded);
                }
                image.setPixelColor(to.left + x, to.top + y, out);
            }
    }
}

// ---- the period view's mode buttons -----------------------------------------------------------------------------

void modeGroupPicture(QPainter& p, int which, bool down)
{
    // When pressed, the whole picture moves one pixel down and to the right, together with the
    // sunken bevel drawn by drawModeGroup.
    const double s = down ? 1 : 0;
    const QColor ink(30, 30, 30);
    switch (which) {
    case 0:  // select notes
        note(p, QPointF(9 + s, 17 + s), 7, 12, ink);
        pointerArrow(p, QPointF(13 + s, 8 + s), 0.7);
        break;
    case 1:  // select chords
        chord(p, QPointF(9 + s, 19 + s), 6.5, QColor(150, 40, 120));
        pointerArrow(p, QPointF(13 + s, 8 + s), 0.7);
        break;
    case 2:  // a chord for the notes there are
        note(p, QPointF(6 + s, 10 + s), 5.5, 8, ink);
        note(p, QPointF(13 + s, 8 + s), 5.5, 8, ink);
        p.fillRect(QRectF(3 + s, 14 + s, 17, 8), QColor(255, 220, 240));
        for (int i = 0; i < 3; ++i) noteHead(p, QPointF(11.5 + s, 20.5 + s - i * 2.6), 4.6, QColor(150, 40, 120));
        break;
    case 3:  // delete notes
        note(p, QPointF(9 + s, 16 + s), 7, 11, ink);
        cross(p, QPointF(15 + s, 15 + s), 4.5, QColor(210, 30, 30));
        break;
    case 5:  // choose notes one after another
        note(p, QPointF(6 + s, 17 + s), 5.5, 9, ink);
        note(p, QPointF(13 + s, 13 + s), 5.5, 9, ink);
        p.setPen(QPen(QColor(40, 120, 200), 1.6));
        p.drawLine(QPointF(15 + s, 20 + s), QPointF(19 + s, 20 + s));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 120, 200));
        p.drawPath(polygon({{19 + s, 17 + s}, {19 + s, 23 + s}, {22 + s, 20 + s}}));
        break;
    // Index 4 and any index outside the listed cases draw the same picture.
    case 4:
    default: {  // generate a motive towards light marks
        QPainterPath wave;
        wave.moveTo(2 + s, 18 + s);
        wave.cubicTo(7 + s, 8 + s, 11 + s, 22 + s, 20 + s, 9 + s);
        p.setPen(QPen(QColor(40, 120, 200), 1.6, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
        p.setPen(QPen(QColor(120, 90, 0), 1));
        p.setBrush(QColor(255, 210, 40));
        p.drawPath(polygon({{17 + s, 2 + s}, {21 + s, 6 + s}, {17 + s, 10 + s}, {13 + s, 6 + s}}));
        noteHead(p, QPointF(4 + s, 18 + s), 5.5, ink);
        noteHead(p, QPointF(11 + s, 15 + s), 5.5, ink);
        break;
    }
    }
}

void drawModeGroup(QImage& image)
{
    // Pictures 0 to 4 use consecutive up and down ids; picture 5 has its own pair of ids.
    for (int i = 0; i < 6; ++i)
        for (bool down : {false, true}) {
            const int up = i < 5 ? glyph::MODE_GROUP_UP + i : glyph::MODE_GROUP_NOTE_UP;
            const int pressed = i < 5 ? glyph::MODE_GROUP_DOWN + i : glyph::MODE_GROUP_NOTE_DOWN;
            IconCell c(image, down ? pressed : up);
            QPainter& p = c.p();
            // The bevel is drawn without antialiasing so that its lines fill whole pixels;
            // antialiasing is turned on again before the picture is drawn.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(0, 0, c.width(), c.height(), down ? QColor(236, 233, 226) : FACE);
            p.setPen(down ? Qt::white : GREY);
            // The border is drawn in one colour, then the left and top lines overwrite it in the
            // other, which swaps the bevel's light and dark sides when pressed.
            p.drawRect(0, 0, c.width() - 1, c.height() - 1);
            p.setPen(down ? GREY : Qt::white);
            // The left line stops at height - 2, leaving the bottom-left pixel in the border
            // colour.
            p.drawLine(0, c.height() - 2, 0, 0);
            p.drawLine(0, 0, c.width() - 2, 0);
            p.setRenderHint(QPainter::Antialiasing, true);
            modeGroupPicture(p, i, down);
        }
}

// ---- small pictures ---------------------------------------------------------------------------------------------

void drawTree(QImage& image)
{
    const QColor colours[4] = {QColor(130, 60, 180), QColor(40, 100, 210), QColor(30, 150, 80), QColor(230, 130, 20)};
    const double sizes[4] = {7.5, 6.8, 6.0, 5.0};
    // Eight pictures: i % 4 picks the colour and size, which shrinks from 7.5 to 5, and pictures 4
    // to 7 add a larger yellow diamond behind.
    for (int i = 0; i < 8; ++i) {
        IconCell c(image, glyph::TREE + i);
        QPainter& p = c.p();
        const QColor colour = colours[i % 4];
        const double r = sizes[i % 4];
        const QPointF o(8, 8);
        if (i >= 4) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 60));
            p.drawPath(polygon({o + QPointF(0, -8), o + QPointF(8, 0), o + QPointF(0, 8), o + QPointF(-8, 0)}));
        }
        // The gradient runs diagonally across the diamond's bounds, from lighter at the top left
        // to darker at the bottom right.
        QLinearGradient g(o.x() - r, o.y() - r, o.x() + r, o.y() + r);
        g.setColorAt(0, colour.lighter(170));
        g.setColorAt(1, colour.darker(110));
        p.setPen(QPen(colour.darker(170), 1));
        p.setBrush(g);
        p.drawPath(polygon({o + QPointF(0, -r), o + QPointF(r, 0), o + QPointF(0, r), o + QPointF(-r, 0)}));
    }
}

void drawSmallButtons(QImage& image)
{
    {
        // These two use Cell with a white fill rather than IconCell, so they have no keyed
        // background and stay opaque.
        Cell c(image, glyph::PLAY_STRIP);
        c.fill(Qt::white);
        c.fillPath(polygon({{2.5, 1.5}, {10.5, 6}, {2.5, 10.5}}), INK);
    }
    {
        Cell c(image, glyph::DELETE_MARK);
        c.fill(Qt::white);
        cross(c.p(), QPointF(6, 6), 3.8, QColor(200, 30, 30), 2.4);
    }
    // Scheme commands: clear, default, invert, mix, random.
    for (int i = 0; i < 5; ++i) {
        IconCell c(image, glyph::SCHEME_COMMAND + i);
        QPainter& p = c.p();
        const QColor ink(50, 50, 60);
        switch (i) {
        case 0: cross(p, QPointF(9, 6), 4, QColor(200, 30, 30)); break;
        case 1: circularArrow(p, QPointF(9, 6.5), 4.2, ink); break;
        case 2:
            p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 4), QPointF(15, 4));
            p.drawLine(QPointF(3, 8), QPointF(15, 8));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(polygon({{16.5, 4}, {13, 1.5}, {13, 6.5}}));
            p.drawPath(polygon({{1.5, 8}, {5, 5.5}, {5, 10.5}}));
            break;
        case 3:
            p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(2, 2.5), QPointF(14, 9.5));
            p.drawLine(QPointF(2, 9.5), QPointF(14, 2.5));
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(polygon({{16.5, 10.5}, {12, 11.2}, {14.2, 7}}));
            p.drawPath(polygon({{16.5, 1.5}, {14.2, 5}, {12, 0.8}}));
            break;
        default:
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(4.5, 0.5, 10, 10), 2, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            for (QPointF d : {QPointF(7, 3), QPointF(9.5, 5.5), QPointF(12, 8)}) p.drawEllipse(d, 1, 1);
            break;
        }
    }
    // Fast menu: delete all notes, delete all from scheme, default scheme, previous, next.
    for (int i = 0; i < 5; ++i) {
        IconCell c(image, glyph::FAST_MENU + i);
        QPainter& p = c.p();
        switch (i) {
        case 0:
            note(p, QPointF(7, 9), 5, 7, INK);
            cross(p, QPointF(12.5, 7), 3.2, QColor(200, 30, 30), 1.8);
            break;
        case 1:
            // bars draws each length as a bar along one row; all lengths here are positive, so
            // there are no pause lines.
            bars(p, 1, 3, 5, {4, 3, 5});
            cross(p, QPointF(13, 6), 3.2, QColor(200, 30, 30), 1.8);
            break;
        case 2:
            bars(p, 1, 4, 4, {3, 4});
            circularArrow(p, QPointF(13, 6.5), 3.6, QColor(50, 50, 60));
            break;
        // The negative width makes this triangle point left for "previous", while the next case
        // points right.
        case 3: playTriangle(p, QRectF(12.5, 1.5, -8, 9), QColor(60, 110, 200)); break;
        default: playTriangle(p, QRectF(5.5, 1.5, 8, 9), QColor(60, 110, 200)); break;
        }
    }
    // Soprano motions of a chord candidate.
    for (int i = 0; i < 6; ++i) {
        IconCell c(image, glyph::MOTION + i);
        QPainter& p = c.p();
        const QColor ink(40, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // With up set, d is -1 and the six points form a 2-pixel-thick chevron whose apex is 4
        // pixels above y; chevron(5, true) spans rows 1 to 7.
        auto chevron = [&](double y, bool up) {
            const double d = up ? -1 : 1;
            p.drawPath(polygon({{1, y}, {5, y + 4 * d}, {9, y}, {9, y - 2 * d}, {5, y + 2 * d}, {1, y - 2 * d}}));
        };
        switch (i) {
        // From index 0 to 4 the pictures go from two chevrons up, through one up, a flat bar and
        // one down, to two down; any higher index draws the ten-point star.
        case 0: chevron(5, true); chevron(9.5, true); break;
        case 1: chevron(7.5, true); break;
        case 2: p.drawRect(QRectF(1, 4, 8, 2)); break;
        case 3: chevron(2.5, false); break;
        case 4: chevron(0.5, false); chevron(5, false); break;
        default:
            p.setBrush(QColor(220, 160, 0));
            p.setPen(QPen(QColor(120, 80, 0), 0.8));
            p.drawPath(polygon({{5, 0.5}, {6.2, 3.6}, {9.5, 3.8}, {6.9, 5.9}, {7.8, 9.2}, {5, 7.3}, {2.2, 9.2},
                                {3.1, 5.9}, {0.5, 3.8}, {3.8, 3.6}}));
            break;
        }
    }
    // Development panel buttons: play, more, play all.
    for (int i = 0; i < 3; ++i) {
        IconCell c(image, glyph::EFFECT_BUTTON + i);
        QPainter& p = c.p();
        const QColor green(40, 170, 60);
        switch (i) {
        case 0: playTriangle(p, QRectF(5.5, 1.5, 8, 9), green); break;
        case 1:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(50, 90, 190));
            p.drawRect(QRectF(4, 5, 10, 2.2));
            p.drawRect(QRectF(7.9, 1, 2.2, 10));
            break;
        default:
            playTriangle(p, QRectF(1.5, 1.5, 7, 9), green);
            playTriangle(p, QRectF(9.5, 1.5, 7, 9), green);
            break;
        }
    }
    // Direction of a turn: up, down, none.
    for (int i = 0; i < 3; ++i) {
        IconCell c(image, glyph::DIRECTION + i);
        QPainter& p = c.p();
        p.setPen(Qt::NoPen);
        p.setBrush(PITCH.darker(120));
        if (i == 0) p.drawPath(polygon({{5, 1}, {9.5, 8.5}, {0.5, 8.5}}));
        if (i == 1) p.drawPath(polygon({{5, 9}, {9.5, 1.5}, {0.5, 1.5}}));
        // Any index other than 0 and 1 here is 2, which draws a dot.
        if (i == 2) p.drawEllipse(QPointF(5, 5), 3, 3);
    }
    {
        // A light mark: a flag on a pole whose foot is the mark's place.
        IconCell c(image, glyph::LIGHT);
        QPainter& p = c.p();
        // The pole lies along the cell's left edge, so the flag's foot is at the bottom left.
        p.fillRect(QRectF(1, 0, 1.2, 14), QColor(60, 60, 60));
        p.setPen(QPen(QColor(150, 100, 0), 0.8));
        p.setBrush(QColor(255, 200, 30));
        p.drawPath(polygon({{2.2, 0.5}, {8.5, 3}, {2.2, 5.5}}));
    }
}

// ---- cursors, logo, degree badges -------------------------------------------------------------------------------

void drawCursors(QImage& image)
{
    for (int i = 0; i < 8; ++i) {
        IconCell c(image, glyph::CURSOR + i);
        QPainter& p = c.p();
        const QColor chordColour(150, 40, 120);
        switch (i) {
        case 5:  // delete: a cross whose centre is the hot spot
            // The cross is drawn wide in white and then narrower in red, giving an outline that
            // stays visible on any background.
            cross(p, QPointF(16, 16), 7, Qt::white, 5);
            cross(p, QPointF(16, 16), 7, QColor(200, 30, 30), 2.6);
            // A continue inside a switch applies to the enclosing for loop, so the delete and
            // light-mark cursors skip the pointer arrow below.
            continue;
        case 6:  // light mark: its foot is the hot spot
            p.fillRect(QRectF(14.5, 8, 2, 23), Qt::black);
            p.setPen(QPen(QColor(120, 80, 0), 1));
            p.setBrush(QColor(255, 200, 30));
            p.drawPath(polygon({{16.5, 8}, {27, 12.5}, {16.5, 17}}));
            continue;
        default: break;
        }
        // Every other cursor gets the arrow with its tip at (3.5, 3.5) and a small picture in the
        // lower right.
        pointerArrow(p, QPointF(3.5, 3.5), 1.0);
        switch (i) {
        case 0: playTriangle(p, QRectF(17.5, 16.5, 11, 13), QColor(40, 170, 60)); break;
        case 1:
            note(p, QPointF(19, 21), 6, 10, Qt::black);
            chord(p, QPointF(26, 29), 5, chordColour);
            break;
        case 2: note(p, QPointF(22, 26), 7, 13, Qt::black); break;
        case 3: chord(p, QPointF(22, 28), 6.5, chordColour); break;
        case 4:
            note(p, QPointF(22, 19), 6, 9, Qt::black);
            for (int k = 0; k < 3; ++k) noteHead(p, QPointF(22, 30 - k * 3.4), 5.5, chordColour);
            break;
        default:
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(15.5, 17.5, 14, 11));
            break;
        }
    }
}

void drawLogo(QImage& image)
{
    IconCell c(image, glyph::LOGO);
    QPainter& p = c.p();
    QLinearGradient g(0, 0, 48, 48);
    g.setColorAt(0, QColor(70, 110, 220));
    g.setColorAt(1, QColor(120, 50, 170));
    p.setPen(QPen(QColor(40, 30, 90), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 47, 47), 8, 8);
    // The staff lines are white with alpha 110, so the gradient shows through them.
    p.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(5, 14.5 + 5 * i), QPointF(43, 14.5 + 5 * i));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The clef path's origin is the font's baseline point, placed at (6, 29.5) on the third staff
    // line from the top.
    p.drawPath(musicPath(CLEF_G, 20).translated(6, 29.5));
    const double heads[4][2] = {{23, 27}, {29, 22}, {35, 19.5}, {41, 24.5}};
    for (const auto& h : heads) note(p, QPointF(h[0], h[1]), 5.2, 11, QColor(255, 230, 120));
}

void drawDegrees(QImage& image)
{
    for (int degree = 1; degree <= 7; ++degree) {
        Cell c(image, glyph::DEGREE + degree - 1);
        c.fill(Qt::white);
        // These values match what the resource test expects from degreeColour for degrees 1 and 7.
        static constexpr TColor COLOURS[7] = {0xFFFF00, 0x91BB42, 0xFEE881, 0x43FE68, 0xFED71D, 0x9DDBAD, 0xC28FFA};
        const TColor t = COLOURS[degree - 1];
        // TColor is split with red in the low byte and blue in the high byte, the same order the
        // test checks for toQColor.
        const QColor fill(static_cast<int>(t & 0xFF), static_cast<int>((t >> 8) & 0xFF), static_cast<int>((t >> 16) & 0xFF));
        c.p().setPen(QPen(fill.darker(200), 1));
        c.p().setBrush(fill);
        // A 13-pixel circle inset by half a pixel, so its 1-pixel outline stays inside the
        // picture.
        c.p().drawEllipse(QRectF(0.5, 0.5, 13, 13));
        c.text(QString::number(degree), sansFont(10, true), QColor(20, 20, 20));
    }
}

}  // namespace

void drawIcons(QImage& image)
{
    // Each call draws into its own glyph ids; main calls this after drawNotation and drawPictures.
    drawToolBar(image);
    drawModeGroup(image);
    drawTree(image);
    drawSmallButtons(image);
    drawCursors(image);
    drawLogo(image);
    drawDegrees(image);
}

}  // namespace atlas
