#include "umotivecanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QThread>

#include "ui/comps/notepainter.h"
#include "ui/playbackproxy.h"
#include "ui/resourcefactory.h"
#include "ui/services.h"

TUMotiveCanvas::TUMotiveCanvas(TBaseService& service, TMotive& motive, int playKey, QWidget* parent)
    : QWidget(parent), service_(service), motive_(&motive), playKey_(playKey)
{
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    const TPlaybackProxy& proxy = service_.playbackProxy();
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

void TUMotiveCanvas::play()
{
    service_.playMotive(*motive_, playKey_);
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
    Q_ASSERT(thread() == QThread::currentThread());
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

void TUMotiveCanvas::clearHighlights()
{
    if (marks_.highlighted.empty())
        return;
    marks_.highlighted.clear();
    update();
}
