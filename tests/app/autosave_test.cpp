// Unsaved work survives a crash: a window that is killed leaves its edited period behind, and the next start
// offers it back byte for byte.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>

#include "app/mainwindow.h"
#include "app/userdialogs.h"
#include "formats/config.h"
#include "formats/document.h"
#include "ui/resourcefactory.h"
#include "../support/windowoptions.h"

namespace {

const QString EXAMPLE = QString(MELVANE_TEST_DATA) + "/examples/composed-default.ptt";

struct TRecoveryDialogs : TSilentDialogs {
    QList<bool> restoreAnswers;
    QStringList asked;
    TSaveAnswer closeAnswer = TSaveAnswer::CANCEL;

    bool askToRestore(QWidget*, const QString&, const QString& text, const QString& restore,
                      const QString& discard) override
    {
        asked << text + " [" + restore + "/" + discard + "]";
        return !restoreAnswers.isEmpty() && restoreAnswers.takeFirst();
    }
    TSaveAnswer askToSave(QWidget*, const QString&, const QString&) override { return closeAnswer; }
};

std::unique_ptr<TMainWindow> window(const QString& folder, TUserDialogs& dialogs)
{
    TStartupOptions options = testsupport::windowOptions(folder, dialogs);
    writeConfiguration(0, options.configFile.toStdString());
    options.autosaveFolder = folder + "/autosave";
    return std::make_unique<TMainWindow>(options);
}

QStringList autosaves(const QString& folder) { return QDir(folder + "/autosave").entryList(QDir::Files); }

// Waits, with the event loop running, until the window's autosave is on disk.
bool autosaveWritten(const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    while (autosaves(folder).size() < 2 && clock.elapsed() < 10000)
        QTest::qWait(50);
    return autosaves(folder).size() == 2;
}

// The program that is killed: opens a document, changes the tempo, and once the autosave is written puts the
// period it holds beside it and waits to be killed.
int editAndWait(const QString& folder)
{
    TRecoveryDialogs dialogs;
    auto w = window(folder, dialogs);
    if (!w->openFile(EXAMPLE))
        return 3;
    w->tempPanelChanged(77);
    if (!autosaveWritten(folder))
        return 4;
    // Written under another name first, so that the test never reads half of it.
    QFile expected(folder + "/expected.part");
    if (!expected.open(QIODevice::WriteOnly))
        return 5;
    expected.write(QByteArray::fromStdString(periodDocument(w->period())));
    expected.close();
    if (!expected.rename(folder + "/expected.ptt"))
        return 6;
    return QApplication::exec();
}

}  // namespace

class AutosaveTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void aKilledProgramsEditsAreOfferedBackByteForByte()
    {
        QProcess child;
        child.start(QApplication::applicationFilePath(), {"--edit-and-wait", dir->path()});
        QVERIFY(child.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(dir->filePath("expected.ptt")) && child.state() == QProcess::Running &&
               clock.elapsed() < 60000)
            QTest::qWait(50);
        QVERIFY2(QFile::exists(dir->filePath("expected.ptt")), qPrintable(child.readAllStandardError()));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        QFile expectedFile(dir->filePath("expected.ptt"));
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        const std::string expected = expectedFile.readAll().toStdString();

        TRecoveryDialogs dialogs;
        dialogs.restoreAnswers = {true};
        auto w = window(dir->path(), dialogs);
        QVERIFY(w->offerRecovery());
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY(dialogs.asked.first().endsWith("composed-default.ptt? [Restore/Discard]"));
        QCOMPARE(periodDocument(w->period()), expected);
        QCOMPARE(w->period().temp(), 77);
        // Unsaved, under the name of the file it came from.
        QCOMPARE(QString::fromStdString(w->period().fileName()), EXAMPLE);
        QVERIFY(w->isWindowModified());
        // What the killed program left is gone; the restored period is kept by this one from now on.
        for (const QString& name : autosaves(dir->path()))
            QVERIFY2(name.startsWith(QString::number(QApplication::applicationPid()) + "."), qPrintable(name));
        QVERIFY(!w->offerRecovery());
    }

    void cleanEndsAndDiscardLeaveNothingBehind()
    {
        TRecoveryDialogs dialogs;
        auto w = window(dir->path(), dialogs);
        const QString copy = dir->filePath("piece.ptt");
        QVERIFY(QFile::copy(EXAMPLE, copy));
        QVERIFY(w->openFile(copy));
        w->tempPanelChanged(60);
        QVERIFY(autosaveWritten(dir->path()));
        // Saving takes the autosave away at once.
        w->save();
        QVERIFY(!w->isWindowModified());
        QCOMPARE(autosaves(dir->path()), QStringList{});
        w->tempPanelChanged(61);
        QVERIFY(autosaveWritten(dir->path()));
        dialogs.closeAnswer = TSaveAnswer::DISCARD;
        QVERIFY(w->close());
        QCOMPARE(autosaves(dir->path()), QStringList{});
    }

    void discardingTheOfferRemovesIt()
    {
        QDir().mkpath(dir->filePath("autosave"));
        QFile left(dir->filePath("autosave/999999999.ptt"));  // no such process
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("<PERIOD/>");
        left.close();
        TRecoveryDialogs dialogs;
        dialogs.restoreAnswers = {false};
        auto w = window(dir->path(), dialogs);
        QVERIFY(!w->offerRecovery());
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(autosaves(dir->path()), QStringList{});
        QCOMPARE(QString::fromStdString(w->period().fileName()), QString("Untitled"));
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
    if (argc == 3 && std::strcmp(argv[1], "--edit-and-wait") == 0)
        return editAndWait(QString::fromLocal8Bit(argv[2]));
    AutosaveTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "autosave_test.moc"
