// The staff symbols: clef, heads, stems with flags, rests, dots and accidentals; and the shared drawing helpers.

#include <QFont>
#include <QTransform>

#include "atlas.h"

namespace atlas {
namespace {

// A function-local static shared by setMusicFamily and musicPath; it stays empty until main sets
// it.
QString& musicFamily()
{
    static QString family;
    return family;
}

// Emmentaler code points.
constexpr char32_t HEAD_BLACK = 0xE136, HEAD_HALF = 0xE135;
constexpr char32_t CLEF_G = 0xE1A9, CLEF_F = 0xE1A7;
constexpr char32_t FLAG_UP_8 = 0xE199, FLAG_UP_16 = 0xE19A, FLAG_DOWN_8 = 0xE19E, FLAG_DOWN_16 = 0xE1A1;
constexpr char32_t REST_16 = 0xE10A, REST_8 = 0xE109, REST_4 = 0xE107;
constexpr char32_t SHARP = 0xE10E, NATURAL = 0xE116, FLAT = 0xE11A, FLAT_FLAT = 0xE123, DOUBLE_SHARP = 0xE125;

}  // namespace

void setMusicFamily(const QString& family) { musicFamily() = family; }

// Builds the outline at a 100-pixel font and scales it by pixelSize / 100, so 34 gives 0.34. The
// path's origin is the text baseline's left end, as addText places it.
QPainterPath musicPath(char32_t code, double pixelSize)
{
    QFont font(musicFamily());
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUcs4(&code, 1));
    return QTransform::fromScale(pixelSize / 100, pixelSize / 100).map(path);
}

