#include "basepainter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "ui/resourcefactory.h"
#include "model/glyphs.h"
#include "model/key.h"
#include "model/measure.h"

namespace {

constexpr std::array<int, 7> SHARPS_TREBLE = {30, 27, 31, 28, 25, 29, 26};
constexpr std::array<int, 7> SHARPS_BASS = {16, 13, 17, 14, 11, 15, 12};
constexpr std::array<int, 7> FLATS_TREBLE = {26, 29, 25, 28, 31, 27, 30};
constexpr std::array<int, 7> FLATS_BASS = {12, 15, 11, 14, 17, 13, 16};

int clefWidth() { return glyph::rect(glyph::CLEF).width(); }

int keyAccidentalGlyph(int sign) { return glyph::accidental(sign > 0 ? 1 : 3); }

QFont timeSignatureFont()
{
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
    path.cubicTo(left + (mid - left) * 0.5, outer, right - (right - mid) * 0.5, outer, right, edge);
    path.cubicTo(right - (right - mid) * 0.5, inner, left + (mid - left) * 0.5, inner, left, edge);
    canvas_.save();
    canvas_.setRenderHint(QPainter::Antialiasing, true);
    canvas_.setPen(QPen(Qt::black, 0.8));
    canvas_.setBrush(Qt::black);
    canvas_.drawPath(path);
    canvas_.restore();
}

int TBasePainter::keySignaturePitch(bool sharps, int index, bool bassStaff)
{
    const auto& table = sharps ? (bassStaff ? SHARPS_BASS : SHARPS_TREBLE) : (bassStaff ? FLATS_BASS : FLATS_TREBLE);
    return table.at(static_cast<std::size_t>(index));
}

int TBasePainter::headerWidth(const TKey& key)
{
    const int n = std::min(std::abs(key.sign()), 7);
    if (n == 0) return clefWidth() + 5;
    return clefWidth() + n * (glyph::rect(keyAccidentalGlyph(key.sign())).width() + 2) + 11;
}

int TBasePainter::fullHeaderWidth(const TKey& key, const TMeasure& measure)
{
    const QFontMetrics metrics(timeSignatureFont());
    const int upper = metrics.horizontalAdvance(QString::number(measure.beatsPerMeasure()));
    const int lower = measure.beatValue() > 0 ? metrics.horizontalAdvance(QString::number(480 / measure.beatValue())) : 0;
    return headerWidth(key) + std::max(upper, lower) + 5;
}

int TBasePainter::drawHeader(const TKey& key, const TMeasure& measure)
{
    clear();
    const TRect& clef = glyph::rect(glyph::CLEF);
    drawGlyph(glyph::CLEF, 0, 19);
    TNotationItems staff;
    notation::appendStaffLines(staff, clef.width() - 1, width_ - 1);
    draw(staff);

    const int n = std::min(std::abs(key.sign()), 7);
    const int accidental = keyAccidentalGlyph(key.sign());
    const int step = glyph::rect(accidental).width() + 2;
    for (int i = 0; i < n; ++i) {
        const int x = clef.width() - 1 + 8 + i * step;
        for (bool bass : {false, true}) {
            const int y = notation::yOfPitch(keySignaturePitch(key.sign() > 0, i, bass));
            drawGlyph(accidental, x, y - glyph::ACCIDENTAL_LINE_ROW);
        }
    }

    const int x = headerWidth(key);
    const int full = fullHeaderWidth(key, measure);
    const QString upper = QString::number(measure.beatsPerMeasure());
    const QString lower = measure.beatValue() > 0 ? QString::number(480 / measure.beatValue()) : QString();
    canvas_.save();
    canvas_.setFont(timeSignatureFont());
    canvas_.setPen(Qt::black);
    const int textWidth = full - x - 5;
    // Bands of 20 pixels: the upper number over the two upper spaces of each staff, the lower one under them.
    for (int top : {notation::yOfPitch(30), notation::yOfPitch(18)}) {
        canvas_.drawText(QRect(x, top, textWidth, 20), Qt::AlignCenter, upper);
        canvas_.drawText(QRect(x, top + 20, textWidth, 20), Qt::AlignCenter, lower);
    }
    canvas_.restore();
    return full;
}
