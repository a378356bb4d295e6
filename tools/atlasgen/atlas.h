#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <vector>

#include "model/glyphs.h"

// Shared by the drawing parts of the atlas generator.
namespace atlas {

inline const QColor INK(0, 0, 0);
inline const QColor FACE(212, 208, 200);
inline const QColor SELECTED(192, 160, 255);
inline const QColor GREY(128, 128, 128);
inline const QColor RHYTHM(40, 90, 200);
inline const QColor PITCH(20, 140, 60);
inline const QColor HIGHLIGHT(220, 30, 30);
inline const QColor SELECTION_INK(90, 40, 210);
inline const QColor TRANSPARENT_KEY(255, 0, 255);

// Where a music symbol of the music font starts and how big it is drawn.
struct Music {
    QString family;
};

// A path of the music font's symbol with this code, at this size (4 pixels of font size to a pixel of staff space),
// its origin where the font puts it.
QPainterPath musicPath(char32_t code, double pixelSize);
void setMusicFamily(const QString& family);

QRectF rectF(const TRect& r);
QRect rectI(const TRect& r);

// A painter limited to one picture of the atlas; the origin is the picture's top-left pixel.
class Cell {
public:
    Cell(QImage& image, int index);
    Cell(QImage& image, const TRect& rect);
    ~Cell();
    QPainter& p() { return painter_; }
    int width() const { return rect_.width(); }
    int height() const { return rect_.height(); }
    void fill(const QColor& colour);
    // Fills a path with antialiasing.
    void fillPath(const QPainterPath& path, const QColor& colour);
    // Draws a path so that its bounds are centred in the cell (or at the given point).
    void fillCentred(const QPainterPath& path, const QColor& colour, double dx = 0, double dy = 0);
    void text(const QString& text, const QFont& font, const QColor& colour, int flags = Qt::AlignCenter,
              QRectF area = QRectF());
    void raised(const QColor& fill);
    void sunken(const QColor& fill);

private:
    TRect rect_;
    QPainter painter_;
};

// A picture whose background is the transparent key: drawn on a clear layer, then written into the atlas with
// covered pixels blended over a light grey and uncovered ones in pure magenta.
class IconCell {
public:
    IconCell(QImage& image, int index);
    ~IconCell();
    QPainter& p() { return painter_; }
    int width() const { return layer_.width(); }
    int height() const { return layer_.height(); }
    void fillPath(const QPainterPath& path, const QColor& colour, const QPen& outline = Qt::NoPen);

private:
    QImage& image_;
    TRect rect_;
    QImage layer_;
    QPainter painter_;
};

// Bars along one row, pixel-aligned; each entry a length in pixels, negative for a pause (a thin line).
void bars(QPainter& p, int x, int y, int h, const std::vector<int>& lengths, const std::vector<QColor>& colours = {});

QFont sansFont(double pixelSize, bool bold = true);
QFont serifFont(double pixelSize, bool bold = true);

void drawNotation(QImage& image);
void drawPictures(QImage& image);
void drawIcons(QImage& image);

}  // namespace atlas
