#include "panelchooser.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QPainter>
#include <QStackedLayout>

#include "model/motives.h"
#include "motivepanelbase.h"
#include "ui/comps/dragsupport.h"
#include "ui/resourcefactory.h"

namespace {

const QColor FACE(212, 208, 200);
const QColor CURRENT(236, 233, 216);

}  // namespace

TPanelChooser::TPanelChooser(TPanelChooserGroup& group, const QString& caption, TMotivePanelBase* panel,
                             int acceptIndex, QWidget* parent)
    : QWidget(parent), group_(group), caption_(caption), panel_(panel), acceptIndex_(acceptIndex)
{
    setAccessibleName(caption);
    setToolTip(caption);
    setAcceptDrops(true);
    // Narrow windows shorten the captions; the tool tip keeps the whole one.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setMinimumWidth(24);
}

QSize TPanelChooser::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(caption_) + 12, metrics.height() + 8};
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
    if (pressed_)
        TResourceFactory::drawSunkenBox(p, CURRENT, width(), height());
    else
        TResourceFactory::drawRaisedBox(p, FACE, width(), height());
    QFont f = font();
    f.setBold(pressed_);
    p.setFont(f);
    p.setPen(Qt::black);
    const QString shown = QFontMetrics(f).elidedText(caption_, Qt::ElideRight, width() - 6);
    p.drawText(rect().translated(pressed_ ? 1 : 0, pressed_ ? 1 : 0), Qt::AlignCenter, shown);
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
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
}

TPanelChooser* TPanelChooserGroup::addTab(const QString& caption, TMotivePanelBase* panel, int acceptIndex)
{
    auto* tab = new TPanelChooser(*this, caption, panel, acceptIndex, this);
    const int n = static_cast<int>(tabs_.size());
    static_cast<QGridLayout*>(layout())->addWidget(tab, n / TABS_PER_ROW, n % TABS_PER_ROW);
    tabs_.push_back(tab);
    if (panels_.indexOf(panel) < 0)
        panels_.addWidget(panel);
    if (current_ == nullptr)
        tabPressed(*tab);
    return tab;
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
