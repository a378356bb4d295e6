/*
 * Finds the resource folder, loads pictures once and caches them by path, and cuts glyph
 * rectangles out of one atlas image. The glyph lookups turn a note length, turn kind or marker
 * kind into an atlas rect and give an all-zero rect when there is no glyph; drawGlyph skips such a
 * rect. The box helpers paint the raised and sunken frames that the panels and tabs use.
 */
#include "resourcefactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QBitmap>
#include <QPainter>

#include "model/glyphs.h"

namespace {

// An empty string means no override has been set; setResourceFolder fills it.
QString& folderOverride()
{
    static QString folder;
    return folder;
}

// Each image is held through a shared_ptr, so a reference handed out stays valid while the hash
// grows and moves its entries.
QHash<QString, std::shared_ptr<QImage>>& cache()
{
    static QHash<QString, std::shared_ptr<QImage>> images;
    return images;
}

// Index 0..15 in the order of the duration glyphs (notes 30..240, then rests), -1 for any other length.
int durationSlot(int duration)
{
    // Rests are negative lengths; the sign picks the second half of the slots. For example, 90
    // gives 90/30-1 = 2, -90 gives 10, and 45 or 270 give -1.
    const int length = duration < 0 ? -duration : duration;
    if (length == 0 || length > 240 || length % 30 != 0) return -1;
    return length / 30 - 1 + (duration < 0 ? 8 : 0);
}

int markerSlot(int kind)
{
    // Several marker kinds share one glyph; kinds outside 1..9 have none.
    switch (kind) {
    case 1: case 2: case 5: return 0;
    case 3: return 1;
    case 4: return 2;
    case 6: case 7: case 8: case 9: return 3;
    default: return -1;
    }
}

void drawBox(QPainter& p, const QColor& fill, int width, int height, const QColor& outline, const QColor& light)
{
    // Fills the box, outlines it in the outline colour, then redraws the left and top edges in the
    // light colour; swapping the two colours turns raised into sunken.
    p.fillRect(0, 0, width, height, fill);
    p.setPen(outline);
    p.drawRect(0, 0, width - 1, height - 1);
    p.setPen(light);
    p.drawLine(0, height - 2, 0, 0);
    p.drawLine(0, 0, width - 1, 0);
}

}  // namespace

QString TResourceFactory::resourceFolder()
{
    // The order of lookup is the override, then a resources folder beside the program, then the
    // installed share folder one level up. If none of these exist, the path beside the program is
    // still returned, so a later load reports the missing file.
    if (!folderOverride().isEmpty()) return folderOverride();
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + "/resources";
    if (QFileInfo(beside).isDir()) return beside;
    const QString installed = QDir::cleanPath(programDir + "/../share/melvane");
    if (QFileInfo(installed).isDir()) return installed;
    return beside;
}

void TResourceFactory::setResourceFolder(const QString& folder) { folderOverride() = folder; }

const QImage& TResourceFactory::bitmap(const QString& path)
{
    auto& images = cache();
    const auto it = images.constFind(path);
    // A cached picture is returned without touching the disk again.
    if (it != images.constEnd()) return **it;
    auto image = std::make_shared<QImage>();
    // A failed load throws TResourceError and is not cached, so the next call tries the file
    // again.
    if (!QFileInfo(path).isFile())
        throw TResourceError("The picture file \"" + path.toStdString() + "\" is missing.");
    if (!image->load(path) || image->isNull())
        throw TResourceError("The picture file \"" + path.toStdString() + "\" cannot be read.");
    // One pixel format for every picture, so masked drawing behaves the same everywhere.
    *image = image->convertToFormat(QImage::Format_RGB32);
    // The cache owns the only shared_ptr, so the image lives until clearCache.
    images.insert(path, image);
    return *image;
}

const QImage& TResourceFactory::atlas() { return bitmap(resourceFolder() + "/glyphs.bmp"); }

// Clearing the cache frees the images, so references that bitmap or atlas returned earlier must
// not be used afterwards.
void TResourceFactory::clearCache() { cache().clear(); }

int TResourceFactory::cacheSize() { return static_cast<int>(cache().size()); }

void TResourceFactory::drawGlyph(QPainter& canvas, int x, int y, const TRect& rect, const QImage& bitmap)
{
    // An all-zero rect is what the lookups return for an unknown value, and it draws nothing.
    if (rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0) return;
    canvas.drawImage(x, y, bitmap, rect.left, rect.top, rect.width(), rect.height());
}

