/*
 * Shows the current motive's rhythm or pitch row as a strip of cells and lets a press select one
 * of them. setMotive reads durations and turns through the scheme and derives the contour from the
 * turns. Each cell is as wide as its glyph plus GAP, or 24 pixels for a duration drawn as text.
 * naturalWidth, elementAt and paintEvent must all keep that same width rule, or clicks would land
 * on the wrong element. The row is only ever shrunk horizontally to fit the panel. select reports
 * every change to the listener.
 */
#include "fastschemepanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

#include "model/glyphs.h"
#include "model/motives.h"
#include "scheme/scheme.h"
#include "ui/comps/commandbuttons.h"
#include "ui/resourcefactory.h"

namespace {

const QColor SELECTED(192, 160, 255);
const QColor SOUNDING(128, 196, 238);
constexpr int GAP = 3;
constexpr int EDGE = 3;
// Under the turns: their directions, then the contour they draw.
constexpr int DIRECTION_SIZE = 10;
constexpr int CONTOUR_HEIGHT = 14;

// The atlas rectangle is inclusive at both ends: left 10 and right 19 give 10 pixels.
int glyphWidth(int index)
{
    const TRect& r = glyph::rect(index);
    return r.right - r.left + 1;
}

}  // namespace

TFastSchemePanel::TFastSchemePanel(QWidget* parent) : QWidget(parent)
{
    // Because the size is fixed, scale() depends only on how wide the row is.
    setFixedSize(PANEL_WIDTH, PANEL_HEIGHT);
}

void TFastSchemePanel::setMotive(const TMotive* motive, const TScheme& scheme)
{
    if (motive == nullptr) {
        durations_.clear();
        turns_.clear();
    } else {
        durations_ = scheme.rhythmOfMotive(*motive);
        // A motive without notes has no turns to show (the analysis would give the current scheme's).
        turns_ = motive->notes().empty() ? turn_dir_vector{} : scheme.turnsWithDirOfMotive(*motive);
    }
    contour_ = contourOfTurns(turns_);
    // A new row may be shorter than the old one, so the selection is clamped without telling the
    // listener. With index 5 and three elements it becomes 2; an empty row gives -1.
    selected_ = std::min(selected_, elementCount() - 1);
    sounding_ = -1;
    update();
}

void TFastSchemePanel::setShowsPitch(bool pitch)
{
    if (pitch_ == pitch)
        return;
    pitch_ = pitch;
    // Indices do not carry over between the two rows, so the selection is dropped without telling
    // the listener.
    selected_ = -1;
    sounding_ = -1;
    update();
}

int TFastSchemePanel::elementCount() const
{
    return static_cast<int>(pitch_ ? turns_.size() : durations_.size());
}

void TFastSchemePanel::clearSelection()
{
    select(-1);
}

void TFastSchemePanel::select(int index)
{
    // Any out-of-range index becomes -1. The listener is called even when the value has not
    // changed.
    selected_ = index >= 0 && index < elementCount() ? index : -1;
    update();
    if (listener_ != nullptr)
        listener_->schemeElementSelected(pitch_, selected_);
}

void TFastSchemePanel::setSounding(int element)
{
    if (sounding_ == element)
        return;
    sounding_ = element;
    update();
}

int TFastSchemePanel::glyphOf(int i) const
{
    if (pitch_)
        return glyph::TURN + turns_[static_cast<std::size_t>(i)].turn;
    const int d = durations_[static_cast<std::size_t>(i)];
    // Worked cases: 60 gives slot 1 and -60 gives slot 1 plus DURATION_COUNT, which is the second
    // block of glyphs. Both 45 (not a multiple of 30) and 0 (slot -1) fall through to text.
    const int slot = std::abs(d) / 30 - 1;
    // Lengths without a picture of their own (a whole measure's rest) are drawn as text.
    if (std::abs(d) % 30 != 0 || slot < 0 || slot >= DURATION_COUNT)
        return -1;
    return glyph::DURATION + slot + (d < 0 ? DURATION_COUNT : 0);
}

int TFastSchemePanel::naturalWidth() const
{
    int width = EDGE;
    for (int i = 0; i < elementCount(); ++i) {
        const int g = glyphOf(i);
        width += (g < 0 ? 24 : glyphWidth(g)) + GAP;
    }
    return width + EDGE;
}

double TFastSchemePanel::scale() const
{
    // The scale never goes above 1. With a natural width of 420 in a 336-pixel panel it is 0.8.
    // The max(1, …) only guards the division.
    return std::min(1.0, static_cast<double>(width()) / std::max(1, naturalWidth()));
}

