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
// The strip keeps its whole look as one picture, shown by a cover laid over its parts: a repaint, a scroll or an
// expose copies rows of that picture instead of painting some two hundred widgets one after another, each in
// narrow columns of the target. The parts under the cover are never painted on the screen, and what they ask to
// repaint is hidden by the cover, so before its window repaints, the strip compares each part's look and place
// with what the picture shows and repaints the cover where they differ. The picture is drawn anew there, as far
// as the paint reaches: the rest waits until it is shown, so a start-up draws only what the window shows. What a
// motive view's mode draws over the music (a selected span, lights) changes with every move of the mouse: the
// cover draws it afresh over the picture.
class TStrip : public QWidget {
public:
    explicit TStrip(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Lays the cover over the parts added so far.
    void cover();
    // Paints `region` of the strip from its picture, drawing anew first what changed.
    void paintPicture(QPainter& p, const QRegion& region);
    // Watches the window the strip is shown in for its repaints.
    void watchWindow() { window()->installEventFilter(this); }

protected:
    // Only what its boxes leave uncovered, which is nothing once the cover lies over them: as a plain widget its
    // whole background would be filled under the boxes first.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const QBrush& ground = palette().brush(backgroundRole());
        for (const QRect& band : uncoveredPart(*this, event->region()))
            p.fillRect(band, ground);
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (cover_ != nullptr)
            cover_->setGeometry(rect());
    }
    void changeEvent(QEvent* event) override
    {
        // Colours and fonts that every part may draw with.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange ||
            event->type() == QEvent::StyleChange)
            drawn_.clear();
        QWidget::changeEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each change asks once; a part drawn anew on every paint asks for nothing.
        if (event->type() == QEvent::UpdateRequest && cover_ != nullptr) {
            std::vector<TPartLook> now = parts();
            const QRegion changed = changes(noticed_, now, false);
            noticed_ = std::move(now);
            if (!changed.isEmpty())
                cover_->update(changed);
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // A part as the picture shows it: its place in the strip and its look, a number that changes with it.
    struct TPartLook {
        QWidget* part;
        TUMotiveCanvas* canvas;
        QRect place;
        qint64 look;
        [[nodiscard]] bool sameAs(const TPartLook& drawn, bool anewChanges) const
        {
            return part == drawn.part && place == drawn.place && look == drawn.look &&
                   !(anewChanges && look == ALWAYS_ANEW);
        }
    };
    // The look of a part whose look is not known: drawn anew on every paint.
    static constexpr qint64 ALWAYS_ANEW = TUMotiveCanvas::NO_PICTURE_KEY;
    static qint64 lookOf(QWidget& part);
    // The parts under the cover in the order they paint, parents before their children.
    void addParts(std::vector<TPartLook>& parts, const QWidget& widget, const QPoint& offset) const;
    [[nodiscard]] std::vector<TPartLook> parts() const;
    // Where the parts are no longer as they were; `anewChanges`: with the parts drawn anew on every paint.
    [[nodiscard]] QRegion changes(const std::vector<TPartLook>& before, const std::vector<TPartLook>& now,
                                  bool anewChanges) const;
    void draw(const QRegion& area, const std::vector<TPartLook>& parts);

    QWidget* cover_ = nullptr;
    QImage picture_;
    // The parts at the last paint, and where the picture does not show them yet.
    std::vector<TPartLook> drawn_;
    QRegion stale_;
    // The parts when the window last repainted or the strip last painted.
    std::vector<TPartLook> noticed_;
};

class TStripCover : public QWidget {
public:
    explicit TStripCover(TStrip& strip) : QWidget(&strip), strip_(strip)
    {
        // Covers every pixel, so nothing under it is painted; presses, drops and the pointer's shape belong to the
        // parts it shows.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(strip.rect());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        strip_.paintPicture(p, event->region());
    }
    void showEvent(QShowEvent*) override { strip_.watchWindow(); }

private:
    TStrip& strip_;
};

void TStrip::cover()
{
    cover_ = new TStripCover(*this);
    cover_->raise();
}

qint64 TStrip::lookOf(QWidget& part)
{
    if (const auto* canvas = qobject_cast<const TUMotiveCanvas*>(&part))
        return canvas->pictureKey();
    if (const auto* play = qobject_cast<const TPlayPanel*>(&part))
        return play->active() ? 1 : 0;
    if (const auto* selection = qobject_cast<const TSelectionPanel*>(&part))
        return selection->selected() ? 1 : 0;
    // These look the same for as long as they keep their size and place.
    if (qobject_cast<const TColoredBox*>(&part) != nullptr || qobject_cast<const TKeyBox*>(&part) != nullptr ||
        qobject_cast<const TDragged*>(&part) != nullptr || qobject_cast<const TUMotiveSet*>(&part) != nullptr)
        return 0;
    return ALWAYS_ANEW;
}

void TStrip::addParts(std::vector<TPartLook>& parts, const QWidget& widget, const QPoint& offset) const
{
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child == cover_ || child->isHidden())
            continue;
        const QRect place = child->geometry().translated(offset);
        parts.push_back({child, qobject_cast<TUMotiveCanvas*>(child), place, lookOf(*child)});
        addParts(parts, *child, place.topLeft());
    }
}

