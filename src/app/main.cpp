#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include "app/mainwindow.h"
#include "ui/resourcefactory.h"

namespace {
class TQuitAfterPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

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

    // Every picture the views draw comes from the atlas: without it there is nothing to show.
    try {
        (void)TResourceFactory::atlas();
    } catch (const TResourceError& error) {
        QMessageBox::critical(nullptr, "The Melvane",
                              QString("The Melvane cannot start: its picture atlas is missing or unreadable.\n\n%1\n\n"
                                      "Reinstall the program or rebuild it, which makes the atlas again.")
                                  .arg(QString::fromLocal8Bit(error.what())));
        return 1;
    }

    TMainWindow window;
    // For measuring start-up: quit as soon as the window has painted once.
    if (qEnvironmentVariableIsSet("MELVANE_QUIT_AFTER_FIRST_PAINT"))
        window.installEventFilter(new TQuitAfterPaint(&window));
    window.show();
    // Work a crash left behind comes back before anything else is opened over it.
    const bool restored = window.offerRecovery();
    // As a file manager passes it: the first document named on the command line.
    if (!restored && !parser.positionalArguments().isEmpty())
        window.openFile(parser.positionalArguments().constFirst());
    return app.exec();
}
