#pragma once
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>
#include <stdexcept>

#include "model/chords.h"
#include "model/commonconsts.h"

class QPainter;

// A picture file that is missing or unreadable.
class TResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads picture files once and keeps them for the run, so every view shares one copy of the glyph atlas; small
// drawing helpers around it. User-interface thread only.
// The face of the panels, buttons and windows of the editing interface.
inline const QColor FACE_COLOUR(212, 208, 200);

class TResourceFactory {
public:
    // The folder of read-only resources: "resources" beside the program (the build tree), else
    // "<prefix>/share/melvane" for an installed program. setResourceFolder overrides it (tests).
    [[nodiscard]] static QString resourceFolder();
    static void setResourceFolder(const QString& folder);

    // The cached picture of a file (the path is compared exactly); loaded on the first request.
    // Throws TResourceError when the file is missing or unreadable.
    [[nodiscard]] static const QImage& bitmap(const QString& path);
    // "glyphs.bmp" in the resource folder.
    [[nodiscard]] static const QImage& atlas();
    static void clearCache();
    [[nodiscard]] static int cacheSize();

    // Copies the rectangle of the picture with its top-left corner at (x, y); an empty rectangle draws nothing.
    static void drawGlyph(QPainter& canvas, int x, int y, const TRect& rect, const QImage& bitmap);
    static void drawGlyph(QPainter& canvas, int x, int y, const TRect& rect) { drawGlyph(canvas, x, y, rect, atlas()); }
    // The same, ANDed with what is there: white leaves the background, black darkens it.
    static void drawGlyphMasked(QPainter& canvas, int x, int y, const TRect& rect, const QImage& bitmap);
    static void drawGlyphMasked(QPainter& canvas, int x, int y, const TRect& rect)
    {
        drawGlyphMasked(canvas, x, y, rect, atlas());
    }

    // An atlas picture by its glyph-table index, for buttons, trees and cursors; a picture drawn on the
    // transparent key gets a mask. Needs a GUI application.
    [[nodiscard]] static QPixmap picture(int glyphIndex);

    // Flat bevelled boxes from (0, 0): a raised box has a grey outline and white left and top edges, a sunken box
    // a white outline and grey left and top edges.
    static void drawRaisedBox(QImage& bitmap, const QColor& fill, int width, int height);
    static void drawSunkenBox(QImage& bitmap, const QColor& fill, int width, int height);
    static void drawRaisedBox(QPainter& canvas, const QColor& fill, int width, int height);
    static void drawSunkenBox(QPainter& canvas, const QColor& fill, int width, int height);
    static void fillWhite(QPainter& canvas, int width, int height);
    static void fillWithOutline(QPainter& canvas, int width, int height, const QColor& colour);
    [[nodiscard]] static QColor greyOfLevel(int level) { return QColor(level, level, level); }

    // Note values (negative = rests) to their pictures; (0, 0, 0, 0) for any other length.
    [[nodiscard]] static TRect durationGlyph(int duration);
    [[nodiscard]] static TRect durationGlyphSecond(int duration);
    // The normal picture shrunk by 2 pixels on every side.
    [[nodiscard]] static TRect durationGlyphSmall(int duration);
    // Pitch turns 0..9 to their pictures and markers, two faces each; empty for anything else.
    [[nodiscard]] static TRect turnGlyph(int kind);
    [[nodiscard]] static TRect turnGlyphSecond(int kind);
    [[nodiscard]] static TRect markerGlyph(int kind);
    [[nodiscard]] static TRect markerGlyphSecond(int kind);
    // Background of a note by its scale degree 1..7; white for anything else.
    [[nodiscard]] static TColor degreeColour(int degree);

    // A colour of the tables (0x00BBGGRR) as a Qt colour.
    [[nodiscard]] static QColor toQColor(TColor colour);
};