void TResourceFactory::drawGlyphMasked(QPainter& canvas, int x, int y, const TRect& rect, const QImage& bitmap)
{
    const auto mode = canvas.compositionMode();
    // This mode ANDs the glyph with what is already on the canvas, so white glyph pixels leave the
    // background as it was and dark ones mark it. The previous mode is restored afterwards.
    canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    drawGlyph(canvas, x, y, rect, bitmap);
    canvas.setCompositionMode(mode);
}

QPixmap TResourceFactory::picture(int glyphIndex)
{
    const TRect& r = glyph::rect(glyphIndex);
    // The glyph is copied out of the atlas, so the pixmap does not share the cached image.
    QPixmap pixmap = QPixmap::fromImage(atlas().copy(r.left, r.top, r.width(), r.height()));
    // In glyphs flagged this way, pure (255, 0, 255) pixels become transparent through the mask.
    if (glyph::hasTransparentKey(glyphIndex))
        pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return pixmap;
}

void TResourceFactory::drawRaisedBox(QImage& bitmap, const QColor& fill, int width, int height)
{
    QPainter p(&bitmap);
    drawRaisedBox(p, fill, width, height);
}

void TResourceFactory::drawSunkenBox(QImage& bitmap, const QColor& fill, int width, int height)
{
    QPainter p(&bitmap);
    drawSunkenBox(p, fill, width, height);
}

void TResourceFactory::drawRaisedBox(QPainter& canvas, const QColor& fill, int width, int height)
{
    // Raised: a grey outline with white on the top and left edges.
    drawBox(canvas, fill, width, height, greyOfLevel(0x80), Qt::white);
}

void TResourceFactory::drawSunkenBox(QPainter& canvas, const QColor& fill, int width, int height)
{
    // Sunken: the same box with the two colours swapped, so the light edges fall on the bottom and
    // right.
    drawBox(canvas, fill, width, height, Qt::white, greyOfLevel(0x80));
}

void TResourceFactory::fillWhite(QPainter& canvas, int width, int height) { canvas.fillRect(0, 0, width, height, Qt::white); }

void TResourceFactory::fillWithOutline(QPainter& canvas, int width, int height, const QColor& colour)
{
    canvas.fillRect(0, 0, width, height, colour);
    canvas.setPen(greyOfLevel(0x80));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(0, 0, width - 1, height - 1);
}

TRect TResourceFactory::durationGlyph(int duration)
{
    const int slot = durationSlot(duration);
    return slot < 0 ? TRect{} : glyph::rect(glyph::DURATION + slot);
}

TRect TResourceFactory::durationGlyphSecond(int duration)
{
    const int slot = durationSlot(duration);
    return slot < 0 ? TRect{} : glyph::rect(glyph::DURATION_SECOND + slot);
}

TRect TResourceFactory::durationGlyphSmall(int duration)
{
    TRect r = durationGlyph(duration);
    // A left of 0 is treated as the empty rect and passed through unchanged.
    if (r.left == 0) return r;
    // Inset by two pixels on each side; for example, 10,20,40,50 becomes 12,22,38,48.
    return TRect{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

TRect TResourceFactory::turnGlyph(int kind)
{
    // Kinds 0 to 9 index consecutive glyphs; any other kind gets the empty rect.
    return kind < 0 || kind > 9 ? TRect{} : glyph::rect(glyph::TURN + kind);
}

TRect TResourceFactory::turnGlyphSecond(int kind)
{
    return kind < 0 || kind > 9 ? TRect{} : glyph::rect(glyph::TURN_SECOND + kind);
}

TRect TResourceFactory::markerGlyph(int kind)
{
    const int slot = markerSlot(kind);
    return slot < 0 ? TRect{} : glyph::rect(glyph::MARKER + slot);
}

TRect TResourceFactory::markerGlyphSecond(int kind)
{
    const int slot = markerSlot(kind);
    return slot < 0 ? TRect{} : glyph::rect(glyph::MARKER_SECOND + slot);
}

TColor TResourceFactory::degreeColour(int degree)
{
    static constexpr TColor COLOURS[7] = {0xFFFF00, 0x91BB42, 0xFEE881, 0x43FE68, 0xFED71D, 0x9DDBAD, 0xC28FFA};
    // Degrees 1 to 7 pick from the table; anything else is white.
    return degree >= 1 && degree <= 7 ? COLOURS[degree - 1] : 0xFFFFFF;
}

QColor TResourceFactory::toQColor(TColor colour)
{
    // The low byte is red, the next is green, and the third is blue; for example, 0x0000FF gives
    // QColor(255, 0, 0).
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}
