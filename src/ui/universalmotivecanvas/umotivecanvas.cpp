#include "umotivecanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/services.h"
#include "ui/universalmotivecanvas/notationstandin.h"

int motiveViewWidth(const TMotive& motive)
{
    const int width = motive.measure().drawWidth();
    // Left part from the anacrusis at x = 1, right part up to 18 pixels past the motive's last time.
    return motive.zatakt() == 0 ? width : width + 20;
}

TUMotiveCanvas::TUMotiveCanvas(TBaseService& service, TMotive& motive, QWidget* parent)
    : QWidget(parent), service_(service), motive_(&motive)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TUMotiveCanvas::sizeHint() const
{
    return {motiveViewWidth(*motive_), VIEW_HEIGHT};
}

void TUMotiveCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawMotiveStandIn(painter, *motive_, width());
    painter.fillRect(0, height() - CHORD_STRIP, width(), CHORD_STRIP, QColor(236, 236, 236));
}

void TUMotiveCanvas::mousePressEvent(QMouseEvent* event)
{
    service_.setFocusedCanvas(this);
    emit pressed();
    QWidget::mousePressEvent(event);
}

void TUMotiveCanvas::setHighlighted(int noteIndex, bool on)
{
    if (noteIndex < 0 || noteIndex >= static_cast<int>(motive_->notes().size()))
        return;
    motive_->noteAt(noteIndex).setHighlighted(on);
    update();
}

void TUMotiveCanvas::noteStarted(int motiveNumber, int noteIndex)
{
    QMetaObject::invokeMethod(this, [this, noteIndex] { setHighlighted(noteIndex, true); }, Qt::QueuedConnection);
}

void TUMotiveCanvas::noteEnded(int motiveNumber, int noteIndex)
{
    QMetaObject::invokeMethod(this, [this, noteIndex] { setHighlighted(noteIndex, false); }, Qt::QueuedConnection);
}
