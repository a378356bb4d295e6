#include "umotivecanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/resourcefactory.h"
#include "ui/services.h"
#include "ui/comps/notepainter.h"

TUMotiveCanvas::TUMotiveCanvas(TBaseService& service, TMotive& motive, QWidget* parent)
    : QWidget(parent), service_(service), motive_(&motive)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TUMotiveCanvas::setMode(int mode)
{
    // Modes 0..6: chords and notes, select notes, select chords, chords under notes, delete, generate, play.
    static constexpr int CURSORS[] = {26, -1, 28, 29, 30, 31, 25};
    mode_ = mode;
    if (mode >= 0 && mode < 7 && CURSORS[mode] >= 0)
        setCursor(service_.cursor(CURSORS[mode]));
    else
        unsetCursor();
}

QSize TUMotiveCanvas::sizeHint() const
{
    return {TNotePainter::motiveWidth(*motive_), VIEW_HEIGHT};
}

void TUMotiveCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    try {
        TNotePainter::paintMotive(painter, *motive_, service_.canvasBuffer(), marks_);
    } catch (const TResourceError&) {
        // Start-up refuses to run without the atlas; a view drawn before that check stays blank.
    }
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
    if (!on) {
        // Also after the motive lost that note.
        if (marks_.highlighted.erase(noteIndex) != 0)
            update();
        return;
    }
    if (noteIndex < 0 || noteIndex >= static_cast<int>(motive_->notes().size()))
        return;
    marks_.highlighted.insert(noteIndex);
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