QRectF rectF(const TRect& r) { return QRectF(r.left, r.top, r.width(), r.height()); }
QRect rectI(const TRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

QFont sansFont(double pixelSize, bool bold)
{
    QFont font("DejaVu Sans");
    // setPixelSize takes an int, so fractional sizes are truncated: 6.8 would become 6.
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    return font;
}

QFont serifFont(double pixelSize, bool bold)
{
    QFont font("DejaVu Serif");
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(bold);
    return font;
}

Cell::Cell(QImage& image, int index) : Cell(image, glyph::rect(index)) {}

// The clip is set before the translation, so it is in atlas coordinates and keeps drawing inside
// this picture. After the translation, (0, 0) is the picture's top-left pixel.
Cell::Cell(QImage& image, const TRect& rect) : rect_(rect), painter_(&image)
{
    painter_.setClipRect(rectI(rect));
    painter_.translate(rect.left, rect.top);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

// The painter is ended explicitly, so this cell's drawing is finished before the next cell's
// painter starts on the same image.
Cell::~Cell() { painter_.end(); }

void Cell::fill(const QColor& colour) { painter_.fillRect(0, 0, width(), height(), colour); }

void Cell::fillPath(const QPainterPath& path, const QColor& colour)
{
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(colour);
    painter_.drawPath(path);
}

// Moves the centre of the path's bounds to the cell centre plus the offset; in a 12 by 9 cell,
// bounds centred at (3, -4) are shifted by (3, 8.5).
void Cell::fillCentred(const QPainterPath& path, const QColor& colour, double dx, double dy)
{
    const QRectF b = path.boundingRect();
    fillPath(path.translated(width() / 2.0 - b.center().x() + dx, height() / 2.0 - b.center().y() + dy), colour);
}

void Cell::text(const QString& text, const QFont& font, const QColor& colour, int flags, QRectF area)
{
    painter_.setFont(font);
    painter_.setPen(colour);
    // A null area means the whole cell.
    painter_.drawText(area.isNull() ? QRectF(0, 0, width(), height()) : area, flags, text);
}

void Cell::raised(const QColor& fill)
{
    // save and restore keep the antialiasing and pen changes from leaking into later drawing in
    // the same cell.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.fillRect(0, 0, width(), height(), fill);
    painter_.setPen(GREY);
    painter_.drawRect(0, 0, width() - 1, height() - 1);
    painter_.setPen(Qt::white);
    // The white lines stop at height - 2 and width - 2, so the bottom-left and top-right corner
    // pixels keep the border colour.
    painter_.drawLine(0, height() - 2, 0, 0);
    painter_.drawLine(0, 0, width() - 2, 0);
    painter_.restore();
}

void Cell::sunken(const QColor& fill)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.fillRect(0, 0, width(), height(), fill);
    painter_.setPen(Qt::white);
    painter_.drawRect(0, 0, width() - 1, height() - 1);
    painter_.setPen(GREY);
    painter_.drawLine(0, height() - 2, 0, 0);
    painter_.drawLine(0, 0, width() - 2, 0);
    painter_.restore();
}

namespace {

void drawClef(QImage& image)
{
    Cell c(image, glyph::CLEF);
    c.fill(Qt::white);
    c.p().setRenderHint(QPainter::Antialiasing, false);
    // Antialiasing is off so each staff line is exactly one pixel high. Rows 11 to 51 form the
    // upper staff and rows 71 to 111 the lower, 10 rows apart.
    for (int row : {11, 21, 31, 41, 51, 71, 81, 91, 101, 111}) c.p().fillRect(0, row, c.width(), 1, INK);
    // The 2-pixel line at the left edge runs from row 11 through row 111, joining both staves.
    c.p().fillRect(0, 11, 2, 101, INK);
    c.p().setRenderHint(QPainter::Antialiasing, true);
    // The G clef curls around the G line, the F clef's dots frame the F line. The G clef is drawn a little
    // smaller than the staff so that it fits above the treble staff.
    c.fillPath(musicPath(CLEF_G, 33).translated(7, 41), INK);
    // The y offsets 41 and 81 are staff rows filled above, so each clef's font origin sits on one
    // of those lines.
    c.fillPath(musicPath(CLEF_F, 38).translated(6, 81), INK);
}

// State 0 is drawn in HIGHLIGHT and state 2 in SELECTION_INK; state 1 and any other value get INK.
QColor stateColour(int state)
{
    switch (state) {
    case 0: return HIGHLIGHT;
    case 2: return SELECTION_INK;
    default: return INK;
    }
}

void drawHeads(QImage& image)
{
    for (bool open : {false, true})
        for (int state = 0; state < 3; ++state)
            for (bool down : {false, true}) {
                // Twelve cells are filled: open or filled, three states, and up or down. The down
                // variant is drawn the same way here and differs only in its glyph id.
                Cell c(image, glyph::head(open, state, down));
                c.fill(Qt::white);
                QPainterPath head = musicPath(open ? HEAD_HALF : HEAD_BLACK, 34);
                const QRectF b = head.boundingRect();
                // The head is stretched unevenly so that it is exactly the cell's width and 9
                // pixels high.
                head = QTransform::fromScale(c.width() / b.width(), 9.0 / b.height()).map(head);
                c.fillCentred(head, stateColour(state));
            }
}

void drawStems(QImage& image)
{
    for (bool down : {false, true})
        for (int flags = 0; flags < 3; ++flags) {
            Cell c(image, glyph::stem(flags, down));
            c.fill(Qt::white);
            // The stem is the cell's leftmost pixel column, over its full height.
            c.p().fillRect(0, 0, 1, c.height(), INK);
            if (flags == 0) continue;
            const char32_t code = down ? (flags == 1 ? FLAG_DOWN_8 : FLAG_DOWN_16) : (flags == 1 ? FLAG_UP_8 : FLAG_UP_16);
            QPainterPath flag = musicPath(code, 34);
            const QRectF b = flag.boundingRect();
            // The flag leaves the stem's outer end and curls towards the head.
            flag.translate(-b.left(), down ? c.height() - b.bottom() : -b.top());
            c.fillPath(flag, INK);
        }
}

// A rest of the music font with its origin on the middle line, `originRow` rows below the picture's top.
void drawFontRest(QImage& image, int index, char32_t code, double size, double originRow)
{
    Cell c(image, index);
    c.fill(Qt::white);
    QPainterPath rest = musicPath(code, size);
    const QRectF b = rest.boundingRect();
    // The rest is centred horizontally only; its vertical place comes from the font origin and
    // originRow.
    c.fillPath(rest.translated(c.width() / 2.0 - b.center().x(), originRow), INK);
}

void drawRests(QImage& image)
{
    drawFontRest(image, glyph::rest(30), REST_16, 40, 8);
    drawFontRest(image, glyph::rest(60), REST_8, 40, 8);
    drawFontRest(image, glyph::rest(120), REST_4, 38, 15.5);
    // The 240- and 480-tick rests are cells filled entirely with INK rather than font symbols.
    for (int ticks : {240, 480}) {
        Cell c(image, glyph::rest(ticks));
        c.fill(INK);
    }
    Cell dot(image, glyph::DOT);
    dot.fill(Qt::white);
    QPainterPath round;
    // The dot is a 3-pixel circle in the cell's top-left corner.
    round.addEllipse(QRectF(0, 0, 3, 3));
    dot.fillPath(round, INK);
}

void drawAccidentals(QImage& image)
{
    const char32_t codes[5] = {SHARP, DOUBLE_SHARP, FLAT, FLAT_FLAT, NATURAL};
    // Accidental codes 1 to 5 index the table above in the order sharp, double sharp, flat, double
    // flat, natural.
    for (int code = 1; code <= 5; ++code) {
        Cell c(image, glyph::accidental(code));
        c.fill(Qt::white);
        QPainterPath sign = musicPath(codes[code - 1], 30);
        const QRectF b = sign.boundingRect();
        // Ink ends one column before the picture's right edge; the font's origin is the pitch's line.
        sign.translate(c.width() - 1 - b.right(), glyph::ACCIDENTAL_LINE_ROW + 0.5);
        c.fillPath(sign, INK);
    }
}

}  // namespace

void drawNotation(QImage& image)
{
    // The notation parts draw separate cells, and none of them reads pixels back from the atlas.
    drawClef(image);
    drawHeads(image);
    drawStems(image);
    drawRests(image);
    drawAccidentals(image);
}

}  // namespace atlas
