#include "wmelvane.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "ui/services.h"
#include "variantview.h"

TWMelvane::TWMelvane(TBaseService& service, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), service_(service)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle("VOR");
    setAccessibleName("VOR");
    setFixedSize(2 * TVariantView::HALF_WIDTH + 2 * MARGIN, TVariantView::VIEW_HEIGHT + 2 * MARGIN);
    setStyleSheet("TWMelvane { background: rgb(128, 196, 238); }");
    view_ = new TVariantView(service, this);
    view_->move(MARGIN, MARGIN);
    // The halves are named for screen readers; the view paints and hit-tests them.
    chordHalf_ = new QWidget(view_);
    noteHalf_ = new QWidget(view_);
    for (QWidget* half : {chordHalf_, noteHalf_}) {
        half->setAttribute(Qt::WA_TransparentForMouseEvents);
        half->resize(TVariantView::HALF_WIDTH, TVariantView::VIEW_HEIGHT);
    }
    noteHalf_->move(TVariantView::HALF_WIDTH, 0);
    connect(view_, &TVariantView::described, this, [this](int half, const QString& text) {
        (half == TVariantView::CHORD_HALF ? chordHalf_ : noteHalf_)->setAccessibleDescription(text);
    });
    retranslate();
}

void TWMelvane::retranslate()
{
    const TMessageBundle& bundle = service_.messageBundle();
    chordHalf_->setAccessibleName(bundle.text("chord variants"));
    noteHalf_->setAccessibleName(bundle.text("note variants"));
    view_->setAccessibleName("VOR");
}

void TWMelvane::open(QPoint at, TVariantModel& model, TVariantModel* chordModel, int noteTime, int half)
{
    retranslate();
    view_->open(model, chordModel, noteTime, half);
    // The pointer lands over the middle of the active half, just above its first row of cells.
    const QPoint landing(MARGIN + half * TVariantView::HALF_WIDTH + TVariantView::HALF_WIDTH / 2, MARGIN + 2);
    QPoint topLeft = at - landing;
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(topLeft);
    show();
    raise();
    // Kept on the screen near its edge, the window no longer has the active half under the pointer (a press on
    // the fast menu in a corner, a motive at the screen's edge): the pointer is taken there, or the first move
    // would choose from the other half.
    if (topLeft != at - landing)
        QCursor::setPos(topLeft + landing);
}

void TWMelvane::pointerAt(QPoint global)
{
    view_->pointer(view_->mapFromGlobal(global));
}

void TWMelvane::closeVariants()
{
    view_->adoptShown();
    view_->close();
    hide();
}

void TWMelvane::abandon()
{
    view_->close();
    hide();
}