int TFastSchemePanel::elementAt(QPoint at) const
{
    // Undoes the paint scaling: at scale 0.8, a click at x 80 is tested at 100.
    const double x = at.x() / scale();
    int left = EDGE;
    for (int i = 0; i < elementCount(); ++i) {
        const int g = glyphOf(i);
        const int w = (g < 0 ? 24 : glyphWidth(g)) + GAP;
        // Each cell owns the gap to its right, so a click in a gap picks the element on its left.
        if (x >= left && x < left + w)
            return i;
        left += w;
    }
    return -1;
}

void TFastSchemePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TResourceFactory::drawSunkenBox(p, Qt::white, width(), height());
    p.scale(scale(), 1.0);
    // In pitch mode the space under the glyphs is kept for the arrows and the contour. At height
    // 64 the glyph bottom is 64-3-14-10-2 = 35.
    const int glyphBottom = pitch_ ? height() - EDGE - CONTOUR_HEIGHT - DIRECTION_SIZE - 2 : height() - EDGE;
    int left = EDGE;
    for (int i = 0; i < elementCount(); ++i) {
        const int g = glyphOf(i);
        const int w = g < 0 ? 24 : glyphWidth(g);
        // The highlight reaches one pixel past the glyph on each side. It is filled before the
        // glyph so the glyph stays on top.
        const QRect cell(left - 1, EDGE, w + 2, height() - 2 * EDGE);
        // When one element is both selected and sounding, the selection colour wins.
        if (i == selected_)
            p.fillRect(cell, SELECTED);
        else if (i == sounding_)
            p.fillRect(cell, SOUNDING);
        if (g < 0) {
            p.setPen(Qt::black);
            p.drawText(QRect(left, EDGE, w, glyphBottom - EDGE), Qt::AlignCenter,
                       QString::number(durations_[static_cast<std::size_t>(i)]));
        } else {
            const TRect& r = glyph::rect(g);
            TResourceFactory::drawGlyphMasked(p, left, glyphBottom - (r.bottom - r.top + 1), r);
        }
        if (pitch_) {
            const bool up = turns_[static_cast<std::size_t>(i)].up;
            // A repeated turn gets arrow 2 whatever its direction. Otherwise up gives 0 and down
            // gives 1, all counted from glyph::DIRECTION.
            const int arrow = turns_[static_cast<std::size_t>(i)].turn == TURN_REPEAT ? 2 : (up ? 0 : 1);
            p.drawPixmap(left + (w - DIRECTION_SIZE) / 2, glyphBottom + 1, glyphPicture(glyph::DIRECTION + arrow));
        }
        left += w + GAP;
    }
    if (!pitch_ || contour_.figures.empty())
        return;
    // The contour: each figure's notes spread over its cell, the height scaled to the range of the whole row.
    const TDiapasonPair& range = contour_.diapason;
    const int bottom = height() - EDGE - 1;
    const auto yOf = [&](int step) {
        // With low 0 and span 7, step 7 maps to bottom-14 and step 0 maps to bottom. A zero span
        // puts every point at mid-height.
        return bottom - (range.span() == 0 ? CONTOUR_HEIGHT / 2 : (step - range.low) * CONTOUR_HEIGHT / range.span());
    };
    QPolygon line;
    left = EDGE;
    for (std::size_t i = 0; i < contour_.figures.size(); ++i) {
        const std::vector<int>& figure = contour_.figures[i];
        const int w = glyphWidth(glyphOf(static_cast<int>(i)));
        for (std::size_t k = 0; k < figure.size(); ++k) {
            // A figure's first note is the previous one's last.
            if (k == 0 && i > 0)
                continue;
            // A figure of three notes in a 20-pixel cell gets x offsets 0, 10 and 20. A one-note
            // figure divides by 1 and stays at the cell's left edge.
            const int x = left + static_cast<int>(k * static_cast<std::size_t>(w) / std::max<std::size_t>(1, figure.size() - 1));
            line << QPoint(x, yOf(figure[k]));
        }
        left += w + GAP;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1.5));
    p.drawPolyline(line);
    p.setBrush(QColor(0, 0, 128));
    for (const QPoint& pt : line)
        p.drawEllipse(pt, 2, 2);
}

void TFastSchemePanel::mousePressEvent(QMouseEvent* event)
{
    // A press that misses every cell selects -1, which clears the selection and notifies the
    // listener.
    if (event->button() == Qt::LeftButton)
        select(elementAt(event->position().toPoint()));
}
