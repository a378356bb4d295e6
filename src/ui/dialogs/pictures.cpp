/*
 * Makes small pictures for the dialogs' choices. A key mode gets a 28-pixel face painted here with
 * QPainter, and a motive type gets a picture taken from the glyph atlas.
 */
#include "pictures.h"

#include <QPainter>

#include "model/glyphs.h"
#include "ui/frame/atlaspictures.h"

// A bright and a sad face: the old schoolroom picture of the two modes.
QPixmap keyModePicture(bool minor)
{
    QPixmap picture(28, 28);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(minor ? QColor(170, 190, 235) : QColor(255, 214, 80));
    p.drawEllipse(QRectF(2, 2, 24, 24));
    p.setBrush(QColor(60, 60, 60));
    p.drawEllipse(QRectF(8.5, 9, 3, 3.5));
    p.drawEllipse(QRectF(16.5, 9, 3, 3.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    // Qt arcs are given in sixteenths of a degree. The minor mouth runs counterclockwise from 20°
    // to 160°, the upper part of its ellipse, so it frowns. The major mouth runs clockwise from
    // -20° to -160°, the lower part, so it smiles.
    if (minor)
        p.drawArc(QRectF(8, 16, 12, 8), 20 * 16, 140 * 16);
    else
        p.drawArc(QRectF(8, 11, 12, 9), -20 * 16, -140 * 16);
    return picture;
}

QPixmap motiveTypePicture(int type)
{
    // Only types 0 to 2 have a picture, the three glyphs from glyph::MOTIVE_TYPE on; any other
    // type gives a null pixmap.
    return type >= 0 && type <= 2 ? atlasPicture(glyph::MOTIVE_TYPE + type) : QPixmap();
}
