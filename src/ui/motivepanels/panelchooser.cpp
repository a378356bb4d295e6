#include "panelchooser.h"

#include <QDropEvent>
#include <QPainter>
#include <QStackedLayout>

#include <algorithm>

#include "model/motives.h"
#include "motivepanelbase.h"
#include "ui/comps/dragsupport.h"
#include "ui/resourcefactory.h"

namespace {

const QColor CURRENT(236, 233, 216);
const QColor CURRENT_MARK(0, 84, 166);
constexpr int MARK_HEIGHT = 3;
constexpr int PADDING = 12;

}  // namespace

TPanelChooser::TPanelChooser(TPanelChooserGroup& group, const QString& caption, TMotivePanelBase* panel,
                             int acceptIndex, QWidget* parent)
    : QWidget(parent), group_(group), caption_(caption), panel_(panel), acceptIndex_(acceptIndex)
{
    setAccessibleName(caption);
    setToolTip(caption);
    setAcceptDrops(true);
}

QSize TPanelChooser::sizeHint() const
{
    // Measured in bold, as the current tab shows it, and only once: the group tries many widths for its rows.
    if (!hint_.isValid()) {
        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        hint_ = QSize(metrics.horizontalAdvance(caption_) + PADDING, metrics.height() + 6 + MARK_HEIGHT);
    }
    return hint_;
}

void TPanelChooser::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        hint_ = QSize();
    QWidget::changeEvent(event);
}

void TPanelChooser::setPressed(bool pressed)
{
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    update();
}

void TPanelChooser::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (pressed_) {
        TResourceFactory::drawSunkenBox(p, CURRENT, width(), height());
        // A bar along the top marks the panel shown, plainer than a shade.
        p.fillRect(1, 1, width() - 2, MARK_HEIGHT, CURRENT_MARK);
    } else {
        TResourceFactory::drawRaisedBox(p, FACE_COLOUR, width(), height());
    }
    QFont f = font();
    f.setBold(pressed_);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(rect().adjusted(0, MARK_HEIGHT, 0, 0).translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0),
               Qt::AlignCenter, caption_);
}

void TPanelChooser::mousePressEvent(QMouseEvent*)
{
    group_.tabPressed(*this);
}

void TPanelChooser::dragMoveEvent(QDragMoveEvent* event)
{
    if (group_.acceptsDrag(*this, event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TPanelChooser::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void TPanelChooser::dropEvent(QDropEvent* event)
{
    const TMotive* motive = group_.acceptsDrag(*this, event) ? dragdata::motiveOf(event) : nullptr;
    if (motive == nullptr) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The variant may belong to the panel that is about to replace it.
    const TMotive copy = *motive;
    group_.motiveDropped(*this, copy);
}

// --- groups

TPanelChooserGroup::TPanelChooserGroup(QStackedLayout& panels, QWidget* parent) : QWidget(parent), panels_(panels)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

TPanelChooser* TPanelChooserGroup::addTab(const QString& caption, TMotivePanelBase* panel, int acceptIndex)
{
    auto* tab = new TPanelChooser(*this, caption, panel, acceptIndex, this);
    tabs_.push_back(tab);
    if (panels_.indexOf(panel) < 0)
        panels_.addWidget(panel);
    if (current_ == nullptr)
        tabPressed(*tab);
    // Not yet laid out, the group has no width of its own: it starts as high as its size hint's rows.
    setFixedHeight(heightOfRows(rowsAt(std::max(width(), widthOfRows(2)))));
    updateGeometry();
    placeTabs();
    return tab;
}

std::vector<int> TPanelChooserGroup::rowStarts(int width) const
{
    // As many tabs to a row as fit: the fewest rows for this width.
    std::vector<int> starts;
    int x = 0;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const int w = tabs_[i]->sizeHint().width();
        if (starts.empty() || x + SPACING + w > width) {
            starts.push_back(static_cast<int>(i));
            x = w;
        } else {
            x += SPACING + w;
        }
    }
    return starts;
}

int TPanelChooserGroup::rowsAt(int width) const
{
    return std::max(static_cast<int>(rowStarts(width).size()), 1);
}

int TPanelChooserGroup::widthOfRows(int rows) const
{
    // The narrowest width at which the tabs take no more rows than that: rows as even as they can be.
    int low = 0;
    int high = 0;
    for (const TPanelChooser* tab : tabs_) {
        low = std::max(low, tab->sizeHint().width());
        high += tab->sizeHint().width() + SPACING;
    }
    while (low < high) {
        const int middle = (low + high) / 2;
        if (rowsAt(middle) <= rows)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

int TPanelChooserGroup::rowHeight() const
{
    return tabs_.empty() ? 0 : tabs_.front()->sizeHint().height();
}

int TPanelChooserGroup::heightOfRows(int rows) const
{
    return rows * rowHeight() + (rows - 1) * SPACING;
}

QSize TPanelChooserGroup::sizeHint() const
{
    const int width = widthOfRows(2);
    return {width, heightOfRows(rowsAt(width))};
}

QSize TPanelChooserGroup::minimumSizeHint() const
{
    const int width = widthOfRows(MOST_ROWS);
    return {width, heightOfRows(rowsAt(width))};
}

void TPanelChooserGroup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // As high as the rows this width needs: the layout above gives the panels what is left.
    setFixedHeight(heightOfRows(rowsAt(width())));
    placeTabs();
}

void TPanelChooserGroup::placeTabs()
{
    const int height = rowHeight();
    // Split as evenly as this many rows allow, then each row stretched to the full width.
    std::vector<int> starts = rowStarts(widthOfRows(rowsAt(width())));
    starts.push_back(static_cast<int>(tabs_.size()));
    for (std::size_t row = 0; row + 1 < starts.size(); ++row) {
        const int first = starts[row];
        const int end = starts[row + 1];
        int natural = 0;
        for (int i = first; i < end; ++i)
            natural += tabs_[static_cast<std::size_t>(i)]->sizeHint().width();
        // Each tab takes its caption's width and a share of the spare width in proportion, so a row ends flush.
        const int room = std::max(natural, width() - (end - first - 1) * SPACING);
        int x = 0;
        int before = 0;
        for (int i = first; i < end; ++i) {
            TPanelChooser* tab = tabs_[static_cast<std::size_t>(i)];
            const int upTo = before + tab->sizeHint().width();
            const int w = room * upTo / natural - room * before / natural;
            tab->setGeometry(x, static_cast<int>(row) * (height + SPACING), w, height);
            x += w + SPACING;
            before = upTo;
        }
    }
}

void TPanelChooserGroup::tabPressed(TPanelChooser& tab)
{
    for (TPanelChooser* other : tabs_)
        other->setPressed(other == &tab);
    current_ = &tab;
    panels_.setCurrentWidget(tab.panel());
}

bool TPanelChooserGroup::acceptsDrag(const TPanelChooser&, const QDropEvent*) const { return false; }

void TPanelChooserGroup::motiveDropped(TPanelChooser&, const TMotive&) {}

bool TMotivePanelChooserGroup::acceptsDrag(const TPanelChooser& tab, const QDropEvent* event) const
{
    return tab.panel()->acceptsMotives() && dragdata::motiveOf(event) != nullptr;
}

void TMotivePanelChooserGroup::motiveDropped(TPanelChooser& tab, const TMotive& motive)
{
    tabPressed(tab);
    tab.panel()->acceptMotive(motive, tab.acceptIndex());
}
