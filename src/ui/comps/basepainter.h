#pragma once
#include <QColor>
#include <QImage>

#include "model/notationlayout.h"

class QPainter;
class TKey;
class TMeasure;

// Draws on a grand staff: treble and bass staff, clef, key and time signature, and the items the notation layout
// places. Pictures come from the glyph atlas.
class TBasePainter {
public:
    static constexpr int STAFF_HEIGHT = notation::STAFF_HEIGHT;

    // Throws TResourceError when the atlas cannot be loaded.
    TBasePainter(QPainter& canvas, int width, int height = STAFF_HEIGHT);
    virtual ~TBasePainter() = default;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    void clear(const QColor& background = Qt::white);
    // An atlas picture, ANDed with the background.
    void drawGlyph(int index, int x, int y);
    // Placed items, in their order.
    void draw(const TNotationItems& items);

    // Clef, key signature and time signature; returns the full header width.
    int drawHeader(const TKey& key, const TMeasure& measure);
    // The header's width with the time signature.
    [[nodiscard]] static int fullHeaderWidth(const TKey& key, const TMeasure& measure);

protected:
    void drawTie(const TNotationItem& tie);

    QPainter& canvas_;
    const QImage& atlas_;
    int width_;
    int height_;
};
