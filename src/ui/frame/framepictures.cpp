/*
 * Draws 20×20 tool-bar pictures with QPainter on a transparent background. IDs 0 to 4 get small
 * shapes. Every other ID gets a round badge with a label.
 */
#include "framepictures.h"

#include <QPainter>
#include <QPainterPath>

// Temporary drawings until the glyph atlas is in.
QPixmap toolBarPicture(int id)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    switch (id) {
    case 0:  // new
        p.setBrush(Qt::white);
        p.drawRect(4, 2, 12, 16);
        break;
    case 1:  // save
        p.setBrush(QColor(60, 90, 160));
        p.drawRect(3, 3, 14, 14);
        p.setBrush(Qt::white);
        p.drawRect(6, 3, 8, 5);
        break;
    case 2:  // open
        p.setBrush(QColor(230, 190, 80));
        p.drawRect(2, 6, 16, 11);
        break;
    case 3: {  // play
        QPainterPath path;
        path.moveTo(5, 3);
        path.lineTo(17, 10);
        path.lineTo(5, 17);
        path.closeSubpath();
        p.fillPath(path, QColor(30, 140, 60));
        break;
    }
    case 4:  // stop
        p.fillRect(5, 5, 10, 10, QColor(170, 40, 40));
        break;
    default: {
        // Only ID 16 gets the yellow badge; all the others are light blue.
        p.setBrush(id == 16 ? QColor(250, 220, 90) : QColor(200, 220, 250));
        p.drawEllipse(2, 2, 16, 16);
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        // IDs 5 to 13 are numbered 1 to 9, 14 shows "T" and 15 shows "S". Any other ID, 16
        // included, shows "?".
        const QString text = id >= 5 && id <= 13 ? QString::number(id - 4) : id == 14 ? "T" : id == 15 ? "S" : "?";
        p.drawText(QRect(2, 2, 16, 16), Qt::AlignCenter, text);
    }
    }
    return picture;
}
