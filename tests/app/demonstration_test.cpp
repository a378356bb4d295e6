/*
 * Runs the help demonstrations inside a real main window and checks what each run leaves behind:
 * the user's piece, file name, modified flag, undo history and autosave come back; the working
 * file in the state folder, the help form, the drawn pointer and the variant view are gone; the
 * schemes and the fast menu are unchanged. TAnsweringDialogs takes the place of the window's
 * dialogs and writes down every question and error, so a test can assert on exactly what was
 * asked. init gives each test a fresh temporary folder, points XDG_STATE_HOME into it and sets the
 * help thread's time scale. started writes a configuration there before building the window.
 * waitForTheEnd waits for the ended signal and then for the window to drop the demonstration.
 */
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QPointer>
#include <QFile>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include "app/autosaver.h"
#include "app/mainwindow.h"
#include "app/userdialogs.h"
#include "formats/config.h"
#include "formats/document.h"
#include "help/demonstration.h"
#include "help/drawnpointer.h"
#include "help/dynamichelpthread.h"
#include "help/helpform.h"
#include "help/stepform.h"
#include "help/theoryform.h"
#include "scheme/scheme.h"
#include "ui/fastmenu/fastmenu.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/periodpanel.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/variantviewcomp/variantview.h"
#include "../support/windowoptions.h"

namespace {

// Answers the window's questions and writes them down.
struct TAnsweringDialogs : TUserDialogs {
    // Every question and error in the order asked, as "save? " or "confirm " plus the text, or the
    // title, ": " and the text; tests compare whole lists, so the prefixes matter.
    QStringList asked;
    // The answers given to confirm and askToSave; init resets them to accept and discard.
    bool confirmAnswer = true;
    TSaveAnswer saveAnswer = TSaveAnswer::DISCARD;

    // File dialogs answer with an empty name, so no test opens or saves through them.
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override { return {}; }
    TSaveAnswer askToSave(QWidget*, const QString&, const QString& text) override
    {
        asked << "save? " + text;
        return saveAnswer;
    }
    bool confirm(QWidget*, const QString&, const QString& text) override
    {
        asked << "confirm " + text;
        return confirmAnswer;
    }
    void error(QWidget*, const QString& title, const QString& text) override { asked << title + ": " + text; }
    int chooseMidiDevice(QWidget*, const TMessageBundle&, int) override { return -1; }
    bool runNewDialog(TNewDialog&) override { return false; }
};

// Serialises the period with writePeriod, so two states of a piece compare as plain strings.
std::string documentText(const TDocument& document)
{
    std::string text;
    writePeriod(text, document.period());
    return text;
}

// Copies every file below from, rebuilding its subfolders: the target swaps the from prefix for
// to, so "from/help/x.xml" becomes "to/help/x.xml". mkpath runs first because QFile::copy does not
// create folders.
void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

}  // namespace

class DemonstrationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    TAnsweringDialogs dialogs;

    // The configuration is written before the window is built, so the window reads it at start.
    // asked is cleared after show, so questions raised at startup are not counted.
    std::unique_ptr<TMainWindow> started()
    {
        const TStartupOptions options = testsupport::windowOptions(dir->path(), dialogs);
        writeConfiguration(0, options.configFile.toStdString());
        auto window = std::make_unique<TMainWindow>(options);
        window->show();
        dialogs.asked.clear();
        return window;
    }

    // A user's piece with unsaved edits and a history to undo.
    static void editTheUsersPiece(TMainWindow& window)
    {
        // Each recordEdit names the step before its change, so "tempo" and then "notes" are on the
        // undo stack. Undoing "notes" must leave the tempo at 77, which the first test checks
        // after the run.
        QVERIFY(window.openFile(QString(MELVANE_TEST_DATA) + "/examples/composed-default.ptt"));
        window.document().recordEdit("tempo");
        window.document().period().setTemp(77);
        window.document().recordEdit("notes");
        window.document().period().motivesInOrder().front()->clearNotes();
        window.document().period().notifyChanged();
    }

    // Searches every widget of the application, not only the main window's children, and returns
    // the first visible variant view, or null when none is shown.
    static TVariantView* visibleVariantView()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* view = qobject_cast<TVariantView*>(widget); view != nullptr && view->isVisible())
                return view;
        return nullptr;
    }

    static void waitForTheEnd(TMainWindow& window)
    {
        // An event loop that never sleeps: the demonstration waits for the window at every step.
        if (TDemonstration* demo = window.demonstration(); demo != nullptr && demo->running()) {
            // Waits up to 120 s for ended; if no run is going, it goes straight to the check
            // below, which allows 10 s for the window to release the demonstration.
            QSignalSpy ended(demo, &TDemonstration::ended);
            ended.wait(120000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(window.demonstration() == nullptr, 10000);
    }

private slots:
    void init()
    {
        // A new folder and default answers for every test, so one test's answers or files cannot
        // reach the next.
        dir = std::make_unique<QTemporaryDir>();
        dialogs = TAnsweringDialogs();
        // The working file of a demonstration goes under this folder, which is why the tests look
        // for state/melvane/temp.ptt in the temporary folder.
        qputenv("XDG_STATE_HOME", dir->filePath("state").toUtf8());
        TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
        // Scale 0 for most tests; the tests that need a run to last long enough for a key, a
        // pointer sample or an autosave set their own scale.
        TDynamicHelpThread::setTimeScale(0);
        // Drawn pointer off by default; only the overlay test forces it on.
        TDemoSession::forceDrawnPointer(false);
    }

    void aDemonstrationRunsToTheEndAndGivesTheUsersPieceBack()
    {
        auto window = started();
        editTheUsersPiece(*window);
        const std::string before = documentText(window->document());
        const std::string fileName = window->document().fileName();
        // The answer to a save question, should the run ask one.
        dialogs.saveAnswer = TSaveAnswer::DISCARD;

        // Demonstration 1, whose help page is the note selection page checked below.
        window->startDemonstration(1);
        QVERIFY(window->demonstration() != nullptr);
        auto* help = window->findChild<THelpForm*>("helpForm");
        QVERIFY(help != nullptr && help->isVisible());
        // The demonstration shows its own piece, opened from the working file in the state folder.
        QTRY_VERIFY(QFile::exists(dir->filePath("state/melvane/temp.ptt")));
        QVERIFY(help->browser()->source().toLocalFile().endsWith("dynamichelp/helpSelectNotes1.html"));
        waitForTheEnd(*window);

        // Once ended: same text, same file name, still modified, and the same undo history with
        // "notes" on top.
        QCOMPARE(documentText(window->document()), before);
        QCOMPARE(window->document().fileName(), fileName);
        QVERIFY(window->document().modified());
        QCOMPARE(QString::fromStdString(window->document().undoName()), QString("notes"));
        window->document().undo();
        QCOMPARE(window->document().period().temp(), 77);
        // The working file is removed at the end and the help form deleted; no error was reported
        // along the way.
        QVERIFY(!QFile::exists(dir->filePath("state/melvane/temp.ptt")));
        QVERIFY(window->findChild<THelpForm*>("helpForm") == nullptr);
        QCOMPARE(dialogs.asked.filter("Error").size(), 0);
    }

    void theAutosaveKeepsTheUsersPieceWhileADemonstrationRuns()
    {
        auto window = started();
        editTheUsersPiece(*window);
        const QDir folder(dir->filePath("config/melvane/autosave"));  // beside the configuration
        // Joins the name and contents of every file in the autosave folder, so any write, rename
        // or new file changes the result.
        const auto saved = [&folder] {
            QByteArray all;
            for (const QString& name : folder.entryList(QDir::Files)) {
                QFile file(folder.filePath(name));
                all += file.open(QIODevice::ReadOnly) ? name.toUtf8() + file.readAll() : QByteArray();
            }
            return all;
        };
        // The snapshot is taken only once the autosave holds the edited tempo, 77.
        QTRY_VERIFY(saved().contains("77"));
        const QByteArray before = saved();
        // Scale 1 so the run lasts across the wait below.
        TDynamicHelpThread::setTimeScale(1);
        window->startDemonstration(5);
        QTRY_VERIFY(QFile::exists(dir->filePath("state/melvane/temp.ptt")));
        // Long enough for a write; the demonstration's piece is not the user's work to keep.
        QTest::qWait(2 * TAutosaver::DELAY_MS);
        QCOMPARE(saved(), before);
        window->endDemonstration();
        // After the run the autosave still holds the user's edited piece.
        QVERIFY(saved().contains("77"));
    }

    void theRealPointerFollowsTheScriptOverTheVariantView()
    {
        if (QApplication::platformName() != "xcb")
            QSKIP("the pointer is only real under an X server (xvfb-run)");
        // Slowed so the pointer lingers over the variant view long enough to be sampled.
        TDynamicHelpThread::setTimeScale(0.3);
        auto window = started();
        window->startDemonstration(3);
        // The press on the first motive opens the variant view; the pointer then walks over its chord cells.
        TVariantView* view = nullptr;
        // The view is assigned inside the condition, so it is set once the wait succeeds; up to 20
        // s.
        QTRY_VERIFY_WITH_TIMEOUT((view = visibleVariantView()) != nullptr, 20000);
        QTest::qWait(200);
        const QRect onScreen(view->mapToGlobal(QPoint(0, 0)), view->size());
        // The failure message gives the cursor position.
        QVERIFY2(onScreen.contains(QCursor::pos()), qPrintable(QString("%1,%2").arg(QCursor::pos().x()).arg(QCursor::pos().y())));
        // The pointer is over the chord half, where the script walks it.
        QVERIFY(view->activeHalf() == TVariantView::CHORD_HALF);
        waitForTheEnd(*window);
        // The variant view is closed when the run ends.
        QVERIFY(visibleVariantView() == nullptr);
    }

    void aKeyCancelsBeforeTheNextMove()
    {
        // At scale 1 the run is still moving the pointer when the key comes 100 ms after the
        // start.
        TDynamicHelpThread::setTimeScale(1);
        auto window = started();
        window->startDemonstration(5);
        auto* help = window->findChild<THelpForm*>("helpForm");
        QTest::qWait(100);
        QTest::keyClick(window.get(), Qt::Key_Space);
        // The title changes as soon as the key is handled, before the thread stops.
        QCOMPARE(help->windowTitle(), QString("CANCELLING"));
        TDynamicHelpThread& thread = window->demonstration()->thread();
        // Moves counted at the moment of the key.
        const int moves = thread.pointerMoves();
        // Written from the help thread and read here, hence atomic; -1 stays if the finished
        // handler never ran, which fails the check.
        std::atomic<int> movesAtTheEnd = -1;
        // DirectConnection runs the lambda in the finishing thread, so the count is taken before
        // the thread is gone.
        connect(&thread, &QThread::finished, &thread, [&] { movesAtTheEnd = thread.pointerMoves(); },
                Qt::DirectConnection);
        waitForTheEnd(*window);
        // At most the move that was under way when the key came.
        QVERIFY(movesAtTheEnd >= 0 && movesAtTheEnd <= moves + 1);
    }

    void aMissingScriptEndsWithTheErrorAndAnEmptyOneReplaysNothing()
    {
        // Works on a copy of the resources so a script can be deleted without touching the shared
        // resource folder.
        copyFolder(MELVANE_RESOURCES, dir->filePath("resources"));
        TResourceFactory::setResourceFolder(dir->filePath("resources"));
        QVERIFY(QFile::remove(dir->filePath("resources/help/dynamichelp/helpSelectChord.xml")));
        auto window = started();
        window->startDemonstration(3);
        waitForTheEnd(*window);
        // A missing script ends the run with exactly this one error.
        QCOMPARE(dialogs.asked, QStringList({"Error: There was an error. To execute given demonstration script it is "
                                             "impossible"}));

        // An empty DYNAMIC_HELP element is a script with no steps; the run ends with nothing
        // asked.
        QFile empty(dir->filePath("resources/help/dynamichelp/helpSelectChord.xml"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.write("<DYNAMIC_HELP/>");
        empty.close();
        dialogs.asked.clear();
        window->startDemonstration(3);
        waitForTheEnd(*window);
        QCOMPARE(dialogs.asked, QStringList());

        // With the script back but the demonstration's piece removed, the run reports exactly one
        // question or error; asked was empty before.
        QVERIFY(QFile::remove(dir->filePath("resources/help/dynamichelp/helpSelectChord.ptt")));
        window->startDemonstration(3);
        waitForTheEnd(*window);
        QCOMPARE(dialogs.asked.size(), 1);
    }

    void theDrawnPointerFollowsTheScriptAndGoesWithTheRun()
    {
        // Forced before start, so the session draws its own pointer.
        TDemoSession::forceDrawnPointer(true);
        TDynamicHelpThread::setTimeScale(0.2);
        auto window = started();
        window->startDemonstration(3);
        TDemoSession& session = window->demonstration()->session();
        QVERIFY(session.drawnPointer());
        // QPointer turns null when the overlay is deleted, which is how the ends of both runs are
        // checked.
        QPointer<TDrawnPointer> overlay = session.pointerOverlay();
        QVERIFY(overlay != nullptr);
        // The overlay lets mouse input through both as a widget attribute and as a window flag, so
        // it never takes the script's presses.
        QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(overlay->windowFlags() & Qt::WindowTransparentForInput);
        // Sampled while the script runs: the arrow stands where the demonstration put the pointer, over the
        // variant view once that is open, and shows the button held there.
        bool overTheView = false;
        bool pressedSeen = false;
        // Polls every 5 ms while the run and the overlay last; both flags collect over all
        // samples.
        while (window->demonstration() != nullptr && overlay != nullptr) {
            QVERIFY(overlay->isVisible() && overlay->arrowShown());
            QCOMPARE(overlay->tip(), session.pointer());
            if (TVariantView* view = visibleVariantView()) {
                overTheView = overTheView || QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(overlay->tip());
                pressedSeen = pressedSeen || overlay->pressed();
            }
            QTest::qWait(5);
        }
        QVERIFY(overTheView && pressedSeen);
        waitForTheEnd(*window);
        // The overlay is deleted with the run.
        QVERIFY(overlay == nullptr);

        // Cancelled by a key, it goes as well.
        TDynamicHelpThread::setTimeScale(1);
        window->startDemonstration(5);
        overlay = window->demonstration()->session().pointerOverlay();
        QTest::qWait(100);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        waitForTheEnd(*window);
        QVERIFY(overlay == nullptr);
    }

    void theDemonstrationsWorkThePanelsAndGiveTheSchemesAndTheFastMenuBack()
    {
        auto window = started();
        // Hidden at start; it must be hidden again after all the runs.
        QVERIFY(!window->fastMenu()->isVisible());
        TScheme& scheme = window->scheme();
        // Schemes set away from their defaults so a run that leaves its own would be caught below.
        scheme.setRhythmScheme({60, 120}, true);
        scheme.setPitchScheme({TURN_PASSING}, false);
        // Demonstrations 1 and 3 are covered by the tests above.
        for (int demo : {2, 4, 5, 6, 7, 8, 9}) {
            window->startDemonstration(demo);
            waitForTheEnd(*window);
            // Every place of every panel script was found, every drop taken (else the run says it failed).
            QVERIFY2(dialogs.asked.isEmpty(), qPrintable(QString::number(demo) + dialogs.asked.join('|')));
        }
        QCOMPARE(scheme.durations(), (dur_vector{60, 120}));
        QVERIFY(scheme.rhythmInOrder());
        QCOMPARE(scheme.turns(), (turn_vector{TURN_PASSING}));
        // Shown for the fast menu demonstrations only.
        QVERIFY(!window->fastMenu()->isVisible());
    }

    void stepByStepAsksThenOpensTheExampleAsAnUntitledPiece()
    {
        auto window = started();
        editTheUsersPiece(*window);
        // Cancelling the save question stops before the confirmation, so no step form.
        dialogs.saveAnswer = TSaveAnswer::CANCEL;
        window->stepByStepHelp();
        QCOMPARE(window->stepForm(), nullptr);
        dialogs.saveAnswer = TSaveAnswer::DISCARD;
        // Discarding and then refusing the confirmation also gives no form; that makes three
        // entries: two save questions and one confirmation.
        dialogs.confirmAnswer = false;
        window->stepByStepHelp();
        QCOMPARE(window->stepForm(), nullptr);
        QCOMPARE(dialogs.asked.size(), 3);
        QVERIFY(dialogs.asked.last().startsWith("confirm Current edited melody will be closed"));

        // Accepted: the form opens at step 0 on an untitled, unmodified example with eight motive
        // slots.
        dialogs.confirmAnswer = true;
        window->stepByStepHelp();
        QVERIFY(window->stepForm() != nullptr && window->stepForm()->isVisible());
        QCOMPARE(window->stepForm()->step(), 0);
        QVERIFY(window->document().untitled());
        QVERIFY(!window->document().modified());
        QCOMPARE(window->periodPanel()->motiveSets().size(), std::size_t{8});
    }

    void everyHelpEntryIsEnabledAndTheQuestionMarkOpensTheTheory()
    {
        auto window = started();
        // The nine demonstration actions and the three help entries, each looked up by object
        // name.
        for (const char* name : {"Demo1", "Demo2", "Demo3", "Demo4", "Demo5", "Demo6", "Demo7", "Demo8", "Demo9",
                                 "stepHelp", "theoryHelp", "stepHelpItem"}) {
            auto* action = window->findChild<QAction*>(name);
            QVERIFY2(action != nullptr && action->isEnabled(), name);
        }
        // The question mark button carries the same text as tooltip and accessible name.
        auto* question = window->findChild<QToolButton*>("helpButton");
        QVERIFY(question != nullptr);
        QCOMPARE(question->toolTip(), QString("Display theory"));
        QCOMPARE(question->accessibleName(), QString("Display theory"));
        question->click();
        QVERIFY(window->theoryForm() != nullptr && window->theoryForm()->isVisible());
    }
};

QTEST_MAIN(DemonstrationTest)
#include "demonstration_test.moc"
