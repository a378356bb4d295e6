// Pictures of the scheme elements and chord cells: note values and rests for the rhythm buttons, pitch turns with
// their markers, the motive types, chord function signs and figures, scheme-command and scheme-mode pictures.

#include <QTransform>
#include <vector>

#include "atlas.h"

namespace atlas {
namespace {

// Draws the atlas cells for note-value and rest buttons, pitch-turn contours and their markers,
// the poetic-feet motive types, and the chord sign and figure cells, then calls drawSchemePictures
// for the rest. Each picture opens a Cell on a glyph index and fills its background before
// drawing. Durations and turns are drawn twice: once on white at the base index and once on
// SELECTED at the matching _SECOND index. drawDuration first measures its pieces on a scratch
// image and then paints them centred, so paintNote and paintRest must return the same advance in
// both passes. drawPictures is the single entry point and runs the groups in a fixed order.
constexpr char32_t HEAD_BLACK = 0xE136, HEAD_HALF = 0xE135;
constexpr char32_t FLAG_UP_8 = 0xE199, FLAG_UP_16 = 0xE19A;
constexpr char32_t REST_16 = 0xE10A, REST_8 = 0xE109, REST_4 = 0xE107;

// Staff space of the symbols on the rhythm buttons.
constexpr double BUTTON_SIZE = 26;  // font size; staff space 6.5

struct NotePart {
    int ticks;     // 30..240; negative for a rest
    double width;  // advance
};

// One note value drawn with its stem up: head at the bottom, stem, flags, dot. Returns the advance.
double paintNote(Cell& c, double x, double baseline, int ticks, const QColor& ink)
{
    // Only a 240-tick piece gets the open half head; every shorter piece (30 to 180) uses the
    // black head.
    const bool open = ticks >= 240;
    const QPainterPath head = musicPath(open ? HEAD_HALF : HEAD_BLACK, BUTTON_SIZE);
    const QRectF hb = head.boundingRect();
    // Shifts the head so its left edge sits exactly on x, whatever side bearing the outline has,
    // with the glyph origin on the baseline.
    c.fillPath(head.translated(x - hb.left(), baseline), ink);
    // The stem overlaps the head's right edge by one pixel so the two join without a gap.
    const double stemX = x + hb.width() - 1.0;
    const double stemTop = baseline - BUTTON_SIZE * 0.85;
    // Antialiasing is turned off so the 1-pixel stem lands as one solid column instead of two
    // half-grey ones, then turned back on for the paths that follow.
    c.p().setRenderHint(QPainter::Antialiasing, false);
    c.p().fillRect(QRectF(stemX, stemTop, 1.0, baseline - stemTop), ink);
    c.p().setRenderHint(QPainter::Antialiasing, true);
    double right = x + hb.width();
    // Flag count by value: 30 gets the two-flag glyph, 60 and 90 get one flag, and 120, 180 and
    // 240 get none; a 90 is therefore a one-flag piece that also takes a dot below.
    const int flags = ticks == 30 ? 2 : (ticks == 60 || ticks == 90) ? 1 : 0;
    if (flags > 0) {
        QPainterPath flag = musicPath(flags == 1 ? FLAG_UP_8 : FLAG_UP_16, BUTTON_SIZE);
        const QRectF fb = flag.boundingRect();
        // Pins the flag's top-left to the stem top, so it hangs from the stem whatever origin the
        // glyph has.
        c.fillPath(flag.translated(stemX - fb.left(), stemTop - fb.top()), ink);
        right = std::max(right, stemX + fb.width());
    }
    // 90 and 180 are 1.5 times 60 and 120, so they take a dot just right of the head, 3.5 pixels
    // above the baseline.
    if (ticks == 90 || ticks == 180) {
        QPainterPath dot;
        dot.addEllipse(QRectF(x + hb.width() + 1.5, baseline - 3.5, 2.6, 2.6));
        c.fillPath(dot, ink);
        // The advance grows to cover the dot: a 1.5 gap plus a 2.6 diameter gives about 4.1,
        // rounded up to 4.5 past the head.
        right = std::max(right, x + hb.width() + 4.5);
    }
    return right - x;
}

// Draws a rest around the middle line and returns its advance; a 240-tick rest is drawn by hand as
// a 7×3 block sitting on a 13-pixel line, and every other value uses a rest glyph plus an optional
// dot.
double paintRest(Cell& c, double x, double middle, int ticks, const QColor& ink)
{
    if (ticks == 240) {
        c.p().setRenderHint(QPainter::Antialiasing, false);
        c.p().fillRect(QRectF(x, middle - 1, 13, 1), ink);
        c.p().fillRect(QRectF(x + 3, middle - 4, 7, 3), ink);
        c.p().setRenderHint(QPainter::Antialiasing, true);
        return 13;
    }
    // Glyph choice mirrors paintNote's flag count: 30 uses REST_16, 60 and 90 use REST_8, and
    // anything else (120, 180) uses REST_4.
    const char32_t code = ticks == 30 ? REST_16 : (ticks == 60 || ticks == 90) ? REST_8 : REST_4;
    const QPainterPath rest = musicPath(code, BUTTON_SIZE);
    const QRectF b = rest.boundingRect();
    c.fillPath(rest.translated(x - b.left(), middle), ink);
    double width = b.width();
    if (ticks == 90 || ticks == 180) {
        QPainterPath dot;
        dot.addEllipse(QRectF(x + width + 1.5, middle - 5, 2.6, 2.6));
        c.fillPath(dot, ink);
        width += 4.5;
    }
    return width;
}

// The pieces a value is drawn with: 150 and 210 are a quarter tied to a sixteenth or a dotted eighth.
std::vector<int> piecesOf(int ticks)
{
    // The sign is dropped here and drawDuration tracks the rest/note choice itself; -150 gives
    // {120, 30}, while -90 stays {90}.
    const int length = ticks < 0 ? -ticks : ticks;
    if (length == 150) return {120, 30};
    if (length == 210) return {120, 90};
    return {length};
}

// Draws one duration button; a negative duration is a rest. Two pieces are spread so the first
// starts at x 2 and the last ends 2 pixels from the right edge; a single piece is centred.
void drawDuration(QImage& image, int index, int duration, const QColor& background)
{
    Cell c(image, index);
    c.fill(background);
    const bool rest = duration < 0;
    const std::vector<int> pieces = piecesOf(duration);
    // Lay out once to measure, then centre.
    QImage scratch(64, 64, QImage::Format_RGB32);
    double total = 0;
    std::vector<double> widths;
    {
        // The probe paints the same pieces into a throwaway 64×64 image only to collect their
        // advances, so the real cell is not drawn on until widths and gap are known.
        Cell probe(scratch, TRect{0, 0, 63, 63});
        for (int piece : pieces) {
            const double w = rest ? paintRest(probe, 0, 32, piece, INK) : paintNote(probe, 0, 50, piece, INK);
            widths.push_back(w);
            total += w;
        }
    }
    // The gap makes the row span the cell minus 2 pixels on each side: widths 10 and 8 in a
    // 40-pixel cell give gap = (40 − 4 − 18) / 1 = 18.
    const double gap = pieces.size() > 1 ? (c.width() - 4 - total) / (pieces.size() - 1) : 0;
    double x = pieces.size() > 1 ? 2 : (c.width() - total) / 2.0;
    // Notes stand on a baseline 8.5 pixels above the cell bottom so the upward stem fits, and the
    // space below is left for the tie; rests are centred vertically instead.
    const double baseline = c.height() - 8.5;
    const double middle = c.height() / 2.0;
    // Records each piece's left x so the tie can be anchored on the first two heads.
    std::vector<double> heads;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        heads.push_back(x);
        if (rest)
            paintRest(c, x, middle, pieces[i], INK);
        else
            paintNote(c, x, baseline, pieces[i], INK);
        x += widths[i] + gap;
    }
    // Only tied notes get a tie, and a split rest stays as two separate rests. The tie is a closed
    // crescent under the heads: the outer curve bulges 3.5 pixels down and the inner one 2.3.
    if (!rest && pieces.size() > 1) {
        QPainterPath tie;
        const double x0 = heads[0] + 4, x1 = heads[1] + 3, y = baseline + 4.5;
        tie.moveTo(x0, y);
        tie.cubicTo(x0 + 3, y + 3.5, x1 - 3, y + 3.5, x1, y);
        tie.cubicTo(x1 - 3, y + 2.3, x0 + 3, y + 2.3, x0, y);
        c.fillPath(tie, INK);
    }
}

void drawDurations(QImage& image)
{
    for (int i = 0; i < 16; ++i) {
        // Indices 0–7 are notes of 30 to 240 ticks in steps of 30, and indices 8–15 are the same
        // values as rests; for example i = 9 gives (1 + 1) × 30 × −1 = −60.
        const int ticks = (i % 8 + 1) * 30 * (i < 8 ? 1 : -1);
        drawDuration(image, glyph::DURATION + i, ticks, Qt::white);
        drawDuration(image, glyph::DURATION_SECOND + i, ticks, SELECTED);
    }
}

// A pitch turn as a contour: chord tones are filled heads, non-chord tones open ones.
struct TurnPoint {
    double step;
    double level;
    bool chord;
};

// Each point is a horizontal step and a level up or down. Kind 0 is a single tone, kinds 1–4 move
// between chord tones by 0, 2, 4 or 6 levels, and kinds 5 onward pass through non-chord tones. Any
// kind not listed, including 9, takes the default figure.
std::vector<TurnPoint> turnFigure(int kind)
{
    switch (kind) {
    case 0: return {{0, 0, true}};
    case 1: return {{0, 0, true}, {1, 0, true}};
    case 2: return {{0, 0, true}, {1, 2, true}};
    case 3: return {{0, 0, true}, {1, 4, true}};
    case 4: return {{0, 0, true}, {1, 6, true}};
    case 5: return {{0, 0, true}, {1, 1, false}, {2, 0, true}};
    case 6: return {{0, 0, true}, {1, 1, false}, {2, 2, true}};
    case 7: return {{0, 0, true}, {1, 1, false}, {2, -1, false}, {3, 0, true}};
    case 8: return {{0, 0, true}, {1, 3, false}, {2, 2, true}};
    default: return {{0, 0, true}, {1, 1, false}, {2, 4, true}};
    }
}

void drawTurn(QImage& image, int index, int kind, const QColor& background)
{
    Cell c(image, index);
    c.fill(background);
    const std::vector<TurnPoint> figure = turnFigure(kind);
    // The bounds start at 0 because every figure begins at step 0 and level 0.
    double minLevel = 0, maxLevel = 0, maxStep = 0;
    for (const TurnPoint& p : figure) {
        minLevel = std::min(minLevel, p.level);
        maxLevel = std::max(maxLevel, p.level);
        maxStep = std::max(maxStep, p.step);
    }
    const double headW = 7.5, headH = 5.6;
    const double margin = 3;
    // xStep places the last point against the right margin; a one-point figure has maxStep 0 and
    // is centred horizontally by centre().
    const double xStep = maxStep > 0 ? (c.width() - 2 * margin - headW) / maxStep : 0;
    const double levels = maxLevel - minLevel;
    // The vertical step is capped at 4.5 pixels so flat-ish figures stay compact, and a figure on
    // one level gets 0. For example, kind 7 spans levels −1 to 1, so yStep is min(4.5, (h − 11.6)
    // / 2).
    const double yStep = levels > 0 ? std::min(4.5, (c.height() - 2 * margin - headH) / levels) : 0;
    // yBase is the y of level 0, chosen so the lowest level lands half the span below the cell's
    // middle and the highest level half the span above it.
    const double yBase = c.height() / 2.0 + (levels * yStep) / 2.0 + minLevel * yStep;
    auto centre = [&](const TurnPoint& p) {
        const double x = maxStep > 0 ? margin + headW / 2 + p.step * xStep : c.width() / 2.0;
        return QPointF(x, yBase - p.level * yStep);
    };
    c.p().setPen(QPen(QColor(110, 110, 110), 1.2));
    // The connecting lines are drawn first so the heads cover their ends.
    for (std::size_t i = 1; i < figure.size(); ++i) c.p().drawLine(centre(figure[i - 1]), centre(figure[i]));
    for (const TurnPoint& p : figure) {
        const QPointF o = centre(p);
        QPainterPath head;
        head.addEllipse(o, headW / 2, headH / 2);
        // Each head is rotated 20 degrees about its own centre, which requires translating to the
        // centre and back around the rotation.
        const QTransform tilt = QTransform().translate(o.x(), o.y()).rotate(-20).translate(-o.x(), -o.y());
        head = tilt.map(head);
        c.p().setPen(QPen(INK, 1.1));
        c.p().setBrush(p.chord ? QBrush(INK) : QBrush(Qt::white));
        c.p().drawPath(head);
    }
}

void drawTurns(QImage& image)
{
    for (int kind = 0; kind < 10; ++kind) {
        drawTurn(image, glyph::TURN + kind, kind, Qt::white);
        drawTurn(image, glyph::TURN_SECOND + kind, kind, SELECTED);
    }
    // The four marker cells are a 3-pixel bar at the left edge on white; the second set differs
    // only in the bar colour.
    for (int i = 0; i < 4; ++i) {
        for (bool second : {false, true}) {
            Cell c(image, (second ? glyph::MARKER_SECOND : glyph::MARKER) + i);
            c.fill(Qt::white);
            c.p().fillRect(0, 0, 3, c.height(), second ? SELECTION_INK : QColor(60, 70, 90));
        }
    }
}

// Poetic feet: prosody marks over the notes, a bar line before the strong beat.
void drawMotiveTypes(QImage& image)
{
    // Weak (false) and strong (true) syllables with a bar line before each strong one.
    const std::vector<std::vector<bool>> feet = {{false, true}, {true, false}, {false, true, false}};
    for (int type = 0; type < 3; ++type) {
        Cell c(image, glyph::MOTIVE_TYPE + type);
        c.fill(Qt::white);
        const auto& foot = feet[static_cast<std::size_t>(type)];
        const double slot = 19;
        const double bar = 6;
        // The width reserves room for one bar line, which matches these feet because each has
        // exactly one strong syllable; the group is then centred on that width.
        double width = foot.size() * slot + bar;
        double x = (c.width() - width) / 2.0;
        const double baseline = 27;
        // A strong syllable gets a bar line before it and an open head; a weak one gets a black
        // head with a slightly smaller eighth flag.
        for (bool strong : foot) {
            if (strong) {
                c.p().setRenderHint(QPainter::Antialiasing, false);
                c.p().fillRect(QRectF(x + 2, 9, 1, 21), INK);
                c.p().setRenderHint(QPainter::Antialiasing, true);
                x += bar;
            }
            const QPainterPath head = musicPath(strong ? HEAD_HALF : HEAD_BLACK, BUTTON_SIZE);
            const QRectF hb = head.boundingRect();
            const double hx = x + (slot - hb.width()) / 2.0 - 2;
            c.fillPath(head.translated(hx - hb.left(), baseline - 1), INK);
            const double stemX = hx + hb.width() - 1;
            c.p().setRenderHint(QPainter::Antialiasing, false);
            c.p().fillRect(QRectF(stemX, baseline - 17, 1, 16), INK);
            c.p().setRenderHint(QPainter::Antialiasing, true);
            if (!strong) {
                QPainterPath flag = musicPath(FLAG_UP_8, BUTTON_SIZE * 0.85);
                const QRectF fb = flag.boundingRect();
                c.fillPath(flag.translated(stemX - fb.left(), baseline - 17 - fb.top()), INK);
            }
            // The prosody mark: a breve for the weak syllable, a macron for the strong one.
            const double mx = hx + hb.width() / 2.0;
            c.p().setPen(QPen(QColor(170, 40, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
            c.p().setBrush(Qt::NoBrush);
            if (strong) {
                // The macron is a flat line at y 4; the breve's control point at 8.5 makes its
                // lowest point (1.5 + 2·8.5 + 1.5) / 4 = 5.
                c.p().drawLine(QPointF(mx - 4.5, 4), QPointF(mx + 4.5, 4));
            } else {
                QPainterPath breve;
                breve.moveTo(mx - 4, 1.5);
                breve.quadTo(mx, 8.5, mx + 4, 1.5);
                c.p().drawPath(breve);
            }
            x += slot;
        }
    }
}

// A text scaled to fill a box (keeping a little margin), as the chord cells want their letters and digits.
QPainterPath fittedText(const QString& text, const QFont& font, double width, double height)
{
    // The path is laid out at the origin and scaled there. The vertical scale fills the height
    // exactly, while the horizontal scale may not exceed 1.1 times it: with sy 0.3 and a width
    // that would allow 0.8, sx becomes 0.33. The result keeps its offset from the origin, so
    // callers place it by its bounding rect.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF b = path.boundingRect();
    const double sx = width / b.width();
    const double sy = height / b.height();
    return QTransform::fromScale(std::min(sx, sy * 1.1), sy).map(path);
}

// A roman numeral of bars and a V, drawn by hand so that it stays sharp at 17 pixels.
QPainterPath romanNumeral(const QString& numeral, double height)
{
    // Each 'I' is a 2-pixel bar with a 2-pixel gap after it (advance 4). Any other character is
    // drawn as a 7-pixel-wide V with its notch reaching 72% down (advance 8). For example, "VII"
    // spans 8 + 4 + 2 = 14 pixels.
    QPainterPath path;
    double x = 0;
    const double stroke = 2;
    for (QChar ch : numeral) {
        if (ch == 'I') {
            path.addRect(QRectF(x, 0, stroke, height));
            x += stroke + 2;
        } else {
            QPainterPath v;
            v.moveTo(x, 0);
            v.lineTo(x + 2.4, 0);
            v.lineTo(x + 3.5, height * 0.72);
            v.lineTo(x + 4.6, 0);
            v.lineTo(x + 7, 0);
            v.lineTo(x + 4.6, height);
            v.lineTo(x + 2.4, height);
            v.closeSubpath();
            path.addPath(v);
            x += 8;
        }
    }
    return path;
}

void drawChordCells(QImage& image)
{
    const QFont letters = sansFont(40, true);
    // Entries 8 and 9 repeat II and III; they are drawn as sixth chords with a small 6 in the
    // bottom-right corner.
    const QString signs[10] = {"T", "II", "III", "S", "D", "VI", "VII", "K", "II", "III"};
    for (int i = 0; i < 10; ++i) {
        Cell c(image, glyph::CHORD_SIGN + i);
        c.fill(Qt::white);
        const double height = 12;
        QPainterPath sign;
        // Any sign containing 'I' goes through romanNumeral; the letter signs are fitted text 12
        // pixels high.
        const bool roman = signs[i].contains('I');
        const bool sixth = i >= 8;
        if (roman)
            sign = romanNumeral(signs[i], height);
        else
            sign = fittedText(signs[i], letters, c.width() - 1, height);
        const QRectF b = sign.boundingRect();
        double available = c.width() - (sixth ? 5 : 0);
        // A sign wider than the available room is squeezed horizontally only; sixth-chord signs
        // keep 5 pixels free on the right for the 6.
        if (b.width() > available) sign = QTransform::fromScale(available / b.width(), 1).map(sign);
        const QRectF nb = sign.boundingRect();
        // Signs are centred, except sixth-chord signs, which sit flush left; every sign's top sits
        // 2 pixels below the cell top.
        const double left = sixth ? 0 : (c.width() - nb.width()) / 2.0;
        c.fillPath(sign.translated(left - nb.left(), 2 - nb.top()), INK);
        if (sixth) {
            const QPainterPath six = fittedText("6", sansFont(30, true), 4.5, 7);
            const QRectF sb = six.boundingRect();
            // The 6 is fitted to 4.5×7 pixels and placed with its box in the bottom-right corner,
            // 1 pixel above the bottom edge.
            c.fillPath(six.translated(c.width() - 4.5 - sb.left(), c.height() - 1 - sb.bottom()), INK);
        }
    }
    const QString figures[8] = {"53", "6", "64", "7", "65", "43", "2", ""};
    for (int i = 0; i < 8; ++i) {
        Cell c(image, glyph::CHORD_FIGURE + i);
        c.fill(Qt::white);
        // The empty last figure leaves its cell plain white.
        if (figures[i].isEmpty()) continue;
        const QPainterPath digits = fittedText(figures[i], sansFont(40, true), c.width() - 1, c.height() - 1);
        c.fillCentred(digits, INK);
    }
}

}  // namespace

void drawSchemePictures(QImage& image);

void drawPictures(QImage& image)
{
    drawDurations(image);
    drawTurns(image);
    drawMotiveTypes(image);
    drawChordCells(image);
    drawSchemePictures(image);
}

}  // namespace atlas
