// Draws motives of a document to PNG through the program's own notation painter, so the pictures of the help pages
// look exactly like the views. Usage:
//   helppictures RESOURCES IN.ptt OUT.png INDEX[,INDEX...]
// INDEX is a motive in reading order; the motives are drawn side by side after the clef, key and time signature.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <exception>

#include "formats/opendocument.h"
#include "ui/comps/notepainter.h"
#include "ui/resourcefactory.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: helppictures RESOURCES IN.ptt OUT.png INDEX[,INDEX...]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    TResourceFactory::setResourceFolder(argv[1]);
    try {
        TDocument document;
        document.open(argv[2]);
        const auto motives = document.period().motivesInOrder();
        std::vector<const TMotive*> chosen;
        for (const QString& index : QString(argv[4]).split(',')) {
            bool ok = false;
            const int i = index.toInt(&ok);
            if (!ok || i < 0 || i >= static_cast<int>(motives.size())) {
                std::fprintf(stderr, "helppictures: no motive %s in %s\n", qPrintable(index), argv[2]);
                return 2;
            }
            chosen.push_back(motives[static_cast<std::size_t>(i)]);
        }
        const TPeriodData& period = document.period();
        const int header = TBasePainter::fullHeaderWidth(period.key(), period.measure());
        int width = header;
        for (const TMotive* motive : chosen)
            width += motive->measure().drawWidth();
        QImage picture(width + 2, TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
        QImage backBuffer;
        {
            QPainter p(&picture);
            TBasePainter painter(p, header, TBasePainter::STAFF_HEIGHT);
            picture.fill(Qt::white);
            painter.drawHeader(period.key(), period.measure());
            int x = header;
            for (const TMotive* motive : chosen) {
                TNotePainter::paintMotive(p, *motive, backBuffer, {}, x, 0);
                x += motive->measure().drawWidth();
            }
            p.fillRect(width, 0, 2, TBasePainter::STAFF_HEIGHT, Qt::white);
        }
        if (!picture.save(argv[3], "PNG")) {
            std::fprintf(stderr, "helppictures: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "helppictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
