// Draws every picture of the glyph table into the atlas bitmap.
//   atlasgen OUTPUT.bmp [MUSIC_FONT.ttf]
// The music symbols come from the Emmentaler font (Debian package fonts-denemo).

#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

#include "atlas.h"

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the user has already chosen one, so the generator also
    // runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before the font database is used or text is painted.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage; 1 means a font or file failure.
    if (argc < 2) {
        std::fprintf(stderr, "usage: atlasgen OUTPUT.bmp [MUSIC_FONT.ttf]\n");
        return 2;
    }
    const QString fontPath = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                      : QStringLiteral("/usr/share/fonts/truetype/denemo/emmentaler.ttf");
    // addApplicationFont returns -1 when the file cannot be read or is not a font.
    const int id = QFontDatabase::addApplicationFont(fontPath);
    if (id < 0) {
        std::fprintf(stderr, "atlasgen: cannot load the music font %s (install fonts-denemo)\n", qPrintable(fontPath));
        return 1;
    }
    // value(0) yields an empty string if the font reports no family.
    atlas::setMusicFamily(QFontDatabase::applicationFontFamilies(id).value(0));

    // The atlas has no alpha channel; transparency exists only through the magenta key written by
    // IconCell.
    QImage image(glyph::ATLAS_WIDTH, glyph::ATLAS_HEIGHT, QImage::Format_RGB32);
    image.fill(Qt::white);
    atlas::drawNotation(image);
    atlas::drawPictures(image);
    atlas::drawIcons(image);

    // The format is named explicitly, so the bitmap is written as BMP whatever the output file's
    // extension.
    if (!image.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "atlasgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
