/*
 * Cuts single glyphs out of the shared atlas image and turns them into pixmaps and icons. Pixels
 * in the key colour become fully transparent.
 */
#include "atlaspictures.h"

#include "ui/resourcefactory.h"
#include "model/glyphs.h"

QPixmap atlasPicture(int glyphIndex)
{
    // An out-of-range index gives an empty pixmap rather than reading outside the glyph table.
    if (glyphIndex < 0 || glyphIndex >= glyph::COUNT)
        return {};
    try {
        const TRect& r = glyph::rect(glyphIndex);
        QImage picture = TResourceFactory::atlas()
                             .copy(r.left, r.top, r.width(), r.height())
                             .convertToFormat(QImage::Format_ARGB32);
        const QRgb key = qRgb(255, 0, 255);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            // Only the RGB bits are compared, so a key-coloured pixel becomes transparent whatever
            // its alpha.
            for (int x = 0; x < picture.width(); ++x)
                if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF))
                    line[x] = 0;
        }
        return QPixmap::fromImage(picture);
    } catch (const TResourceError&) {
        return {};
    }
}

QIcon atlasIcon(int normal, int on, int disabled)
{
    QIcon icon(atlasPicture(normal));
    // The normal picture is always used. The on and disabled pictures are added only for indices
    // of 0 or more.
    if (on >= 0)
        icon.addPixmap(atlasPicture(on), QIcon::Normal, QIcon::On);
    if (disabled >= 0)
        icon.addPixmap(atlasPicture(disabled), QIcon::Disabled);
    return icon;
}
