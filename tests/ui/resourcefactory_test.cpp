/*
 * Runs a Qt Test suite against TResourceFactory, which loads the glyph atlas bitmap from a
 * resource folder, caches it and maps durations, turns, markers and scale degrees to picture
 * rectangles and colours. The tests cover the cached atlas and its error reports, the lookup
 * tables, colour conversion and the drawing helpers: masked and plain glyph drawing, keyed
 * pictures with transparent backgrounds, and bevelled boxes. Qt Test calls init before every test
 * slot. It empties the cache and points the factory back at the resource folder, so each test
 * starts with nothing loaded, even after missingOrBrokenAtlasIsAClearError has switched to a
 * temporary folder.
 */
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/resourcefactory.h"
#include "model/glyphs.h"

class ResourceFactoryTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Clearing first matters because several tests compare cacheSize against an exact count.
        TResourceFactory::clearCache();
        TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
    }

    void atlasIsLoadedOnceAndMatchesTheTable()
    {
        const QImage& first = TResourceFactory::atlas();
        const QImage& second = TResourceFactory::atlas();
        // Equal addresses show that the second call hands back the cached image instead of loading
        // a new one.
        QCOMPARE(&first, &second);
        QCOMPARE(TResourceFactory::cacheSize(), 1);
        // The bitmap on disk must have exactly the size the glyph table assumes, or every
        // rectangle lookup would point at the wrong pixels.
        QCOMPARE(first.size(), QSize(glyph::ATLAS_WIDTH, glyph::ATLAS_HEIGHT));
        TResourceFactory::clearCache();
        QCOMPARE(TResourceFactory::cacheSize(), 0);
    }

    void missingOrBrokenAtlasIsAClearError()
    {
        // A fresh temporary folder is empty, so the first atlas() call finds no glyphs.bmp at all.
        QTemporaryDir dir;
        TResourceFactory::setResourceFolder(dir.path());
        try {
            (void)TResourceFactory::atlas();
            // This is reached only if atlas() returns instead of throwing.
            QFAIL("a missing atlas loaded");
        } catch (const TResourceError& error) {
            QVERIFY(QString(error.what()).contains("glyphs.bmp"));
            QVERIFY(QString(error.what()).contains("missing"));
        }
        // A file with the right name but no image data checks the second failure path, where the
        // file is present but cannot be decoded.
        QFile broken(dir.filePath("glyphs.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QVERIFY_THROWS_EXCEPTION(TResourceError, (void)TResourceFactory::atlas());
        // Neither failed load may leave an entry behind in the cache.
        QCOMPARE(TResourceFactory::cacheSize(), 0);
    }

    // Each row gives a duration in ticks (negative for a rest) and the expected rectangle at
    // normal, second and small size; a null QRect means the lookup must return no picture.
    void durationLookups_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<QRect>("normal");
        QTest::addColumn<QRect>("second");
        QTest::addColumn<QRect>("small");
        // The rectangles are built from inclusive corners, so r(187, 1, 207, 33) is 21 pixels wide
        // and 33 high.
        auto r = [](int l, int t, int rt, int b) { return QRect(QPoint(l, t), QPoint(rt, b)); };
        QTest::newRow("sixteenth") << 30 << r(187, 1, 207, 33) << r(164, 35, 184, 67) << r(189, 3, 205, 31);
        QTest::newRow("quarter and sixteenth") << 150 << r(393, 71, 419, 103) << r(392, 105, 418, 137)
                                               << r(395, 73, 417, 101);
        QTest::newRow("rest of 210") << -210 << r(490, 2, 514, 34) << r(490, 70, 514, 102) << r(492, 4, 512, 32);
        // Durations with no picture in the table, such as 45 ticks or a whole rest, must come back
        // as the empty TRect.
        QTest::newRow("45 ticks") << 45 << QRect() << QRect() << QRect();
        QTest::newRow("whole rest") << -480 << QRect() << QRect() << QRect();
    }

    void durationLookups()
    {
        QFETCH(int, duration);
        QFETCH(QRect, normal);
        QFETCH(QRect, second);
        QFETCH(QRect, small);
        // The empty TRect is mapped to QRect() explicitly so that rows expecting no picture
        // compare against a null QRect rather than a rectangle built from its corners.
        auto q = [](const TRect& t) {
            return t == TRect{} ? QRect() : QRect(QPoint(t.left, t.top), QPoint(t.right, t.bottom));
        };
        QCOMPARE(q(TResourceFactory::durationGlyph(duration)), normal);
        QCOMPARE(q(TResourceFactory::durationGlyphSecond(duration)), second);
        QCOMPARE(q(TResourceFactory::durationGlyphSmall(duration)), small);
    }

    void turnAndMarkerLookups()
    {
        QCOMPARE(TResourceFactory::turnGlyph(7), (TRect{211, 71, 259, 101}));
        QCOMPARE(TResourceFactory::turnGlyphSecond(0), (TRect{124, 143, 136, 155}));
        // Index 10 for a turn and 0 for a marker lie outside their tables, and both lookups answer
        // with the empty TRect.
        QCOMPARE(TResourceFactory::turnGlyph(10), TRect{});
        QCOMPARE(TResourceFactory::markerGlyph(5), (TRect{417, 3, 420, 24}));
        QCOMPARE(TResourceFactory::markerGlyphSecond(8), (TRect{460, 3, 463, 33}));
        QCOMPARE(TResourceFactory::markerGlyph(0), TRect{});
    }

    void degreeColours()
    {
        QCOMPARE(TResourceFactory::degreeColour(1), TColor{0xFFFF00});
        QCOMPARE(TResourceFactory::degreeColour(7), TColor{0xC28FFA});
        // Degrees outside 1..7 fall back to white.
        QCOMPARE(TResourceFactory::degreeColour(0), TColor{0xFFFFFF});
        QCOMPARE(TResourceFactory::degreeColour(8), TColor{0xFFFFFF});
        // TColor keeps red in the low byte and blue in the high byte: 0xC28FFA gives red 0xFA,
        // green 0x8F, blue 0xC2, the same split drawDegrees uses.
        QCOMPARE(TResourceFactory::toQColor(0xC28FFA), QColor(0xFA, 0x8F, 0xC2));
    }

    void maskedDrawingKeepsTheBackgroundUnderWhite()
    {
        QImage canvas(60, 120, QImage::Format_RGB32);
        // A strong red background makes it visible which pixels the masked draw left untouched.
        canvas.fill(QColor(200, 40, 40));
        {
            // The painter lives in an inner block so that it has finished painting before the
            // pixels are read.
            QPainter p(&canvas);
            TResourceFactory::drawGlyphMasked(p, 0, 0, glyph::rect(glyph::CLEF));
            TResourceFactory::drawGlyph(p, 50, 0, TRect{});  // the empty rectangle draws nothing
        }
        QCOMPARE(canvas.pixelColor(38, 5), QColor(200, 40, 40));  // white of the clef picture
        // Row 11 is the first staff row that drawClef fills with INK.
        QCOMPARE(canvas.pixelColor(30, 11), QColor(0, 0, 0));     // its top staff line
        // Pixel (55, 5) lies in the area given to drawGlyph with the empty rectangle.
        QCOMPARE(canvas.pixelColor(55, 5), QColor(200, 40, 40));
    }

    void keyedPicturesAreTransparentAroundTheirDrawing()
    {
        // The play picture is drawn through IconCell, so its uncovered pixels hold the magenta
        // key; the corner must come out fully transparent and the centre, inside the triangle,
        // opaque.
        const QImage play = TResourceFactory::picture(glyph::TOOLBAR + 3).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(play.size(), QSize(24, 24));
        QCOMPARE(qAlpha(play.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(play.pixel(12, 12)), 255);
        // A note head is drawn through Cell on a white fill without the key, so even its corner
        // stays opaque.
        const QImage head = TResourceFactory::picture(glyph::head(false, 1, false)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(head.pixel(0, 0)), 255);
    }

    // The expected pixels follow the layout of Cell::raised: a one-pixel border, with white on the
    // left and top and grey on the right and bottom; sunken swaps the two colours.
    void bevelledBoxes()
    {
        QImage box(10, 8, QImage::Format_RGB32);
        TResourceFactory::drawRaisedBox(box, QColor(212, 208, 200), 10, 8);
        QCOMPARE(box.pixelColor(0, 3), QColor(Qt::white));
        QCOMPARE(box.pixelColor(9, 3), QColor(128, 128, 128));
        QCOMPARE(box.pixelColor(4, 4), QColor(212, 208, 200));
        TResourceFactory::drawSunkenBox(box, QColor(212, 208, 200), 10, 8);
        QCOMPARE(box.pixelColor(0, 3), QColor(128, 128, 128));
        QCOMPARE(box.pixelColor(9, 3), QColor(Qt::white));
    }
};

// QTEST_MAIN generates main, which runs every private slot in turn. The .moc include is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ResourceFactoryTest)
#include "resourcefactory_test.moc"
