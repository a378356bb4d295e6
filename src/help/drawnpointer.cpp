#include "drawnpointer.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The arrow's tip is the window's top left corner, with room for its outline.
constexpr int TIP = 1;
constexpr int ARROW_WIDTH = 14;
constexpr int ARROW_HEIGHT = 22;
// The carried picture hangs below right of the tip, clear of the arrow.
constexpr QPoint CARRIED_AT(10, 16);

QPainterPath arrow()
{
    QPainterPath path;
    path.moveTo(TIP, TIP);
    path.lineTo(TIP, TIP + 17);
    path.lineTo(TIP + 4, TIP + 13);
    path.lineTo(TIP + 7, TIP + 20);
    path.lineTo(TIP + 10, TIP + 19);
    path.lineTo(TIP + 7, TIP + 12);
    path.lineTo(TIP + 12, TIP + 12);
    path.closeSubpath();
    return path;
}

}  // namespace

TDrawnPointer::TDrawnPointer(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName("demoPointer");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    fit();
}

void TDrawnPointer::fit()
{
    QSize size(arrowShown_ ? ARROW_WIDTH : 1, arrowShown_ ? ARROW_HEIGHT : 1);
    if (!carried_.isNull())
        size = size.expandedTo(QSize(CARRIED_AT.x() + carried_.width(), CARRIED_AT.y() + carried_.height()));
    setFixedSize(size);
    // Nothing to show: the real pointer moves on its own.
    setVisible(arrowShown_ || !carried_.isNull());
}

void TDrawnPointer::moveTip(QPoint screen)
{
    move(screen - QPoint(TIP, TIP));
    // A window opened during the run (the variant window) must not cover it.
    int shown = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        shown += window->isVisible() ? 1 : 0;
    if (shown != windowsShown_ && isVisible()) {
        windowsShown_ = shown;
        raise();
    }
}

QPoint TDrawnPointer::tip() const
{
    return pos() + QPoint(TIP, TIP);
}

void TDrawnPointer::setPressed(bool pressed)
{
    pressed_ = pressed;
    update();
}

void TDrawnPointer::setArrowShown(bool shown)
{
    arrowShown_ = shown;
    fit();
}

void TDrawnPointer::setCarried(const QPixmap& picture)
{
    carried_ = picture.isNull() ? QPixmap() : picture.scaled(picture.size().boundedTo(QSize(120, 60)),
                                                              Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fit();
    update();
}

void TDrawnPointer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!carried_.isNull()) {
        p.setOpacity(0.7);
        p.drawPixmap(CARRIED_AT, carried_);
        p.setOpacity(1);
    }
    if (!arrowShown_)
        return;
    // White with a black outline, as the usual pointer; held down it turns dark with a light outline.
    p.setPen(QPen(pressed_ ? Qt::white : Qt::black, 1));
    p.setBrush(pressed_ ? QColor(40, 40, 40) : Qt::white);
    p.drawPath(arrow());
}
