/*
 * A button-like widget that works a motive canvas. A left press switches the view to this
 * translator's mode and passes the press on at the global cursor position through pressFrom. Moves
 * go through moveFrom, and the release goes through releaseFrom before the view's previous mode is
 * put back. holding_ ties these steps together: moves and the release are passed on only while it
 * is set, and letGo clears it. The view is kept in a QPointer, so a view destroyed during a press
 * reads as null.
 */
#include "eventtranslater.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/comps/flatbuttons.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"

namespace {
}  // namespace

TEventTranslater::TEventTranslater(int id, int mode, const QPixmap& picture, const QString& hint, QWidget* parent)
    : QWidget(parent), id_(id), mode_(mode), picture_(picture)
{
    setToolTip(hint);
    setAccessibleName(hint);
    setFixedSize(SIZE, SIZE);
}

void TEventTranslater::setView(TUMotiveCanvas* view)
{
    view_ = view;
    // A translator without a view is disabled and drawn faded.
    setEnabled(view != nullptr);
    update();
}

void TEventTranslater::setListeners(TButtonListener* pressed, TButtonReleasedListener* released)
{
    pressedListener_ = pressed;
    releasedListener_ = released;
}

void TEventTranslater::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (holding_)
        TResourceFactory::drawSunkenBox(p, FACE_COLOUR, width(), height());
    else
        TResourceFactory::drawRaisedBox(p, FACE_COLOUR, width(), height());
    // While held, the box is drawn sunken and its picture is shifted one pixel right and down.
    const int shift = holding_ ? 1 : 0;
    if (!isEnabled())
        p.setOpacity(0.4);
    p.drawPixmap((width() - picture_.width()) / 2 + shift, (height() - picture_.height()) / 2 + shift, picture_);
}

void TEventTranslater::mousePressEvent(QMouseEvent* event)
{
    // Only the button the motive views answer to.
    if (event->button() != Qt::LeftButton || view_ == nullptr || holding_)
        return;
    // The pressed listener runs before the view is switched and can run code that clears or
    // destroys the view, hence the second null check.
    if (pressedListener_ != nullptr)
        pressedListener_->buttonPressed(id_);
    if (view_ == nullptr)
        return;
    holding_ = true;
    // The view's own mode is saved so letGo can put it back.
    previousMode_ = view_->mode();
    view_->setMode(mode_);
    view_->pressFrom(Qt::LeftButton, event->globalPosition().toPoint());
    update();
}

void TEventTranslater::mouseMoveEvent(QMouseEvent* event)
{
    if (holding_ && view_ != nullptr)
        view_->moveFrom(event->buttons(), event->globalPosition().toPoint());
}

void TEventTranslater::mouseReleaseEvent(QMouseEvent* event)
{
    // Releases of other buttons are ignored, just as presses of other buttons are.
    if (event->button() == Qt::LeftButton)
        letGo(event->globalPosition().toPoint());
}

void TEventTranslater::letGo(QPoint screen)
{
    if (!holding_)
        return;
    // holding_ is cleared before the view and the listener are called, so a second letGo, from
    // within them or from a hide, does nothing.
    holding_ = false;
    // The view may have gone while the button was held (the period was rebuilt); its press went with it.
    if (view_ != nullptr) {
        view_->releaseFrom(Qt::LeftButton, screen);
        view_->setMode(previousMode_);
    }
    update();
    // The released listener is told only after the view has its mode back.
    if (releasedListener_ != nullptr)
        releasedListener_->buttonReleased(id_);
}
