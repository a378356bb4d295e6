/*
 * A widget that shows one motive and hands its mouse events to one of eight interaction modes,
 * chosen by mode_. It owns the edit bracket the modes use. beginEdit copies the motive; finishEdit
 * compares it with the copy and, if the music changed, reports to the service and the listeners;
 * cancelEdit restores the copy. Presses may also be handed on from elsewhere as screen points
 * through pressFrom, moveFrom and releaseFrom, and during such a press screenPoint returns that
 * point. Playback signals for its play key set and clear the note highlights drawn with the cached
 * picture.
 */
#include "umotivecanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>

#include "scheme/canvasedits.h"
#include "scheme/noteselection.h"
#include "ui/comps/notepainter.h"
#include "ui/playbackproxy.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"
#include "uminterfaces.h"

TUMotiveCanvas::TUMotiveCanvas(TBaseService& service, TMotive& motive, int playKey, QWidget* parent)
    : QWidget(parent), service_(service), motive_(&motive), playKey_(playKey)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // A mode may show another cursor where a press would do something else (over a selection).
    setMouseTracking(true);
    // A mode's number is its index in this vector, so the order has to match the mode constants
    // such as PLAY.
    interactions_ = {std::make_unique<TChordAndNoteUMInterface>(*this), std::make_unique<TEditUMInterface>(*this),
                     std::make_unique<TNewChordUMInterface>(*this),     std::make_unique<TChordUMInterface>(*this),
                     std::make_unique<TDeleteUMInterface>(*this),       std::make_unique<TLightUMInterface>(*this),
                     std::make_unique<TPlayUMInterface>(*this),         std::make_unique<TNoteUMInterface>(*this)};
    const TPlaybackProxy& proxy = service_.playbackProxy();
    // Only notes played under this canvas's play key are marked.
    connect(&proxy, &TPlaybackProxy::noteStartedInMotive, this, [this](int key, int noteIndex) {
        if (key == playKey_)
            setHighlighted(noteIndex, true);
    });
    connect(&proxy, &TPlaybackProxy::noteEndedInMotive, this, [this](int key, int noteIndex) {
        if (key == playKey_)
            setHighlighted(noteIndex, false);
    });
    // A stop drops the note-offs of what was still to come: no mark may outlive the sound.
    connect(&proxy, &TPlaybackProxy::playbackFinished, this, &TUMotiveCanvas::clearHighlights);
}

TUMotiveCanvas::~TUMotiveCanvas() = default;

TUMotiveInterface& TUMotiveCanvas::interaction() const
{
    // The clamp keeps any mode number inside the vector: one past the end selects the last mode, a
    // negative one the first.
    return *interactions_[static_cast<std::size_t>(std::clamp(mode_, 0, MODE_COUNT - 1))];
}

void TUMotiveCanvas::play()
{
    service_.playMotive(*motive_, playKey_);
}

void TUMotiveCanvas::setMode(int mode)
{
    // A mode change in the middle of a press would leave the old mode's work half done.
    if (interaction().pressed())
        interaction().release(Qt::LeftButton, {});
    mode_ = std::clamp(mode, 0, MODE_COUNT - 1);
    // A selection is the select mode's; in another mode it would only hide what the mode shows.
    clearSelection();
    // Resetting the shown cursor makes showCursor apply the new mode's cursor even when its number
    // is unchanged.
    shownCursor_ = NO_CURSOR_SHOWN;
    showCursor(interaction().cursorId());
    update();
}

void TUMotiveCanvas::showCursor(int cursorId)
{
    if (cursorId == shownCursor_)
        return;
    shownCursor_ = cursorId;
    if (cursorId >= 0)
        setCursor(service_.cursor(cursorId));
    else
        unsetCursor();
}

QSize TUMotiveCanvas::sizeHint() const
{
    return {TNotePainter::motiveWidth(*motive_), VIEW_HEIGHT};
}

qint64 TUMotiveCanvas::pictureKey() const
{
    // The cache key is given only when the cached picture matches the current size, motive and
    // marks.
    return picture_.shows(size(), *motive_, marks_) ? picture_.picture().cacheKey() : NO_PICTURE_KEY;
}

void TUMotiveCanvas::drawPicture(QPainter& painter)
{
    picture_.draw(painter, rect(), *motive_, marks_, service_.canvasBuffer());
}

bool TUMotiveCanvas::drawsOver() const
{
    return interaction().paintsOver();
}

void TUMotiveCanvas::drawOver(QPainter& painter)
{
    interaction().paint(painter);
}

void TUMotiveCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawPicture(painter);
    drawOver(painter);
}

void TUMotiveCanvas::mousePressEvent(QMouseEvent* event)
{
    service_.setFocusedCanvas(this);
    emit pressed();
    // In play mode a press gets through even when editing is not allowed.
    if (editingAllowed_ || mode_ == PLAY)
        interaction().press(event->button(), event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void TUMotiveCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // While a mode holds a press it gets the moves; with no button held only the cursor follows
    // the pointer.
    if (interaction().pressed())
        interaction().move(event->buttons(), event->position().toPoint());
    else if (event->buttons() == Qt::NoButton)
        showCursor(interaction().cursorAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TUMotiveCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (interaction().pressed())
        interaction().release(event->button(), event->position().toPoint());
    showCursor(interaction().cursorAt(event->position().toPoint()));
    QWidget::mouseReleaseEvent(event);
}

void TUMotiveCanvas::removeListener(TUMotiveCanvasListener* listener)
{
    std::erase(listeners_, listener);
}

void TUMotiveCanvas::beginEdit()
{
    before_ = std::make_unique<TMotive>(*motive_);
    for (TUMotiveCanvasListener* listener : listeners_)
        listener->editingStarted(*this);
}

void TUMotiveCanvas::finishEdit(const std::string& what)
{
    // With no edit open, a finish does nothing.
    if (!before_)
        return;
    const std::unique_ptr<TMotive> before = std::move(before_);
    // An edit that left the music unchanged adds no history step and tells no listener.
    if (canvas::sameMusic(*before, *motive_)) {
        update();
        return;
    }
    if (showsPeriodMotive_) {
        // The history keeps the period as it was before the edit: show it the old motive while it takes the step.
        const TMotive after = *motive_;
        *motive_ = *before;
        service_.aboutToEdit(what);
        *motive_ = after;
        // The service is told of the motive's new state after the history step was taken.
        service_.motiveChanged(*motive_, this);
    }
    for (TUMotiveCanvasListener* listener : listeners_)
        listener->motiveEdited(*this);
    update();
}

void TUMotiveCanvas::cancelEdit()
{
    if (before_)
        *motive_ = *before_;
    before_.reset();
    update();
}

void TUMotiveCanvas::setHighlighted(int noteIndex, bool on)
{
    Q_ASSERT(thread() == QThread::currentThread());
    if (!on) {
        // Also after the motive lost that note.
        if (marks_.highlighted.erase(noteIndex) != 0)
            update();
        return;
    }
    // Indexes outside the motive are never marked.
    if (noteIndex < 0 || noteIndex >= static_cast<int>(motive_->notes().size()))
        return;
    marks_.highlighted.insert(noteIndex);
    update();
}

void TUMotiveCanvas::setSelection(const std::set<int>& notes)
{
    const std::set<int> valid = canvas::validSelection(*motive_, notes);
    // An unchanged selection causes no repaint.
    if (valid == marks_.selected)
        return;
    marks_.selected = valid;
    update();
}

void TUMotiveCanvas::clearSelection()
{
    if (marks_.selected.empty())
        return;
    marks_.selected.clear();
    update();
}

void TUMotiveCanvas::pressFrom(Qt::MouseButton button, QPoint screen)
{
    if (!editingAllowed_ || interaction().pressed())
        return;
    handedOn_ = screen;
    // The handed-on press acts at the view's left edge, half-way down; if the mode did not take
    // it, the handed-on point is dropped.
    interaction().press(button, QPoint(0, height() / 2));
    if (!interaction().pressed())
        handedOn_.reset();
}

void TUMotiveCanvas::moveFrom(Qt::MouseButtons buttons, QPoint screen)
{
    if (!handedOn_ || !interaction().pressed())
        return;
    // The stored point is kept current so screenPoint follows the pointer, which the variant
    // window uses.
    handedOn_ = screen;
    interaction().move(buttons, mapFromGlobal(screen));
}

void TUMotiveCanvas::releaseFrom(Qt::MouseButton button, QPoint screen)
{
    if (!handedOn_)
        return;
    handedOn_ = screen;
    if (interaction().pressed())
        interaction().release(button, mapFromGlobal(screen));
    handedOn_.reset();
}

QPoint TUMotiveCanvas::screenPoint(QPoint at) const
{
    return handedOn_ ? *handedOn_ : mapToGlobal(at);
}

void TUMotiveCanvas::clearHighlights()
{
    if (marks_.highlighted.empty())
        return;
    marks_.highlighted.clear();
    update();
}
