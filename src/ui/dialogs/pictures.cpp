#include "pictures.h"

#include <QPainter>

// Temporary drawings until the glyph atlas is in.
QPixmap keyModePicture(bool minor)
{
    QPixmap picture(30, 26);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(minor ? QColor(40, 60, 150) : QColor(170, 90, 20), 2));
    painter.drawArc(3, 3, 22, 20, 30 * 16, minor ? -240 * 16 : 240 * 16);
    return picture;
}

QPixmap motiveTypePicture(int type)
{
    static constexpr int widths[] = {72, 65, 75};
    QPixmap picture(widths[type < 0 || type > 2 ? 0 : type], 32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, type == 0 ? "u -" : type == 1 ? "- u" : "u - u");
    return picture;
}
