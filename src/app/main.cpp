#include <QApplication>
#include <QCommandLineParser>

#include "app/mainwindow.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("The Melvane");
    QApplication::setApplicationVersion(MELVANE_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("A composition assistant for melodies in the classical period form.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("document", "A .ptt document to open.", "[document]");
    parser.process(app);

    TMainWindow window;
    window.show();
    // As a file manager passes it: the first document named on the command line.
    if (!parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().constFirst());
    return app.exec();
}
