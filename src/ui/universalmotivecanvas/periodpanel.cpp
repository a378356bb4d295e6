#include "periodpanel.h"

#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "ui/services.h"
#include "model/composition.h"
#include "ui/universalmotivecanvas/coloredbox.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace {
// The strip paints the little its boxes leave uncovered itself: as a plain widget its whole background would be
// filled under the boxes first.
class TStrip : public QWidget {
public:
    explicit TStrip(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const QBrush& ground = palette().brush(backgroundRole());
        for (const QRect& band : uncoveredPart(*this, event->region()))
            p.fillRect(band, ground);
    }
};
}  // namespace

TPeriodPanel::TPeriodPanel(TBaseService& service, TPeriodData& period, QWidget* parent)
    : QWidget(parent), service_(service), strip_(new TStrip(this)), scroll_(new QScrollBar(Qt::Horizontal, this))
{
    setObjectName("periodPanel");
    setAccessibleName(service.messageBundle().text("period view"));
    scroll_->setAccessibleName(service.messageBundle().text("period scroll"));
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->setSizeConstraint(QLayout::SetFixedSize);
    auto* keyBox = new TKeyBox(period.key(), period.measure(), strip_);
    // The key box lines up with the motive views, which sit above the three frames' lower borders.
    auto* keyColumn = new QVBoxLayout;
    keyColumn->setContentsMargins(0, 0, 0, 3 * TColoredBox::BORDER);
    keyColumn->addStretch();
    keyColumn->addWidget(keyBox);
    row->addLayout(keyColumn);

    auto* periodBox = new TColoredBoxSet(0, 0, strip_);
    row->addWidget(periodBox);
    int index = 0;
    for (int s = 0; s < period.sentenceCount(); ++s) {
        const int sentenceCode = s + 1;
        auto* sentenceBox = new TColoredBoxSet(1, sentenceCode, periodBox);
        periodBox->addChild(sentenceBox);
        for (TPhraseData& phrase : period.sentence(s)) {
            auto* phraseBox = new TColoredBoxSet(2, phrase.letter(), sentenceBox);
            sentenceBox->addChild(phraseBox);
            for (TMotive& motive : phrase.motives()) {
                auto* set = new TUMotiveSet(service, motive, index++, sentenceCode, phraseBox);
                phraseBox->addChild(set);
                sets_.push_back(set);
                connect(set, &TUMotiveSet::activated, this, &TPeriodPanel::activate);
            }
        }
    }
    strip_->adjustSize();
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        strip_->move(-value, 0);
        if (scrollerListener_)
            scrollerListener_->scrolled();
    });
    updateScrollRange();
}

QSize TPeriodPanel::sizeHint() const
{
    return {strip_->width(), strip_->height() + SCROLL_GAP + scroll_->sizeHint().height()};
}

void TPeriodPanel::resizeEvent(QResizeEvent*)
{
    const int barHeight = scroll_->sizeHint().height();
    scroll_->setGeometry(0, strip_->height() + SCROLL_GAP, width(), barHeight);
    updateScrollRange();
}

void TPeriodPanel::updateScrollRange()
{
    const int hidden = std::max(0, strip_->width() - width());
    scroll_->setRange(0, hidden);
    scroll_->setPageStep(std::max(1, width()));
    scroll_->setSingleStep(23);
}

TUMotiveSet* TPeriodPanel::activeSet() const
{
    return active_ >= 0 && active_ < static_cast<int>(sets_.size()) ? sets_[static_cast<std::size_t>(active_)] : nullptr;
}

void TPeriodPanel::activate(int index)
{
    if (index < 0 || index >= static_cast<int>(sets_.size()))
        return;
    if (TUMotiveSet* old = activeSet()) {
        old->setActive(false);
        // Notes are selected in the motive being worked on only.
        if (old != sets_[static_cast<std::size_t>(index)])
            old->canvas()->clearSelection();
    }
    active_ = index;
    sets_[static_cast<std::size_t>(index)]->setActive(true);
    emit activeSetChanged(index);
}

void TPeriodPanel::showSet(int index)
{
    if (index < 0 || index >= static_cast<int>(sets_.size()))
        return;
    TUMotiveSet* set = sets_[static_cast<std::size_t>(index)];
    const int left = set->mapTo(strip_, QPoint(0, 0)).x();
    const int right = left + set->width();
    const int value = scroll_->value();
    if (left < value)
        scroll_->setValue(left);
    else if (right > value + width())
        scroll_->setValue(right - width());
}

void TPeriodPanel::showBoxFromStart(int index, int levelsUp)
{
    if (index < 0 || index >= static_cast<int>(sets_.size()))
        return;
    QWidget* box = sets_[static_cast<std::size_t>(index)];
    for (int i = 0; i < levelsUp && box->parentWidget() != strip_; ++i)
        box = box->parentWidget();
    scroll_->setValue(box->mapTo(strip_, QPoint(0, 0)).x());
}

void TPeriodPanel::setMode(int mode)
{
    mode_ = mode;
    for (TUMotiveSet* set : sets_)
        set->canvas()->setMode(mode);
}