std::vector<TStrip::TPartLook> TStrip::parts() const
{
    std::vector<TPartLook> parts;
    parts.reserve(drawn_.size());
    addParts(parts, *this, QPoint(0, 0));
    return parts;
}

QRegion TStrip::changes(const std::vector<TPartLook>& before, const std::vector<TPartLook>& now,
                        bool anewChanges) const
{
    if (now.size() != before.size())
        return rect();
    QRegion changed;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!now[i].sameAs(before[i], anewChanges)) {
            changed += now[i].place;
            changed += before[i].place;
        }
    }
    return changed;
}

void TStrip::draw(const QRegion& area, const std::vector<TPartLook>& parts)
{
    QPainter p(&picture_);
    p.setClipRegion(area);
    p.fillRect(rect(), palette().brush(backgroundRole()));
    p.setClipping(false);
    for (const TPartLook& part : parts) {
        const QRegion here = area & part.place;
        if (here.isEmpty())
            continue;
        if (part.canvas != nullptr) {
            p.save();
            p.setClipRegion(here);
            p.translate(part.place.topLeft());
            part.canvas->drawPicture(p);
            p.restore();
        } else {
            // A render puts the top left of the region it paints at the offset.
            const QRegion own = here.translated(-part.place.topLeft());
            part.part->render(&p, part.place.topLeft() + own.boundingRect().topLeft(), own, {});
        }
    }
}

void TStrip::paintPicture(QPainter& p, const QRegion& region)
{
    // At the screen's own resolution, so that frames and labels are as sharp as the parts would paint them.
    const qreal ratio = devicePixelRatioF();
    if (picture_.size() != size() * ratio || picture_.devicePixelRatio() != ratio) {
        picture_ = QImage(size() * ratio, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        drawn_.clear();
    }
    std::vector<TPartLook> now = parts();
    stale_ += changes(drawn_, now, true);
    const QRegion due = stale_ & region;
    if (!due.isEmpty()) {
        draw(due, now);
        stale_ -= due;
        // Pictures drawn just now have keys of their own.
        now = parts();
    }
    noticed_ = now;
    drawn_ = std::move(now);
    for (const QRect& r : region) {
        if (ratio == 1)
            p.drawImage(r.topLeft(), picture_, r);
        else
            p.drawImage(QRectF(r), picture_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
    }
    for (const TPartLook& part : drawn_) {
        if (part.canvas == nullptr || !part.canvas->drawsOver() || !region.intersects(part.place))
            continue;
        p.save();
        p.setClipRect(part.place, Qt::IntersectClip);
        p.translate(part.place.topLeft());
        part.canvas->drawOver(p);
        p.restore();
    }
}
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
    static_cast<TStrip*>(strip_)->cover();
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
