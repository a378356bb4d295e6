#pragma once
#include <QColor>
#include <QImage>

#include "model/commonconsts.h"

class QPainter;
class TKey;
class TMeasure;

// Draws on a grand staff: treble and bass staff, clef, key and time signature. Pitch index p has its line at
// y = (H - 1) - 5p + 30; a sixteenth takes 23 pixels. Pictures come from the glyph atlas.
class TBasePainter {
public:
    static constexpr int STAFF_HEIGHT = 151;
    static constexpr int PIXELS_PER_SIXTEENTH = 23;
    static constexpr int LEFT_MARGIN = 19;

    // Throws TResourceError when the atlas cannot be loaded.
    TBasePainter(QPainter& canvas, int width, int height = STAFF_HEIGHT);
    virtual ~TBasePainter() = default;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // x of a time counted from the start of the measure being drawn.
    [[nodiscard]] static int xOfTime(int time) { return (time / 30) * PIXELS_PER_SIXTEENTH + LEFT_MARGIN; }
    [[nodiscard]] int yOfPitch(int pitch) const { return (height_ - 1) - 5 * pitch + 30; }
    // Below the middle line of its staff: the stem goes up.
    [[nodiscard]] static bool stemUp(int pitch) { return (pitch >= 0 && pitch <= 13) || (pitch >= 20 && pitch <= 25); }

    // Column of the stem of a head at x: its right column for an up stem, its left one for a down stem.
    [[nodiscard]] static int stemX(int x, bool up);

    void clear(const QColor& background = Qt::white);
    // The ten staff lines from x0 to x1 (inclusive).
    void drawStaffLines(int x0, int x1);
    // The ledger lines a note at this pitch needs, 11 pixels either side of x.
    void drawLedgerLines(int x, int pitch);
    // An atlas picture, ANDed with the background.
    void drawGlyph(int index, int x, int y);

    // Clef, key signature and time signature; returns the full header width.
    int drawHeader(const TKey& key, const TMeasure& measure);
    // Width of clef and key signature (where the time signature starts).
    [[nodiscard]] static int headerWidth(const TKey& key);
    [[nodiscard]] static int fullHeaderWidth(const TKey& key, const TMeasure& measure);
    // Pitch indices of the key signature's accidentals, treble then bass, in drawing order.
    [[nodiscard]] static int keySignaturePitch(bool sharps, int index, bool bassStaff);

protected:
    QPainter& canvas_;
    const QImage& atlas_;
    int width_;
    int height_;
};
