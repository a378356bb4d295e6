/*
 * Drives the program's main window through its public commands and checks what the user would see:
 * the caption, the navigation tree, the motive views, the files written and the questions asked. A
 * scripted dialog object stands in for every user prompt and records each question as a string,
 * and the tests compare those strings. Each test gets a fresh temporary folder and a fresh script
 * from init, and builds its own window on them. Helpers simulate a disk that fills up and a MIDI
 * output that counts note-ons and releases, so saving failures and playback can be checked without
 * real hardware.
 */
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "formats/atomicfile.h"
#include "formats/config.h"
#include "formats/document.h"
#include "app/mainwindow.h"
#include "playback/player.h"
#include "ui/resourcefactory.h"
#include "app/userdialogs.h"
#include "playback/soundsystem.h"
#include "ui/dialogs/newdialog.h"
#include "ui/dialogs/temppanel.h"
#include "ui/frame/topframe.h"
#include "ui/universalmotivecanvas/buttongrouppanel.h"
#include "ui/universalmotivecanvas/navigationtree.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "../support/windowoptions.h"

namespace {

// Answers the controller's questions from a script and notes every question asked.
struct TScriptedDialogs : TUserDialogs {
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<bool> confirmAnswers;
    QList<TSaveAnswer> saveChangesAnswers;
    QList<int> deviceAnswers;
    // Returning false cancels the New dialog. Tests that need a new period replace this with a
    // lambda that picks a template and returns true.
    std::function<bool(TNewDialog&)> newDialog = [](TNewDialog&) { return false; };
    // The record of questions in the order they were asked. Tests often clear it after setup so
    // that only the command under test is compared.
    QStringList asked;

    QString openFileName(QWidget*, const QString& folder, const QString&) override
    {
        asked << "open " + folder;
        // With no queued answer, an empty name is returned, which stands for the user cancelling
        // Open.
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& title, const QString& folder, const QString&,
                         const QString& extension) override
    {
        // Records title, folder and extension, for example "Save As: <temp>/Melvane/ptts .ptt", so
        // tests can check both the default folder and the file type.
        asked << title + ": " + folder + " ." + extension;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    TSaveAnswer askToSave(QWidget*, const QString& title, const QString& text) override
    {
        asked << "ask " + title + ": " + text;
        // With no queued answer the result is CANCEL, so an unscripted save question keeps the
        // piece unchanged.
        return saveChangesAnswers.isEmpty() ? TSaveAnswer::CANCEL : saveChangesAnswers.takeFirst();
    }
    bool confirm(QWidget*, const QString& title, const QString& text) override
    {
        asked << "confirm " + title + ": " + text;
        // Answers true only when a queued answer exists and that answer is true. An empty list
        // therefore refuses, for example an overwrite.
        return !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
    }
    void error(QWidget*, const QString& title, const QString& text) override { asked << "error " + title + ": " + text; }
    int chooseMidiDevice(QWidget*, const TMessageBundle&, int current) override
    {
        // The current device is recorded with the question: -1 means there was no configured
        // device, and 7 means device 7 was configured but failed to open.
        asked << QString("device %1").arg(current);
        return deviceAnswers.isEmpty() ? -1 : deviceAnswers.takeFirst();
    }
    bool runNewDialog(TNewDialog& dialog) override
    {
        asked << "new";
        return newDialog(dialog);
    }
};

// Returns an empty string both when the file cannot be opened and when it is empty. Tests that
// need to tell these apart also check whether the file exists.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Stands in for a disk that fills up after the first few bytes of a file.
ssize_t writeTwentyBytesThenFail(int fd, const void* data, std::size_t size)
{
    static thread_local std::size_t written = 0;
    if (written >= 20) {
        written = 0;
        errno = ENOSPC;
        return -1;
    }
    // Caps each write at the bytes still allowed. If 15 bytes were already written and 30 are
    // asked for, only 5 are written.
    const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 20 - written));
    // A failed write (-1) adds nothing to the count, so the count never goes negative.
    written += n > 0 ? static_cast<std::size_t>(n) : 0;
    return n;
}

QString example(const char* name)
{
    // Points at the example documents under the test data folder that the build provides.
    return QString(MELVANE_TEST_DATA) + "/examples/" + name;
}

// Keeps count of the notes a MIDI output was told to sound and to release.
class TNoteCountingPort : public TMidiPort {
public:
    // Shared between the test thread and the player thread that calls send, so every access goes
    // through the mutex.
    struct TCounts {
        std::mutex mutex;
        std::map<int, int> sounding;  // channel * 128 + key: note-ons not yet released
        int noteOns = 0;
    };
    explicit TNoteCountingPort(TCounts& counts) : counts_(counts) {}
    void send(const std::uint8_t* bytes, std::size_t size) noexcept override
    {
        // Only three-byte channel messages are counted. Anything else, such as system messages, is
        // ignored.
        if (size != 3)
            return;
        const int kind = bytes[0] & 0xF0;
        // The low nibble of the status byte is the MIDI channel. For example, status 0x92 with key
        // 60 gives 2 * 128 + 60 = 316.
        const int note = (bytes[0] & 0x0F) * 128 + bytes[1];
        std::lock_guard lock(counts_.mutex);
        // Follows the MIDI rule that a note-on with velocity 0 is a release. Both that case and a
        // real note-off decrement the count for that key.
        if (kind == 0x90 && bytes[2] > 0) {
            ++counts_.sounding[note];
            ++counts_.noteOns;
        } else if (kind == 0x80 || kind == 0x90) {
            --counts_.sounding[note];
        }
    }

private:
    TCounts& counts_;
};

int noteOnsOf(TNoteCountingPort::TCounts& counts)
{
    std::lock_guard lock(counts.mutex);
    return counts.noteOns;
}

bool everyNoteReleased(TNoteCountingPort::TCounts& counts)
{
    std::lock_guard lock(counts.mutex);
    // True for an empty map, because nothing ever sounded. A key that was released more often than
    // it was sounded ends below zero and also fails this check.
    return std::all_of(counts.sounding.begin(), counts.sounding.end(), [](const auto& entry) { return entry.second == 0; });
}

// The caption as the window manager shows it.
QString shownTitle(const QWidget& window)
{
    QString title = window.windowTitle();
    // Qt's "[*]" placeholder becomes "*" while the window is marked modified and disappears
    // otherwise. For example, "piece.ptt[*] - The Melvane" shows as "piece.ptt* - The Melvane"
    // after an edit.
    return title.replace("[*]", window.isWindowModified() ? "*" : "");
}

// Flattens the tree depth-first in display order, indenting two spaces per level. A motive under a
// phrase under a sentence under the period comes out as "      Motive 1", with depth 3 giving six
// spaces.
QStringList treeTexts(const TNavigationTree& tree)
{
    QStringList texts;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        texts << QString(depth * 2, ' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return texts;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    TScriptedDialogs dialogs;

    // Every path a test uses lives inside the per-test temporary folder, so tests cannot see each
    // other's files.
    QString path(const QString& name) const { return dir->filePath(name); }
    QString configFile() const { return path("config/melvane/config.xml"); }

    std::unique_ptr<TMainWindow> start()
    {
        // The window's options are rooted in the temporary folder and wired to the scripted
        // dialogs. Any question asked during construction is therefore recorded too.
        return std::make_unique<TMainWindow>(testsupport::windowOptions(dir->path(), dialogs));
    }

    // A window started with a device already configured, so start-up asks nothing.
    std::unique_ptr<TMainWindow> started()
    {
        // Device 0 is written to the configuration file before the window starts, so start-up
        // finds a device. Clearing asked afterwards leaves only the questions of the test itself.
        writeConfiguration(0, configFile().toStdString());
        auto window = start();
        dialogs.asked.clear();
        return window;
    }

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    void init()
    {
        // A new temporary folder and a new script for every test function. Leftover answers or
        // files from one test therefore cannot affect the next.
        dir = std::make_unique<QTemporaryDir>();
        dialogs = TScriptedDialogs();
    }

    void withoutConfigurationTheDeviceDialogComesFirst()
    {
        dialogs.deviceAnswers = {0};
        auto window = start();
        // Without a configuration file the device question comes first, with current -1. The
        // chosen device 0 is then written to the configuration and opened.
        QCOMPARE(dialogs.asked, QStringList{"device -1"});
        QCOMPARE(readConfiguration(configFile().toStdString()), 0);
        QCOMPARE(window->player().deviceNumber(), 0);
    }

    void cancellingTheDeviceDialogStartsWithoutDevice()
    {
        auto window = start();
        QCOMPARE(dialogs.asked, QStringList{"device -1"});
        // The device list is empty, so the dialog answers -1. The test expects nothing written to
        // the configuration and no open device.
        QVERIFY(!QFile::exists(configFile()));
        QCOMPARE(window->player().deviceNumber(), -1);
    }

    void aConfiguredDeviceOpensWithoutAsking()
    {
        writeConfiguration(0, configFile().toStdString());
        auto window = start();
        QVERIFY(dialogs.asked.isEmpty());
        QCOMPARE(window->player().deviceNumber(), 0);
    }

    void aConfiguredDeviceThatFailsShowsTheErrorThenTheDialog()
    {
        writeConfiguration(7, configFile().toStdString());
        dialogs.deviceAnswers = {0};
        auto window = start();
        // The configured device 7 fails, so an error is shown first. The device dialog then opens
        // with 7 as its current value, and the replacement choice is saved.
        QCOMPARE(dialogs.asked, (QStringList{"error Error: Cannot open MIDI output device", "device 7"}));
        QCOMPARE(readConfiguration(configFile().toStdString()), 0);
        QCOMPARE(window->player().deviceNumber(), 0);
    }

    void startsWithTheDefaultPeriod()
    {
        auto window = started();
        const auto& sets = window->periodPanel()->motiveSets();
        // The default period has eight motive views, all visible, with the first one active.
        QCOMPARE(sets.size(), std::size_t(8));
        for (const TUMotiveSet* set : sets)
            QVERIFY(set->canvas()->isVisibleTo(window.get()));
        QVERIFY(sets[0]->active());
        QCOMPARE(sets[3]->sentenceCode(), 1);
        QCOMPARE(sets[4]->sentenceCode(), 2);
        QCOMPARE(window->period().key(), TKey(-2, true));
        QCOMPARE(window->period().zatakt(), 60);
        QCOMPARE(shownTitle(*window), "Untitled - The Melvane");
        QCOMPARE(window->frame()->tempPanel()->getTemp(), 100);
        // Two sentences of two phrases each, with two motives per phrase, in the indentation
        // treeTexts produces.
        QCOMPARE(treeTexts(*window->navigationTree()),
                 (QStringList{"Period", "  Sentence 1", "    Phrase A", "      Motive 1", "      Motive 2",
                              "    Phrase B", "      Motive 1", "      Motive 2", "  Sentence 2", "    Phrase A1",
                              "      Motive 1", "      Motive 2", "    Phrase B1", "      Motive 1", "      Motive 2"}));
    }

    void choosingATreeNodeActivatesItsFirstMotive()
    {
        auto window = started();
        // Sentence 2 is child 1 of the period, and Phrase B1 is its child 1. Sentence 1 holds four
        // motives and Phrase A1 two more, so the first motive of B1 is view 4 + 2 = 6.
        QTreeWidgetItem* phraseB1 = window->navigationTree()->topLevelItem(0)->child(1)->child(1);
        window->navigationTree()->setCurrentItem(phraseB1);
        QCOMPARE(window->periodPanel()->activeIndex(), 6);
        QVERIFY(window->periodPanel()->motiveSets()[6]->active());
        QVERIFY(!window->periodPanel()->motiveSets()[0]->active());
        // Picking Motive 2 of Phrase B1 activates the view right after it, which is 7.
        window->navigationTree()->setCurrentItem(phraseB1->child(1));
        QCOMPARE(window->periodPanel()->activeIndex(), 7);
    }

    void modeButtonsSwitchEveryMotiveView()
    {
        auto window = started();
        // One click sets every canvas, not just the active one. The test expects mode 4 and a
        // custom bitmap cursor.
        window->buttonGroupPanel()->button(3)->click();  // delete notes
        for (const TUMotiveSet* set : window->periodPanel()->motiveSets()) {
            QCOMPARE(set->canvas()->mode(), 4);
            QCOMPARE(set->canvas()->cursor().shape(), Qt::BitmapCursor);
        }
        // Leaving the mode this way presses button 0 again and returns the canvases to mode 1.
        window->setNormalMode(false);
        QCOMPARE(window->buttonGroupPanel()->pressed(), 0);
        QCOMPARE(window->periodPanel()->motiveSets()[2]->canvas()->mode(), 1);
        // The select-notes cursor.
        QCOMPARE(window->periodPanel()->motiveSets()[2]->canvas()->cursor().shape(), Qt::BitmapCursor);
    }

    void saveOnUntitledAsksForANameThenSavesInPlace()
    {
        auto window = started();
        const QString target = path("piece.ptt");
        dialogs.saveAnswers = {target};
        window->save();
        // An untitled piece goes through Save As, with the ptts folder inside the temporary root
        // proposed and created.
        QCOMPARE(dialogs.asked, QStringList{"Save As: " + path("Melvane/ptts") + " .ptt"});
        QVERIFY(QDir(path("Melvane/ptts")).exists());
        QVERIFY(fileText(target).startsWith("<PERIOD>"));
        QCOMPARE(QString::fromStdString(window->period().fileName()), target);
        QCOMPARE(shownTitle(*window), target + " - The Melvane");

        window->period().setTemp(120);
        dialogs.asked.clear();
        // Once a name is known, a second save writes in place without any question, and the file
        // then holds the new tempo.
        window->save();
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(fileText(target).contains("<TEMP VALUE=\"120\"/>"));
    }

    void ctrlSSaves()
    {
        auto window = started();
        window->show();
        // Key events reach shortcuts only in an active window, so the test waits for activation
        // before pressing Ctrl+S.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY(dialogs.asked[0].startsWith("Save As: "));
    }

    void refusingToOverwriteKeepsTheFileAndTheName()
    {
        auto window = started();
        const QString target = path("existing.ptt");
        writeText(target, "keep me");
        dialogs.saveAnswers = {target};
        dialogs.confirmAnswers = {false};
        window->saveAs();
        // A refused overwrite leaves both the existing file and the piece's name unchanged.
        QCOMPARE(dialogs.asked.last(), "confirm Warning: The file\n" + target + "\n already exists. Replace?");
        QCOMPARE(fileText(target), "keep me");
        QCOMPARE(window->period().fileName(), "Untitled");

        dialogs.saveAnswers = {target};
        dialogs.confirmAnswers = {true};
        window->saveAs();
        QVERIFY(fileText(target).startsWith("<PERIOD>"));
        QCOMPARE(QString::fromStdString(window->period().fileName()), target);
    }

    void aFailedSaveKeepsTheNameAndSaysWhere()
    {
        auto window = started();
        // The folder does not exist, so the write fails. The error message quotes the full target
        // path.
        const QString target = path("no such folder/piece.ptt");
        dialogs.saveAnswers = {target};
        window->saveAs();
        QCOMPARE(dialogs.asked.last(), "error Error: The error occurs while saving of the file\n" + target);
        QCOMPARE(window->period().fileName(), "Untitled");
    }

    void aWriteFailingMidwayKeepsTheOldFilesAndThePeriod()
    {
        auto window = started();
        const QString document = path("piece.ptt");
        const QString midi = path("piece.mid");
        // Works on a copy of an example, so an existing document and an existing MIDI file can be
        // overwritten and then compared.
        writeText(document, fileText(example("composed-default.ptt")).toUtf8());
        writeText(midi, "old midi");
        QVERIFY(window->openFile(document));
        window->period().setTemp(120);
        // A snapshot of the in-memory document after the edit, used to show that the failed save
        // did not change it.
        const std::string before = periodDocument(window->period());
        dialogs.asked.clear();

        // Each write after this point fails after 20 bytes. The failed save resets the byte count,
        // so the export that follows also writes 20 bytes and then fails.
        setFileWriteFunction(&writeTwentyBytesThenFail);
        window->save();
        dialogs.saveAnswers = {midi};
        dialogs.confirmAnswers = {true};
        window->exportToMidi();
        setFileWriteFunction(nullptr);

        const QString error = "error Error: The error occurs while saving of the file\n";
        QCOMPARE(dialogs.asked, (QStringList{error + document, "Export to MIDI: " + path("Melvane/mids") + " .mid",
                                             "confirm Warning: The file\n" + midi + "\n already exists. Replace?",
                                             error + midi}));
        QCOMPARE(fileText(document), fileText(example("composed-default.ptt")));
        QCOMPARE(fileText(midi), "old midi");
        // Hidden files are listed too, so any partial or temporary file left beside the targets
        // would show up and fail this check.
        QCOMPARE(QDir(path("")).entryList(QDir::Files | QDir::Hidden), (QStringList{"piece.mid", "piece.ptt"}));
        QCOMPARE(periodDocument(window->period()), before);
        QCOMPARE(QString::fromStdString(window->period().fileName()), document);

        // The same commands go through once the disk has room.
        window->save();
        QVERIFY(fileText(document).contains("<TEMP VALUE=\"120\"/>"));
    }

    void exportingIntoAFolderThatCannotBeWrittenSaysWhere()
    {
        auto window = started();
        // A regular file sits where the target's folder should be, so creating the MIDI file there
        // must fail. The plain file must come through unchanged.
        writeText(path("plain"), "a file, not a folder");
        const QString target = path("plain/piece.mid");
        dialogs.saveAnswers = {target};
        window->exportToMidi();
        QCOMPARE(dialogs.asked.last(), "error Error: The error occurs while saving of the file\n" + target);
        QCOMPARE(fileText(path("plain")), "a file, not a folder");
    }

    void openReplacesThePeriod()
    {
        auto window = started();
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        // Open proposes the ptts folder inside the temporary root.
        QCOMPARE(dialogs.asked, QStringList{"open " + path("Melvane/ptts")});
        QCOMPARE(QString::fromStdString(window->period().fileName()), example("composed-default.ptt"));
        const auto& sets = window->periodPanel()->motiveSets();
        QCOMPARE(sets.size(), std::size_t(8));
        QCOMPARE(sets[0]->motive().notes().size(), std::size_t(4));
        // Compares addresses: the first view shows the period's first motive object itself.
        QCOMPARE(&sets[0]->motive(), window->period().motivesInOrder()[0]);
        QCOMPARE(window->navigationTree()->topLevelItem(0)->childCount(), 2);
    }

    void aFailedOpenShowsTheMessageAndKeepsThePiece()
    {
        auto window = started();
        // Starts from a piece that differs from the default, so a failed open that reset it to the
        // default would be detected.
        dialogs.newDialog = [](TNewDialog& dialog) {
            dialog.chooseTemplate(4);  // one sentence of two phrases
            return true;
        };
        window->newPeriod();
        window->period().setTemp(130);
        const QString broken = path("broken.ptt");
        // Truncated markup that the reader must reject.
        writeText(broken, "<PERIOD><SENTENCE>");
        dialogs.openAnswers = {broken};
        dialogs.asked.clear();
        window->open();
        QCOMPARE(dialogs.asked.last(), "error Error: Unable to open file\n" + broken);
        QCOMPARE(window->period().sentenceCount(), 1);
        QCOMPARE(window->period().temp(), 130);
        QCOMPARE(window->period().fileName(), "Untitled");
        // Four views match the one-sentence template chosen above, so the old views are kept.
        QCOMPARE(window->periodPanel()->motiveSets().size(), std::size_t(4));
    }

    void newBuildsTheDialogsOutlineAndCancelChangesNothing()
    {
        auto window = started();
        // The default script cancels the New dialog, so the two-sentence period stays.
        window->newPeriod();
        QCOMPARE(dialogs.asked, QStringList{"new"});
        QCOMPARE(window->period().sentenceCount(), 2);

        dialogs.newDialog = [](TNewDialog& dialog) {
            dialog.chooseTemplate(6);  // one sentence: 3, 2, 3 motives
            dialog.chooseMetre(1);
            dialog.tempPanel()->setTemp(70);
            return true;
        };
        window->newPeriod();
        QCOMPARE(window->period().sentenceCount(), 1);
        // The template's 3 + 2 + 3 motives give eight views in a single sentence.
        QCOMPARE(window->periodPanel()->motiveSets().size(), std::size_t(8));
        QVERIFY(window->period().measure() == TMeasure(3, 120));
        QVERIFY(window->period().key() == TKey(1, true));
        QCOMPARE(window->period().zatakt(), 60);
        QCOMPARE(window->frame()->tempPanel()->getTemp(), 70);
        // The third phrase of the sentence is the one named "Phrase B1".
        QCOMPARE(window->navigationTree()->topLevelItem(0)->child(0)->child(2)->text(0), "Phrase B1");
    }

    void exportWritesAMidiFileAndKeepsTheName()
    {
        auto window = started();
        const QString target = path("period.mid");
        writeText(target, "keep me");
        dialogs.saveAnswers = {target};
        // No confirm answer is queued, so the overwrite question is refused.
        window->exportToMidi();
        QCOMPARE(dialogs.asked.first(), "Export to MIDI: " + path("Melvane/mids") + " .mid");
        QCOMPARE(fileText(target), "keep me");  // the overwrite question was refused

        dialogs.saveAnswers = {target};
        dialogs.confirmAnswers = {true};
        window->exportToMidi();
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // "MThd" is the header chunk that every standard MIDI file begins with.
        QCOMPARE(file.read(4), QByteArray("MThd"));
        // Exporting does not rename the piece.
        QCOMPARE(window->period().fileName(), "Untitled");
    }

    void playAllHandsEveryMotiveToThePlayerAndStopEndsIt()
    {
        auto window = start();  // no device: nothing sounds, the player still runs its clock
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        window->playAll();
        QVERIFY(window->playing());
        window->stopPlay();
        // Stopping may finish asynchronously, so the check polls until the player reports that it
        // is idle.
        QTRY_VERIFY(!window->playing());
    }

    void soundNoticesFromAnyThreadStayInTheStatusBar()
    {
        auto window = started();
        // The notice is posted from a thread other than the GUI thread. QTRY_COMPARE runs the
        // event loop until the label shows it.
        std::thread player([] { soundNotice("a notice from the player's thread"); });
        player.join();
        auto* notice = window->findChild<QLabel*>("soundNotice");
        QTRY_COMPARE(notice->text(), "a notice from the player's thread");
        window->statusBar()->showMessage("a hint");
        // Temporary status bar messages come and go without replacing the notice label's text.
        window->statusBar()->clearMessage();
        QCOMPARE(notice->text(), "a notice from the player's thread");
    }

    void theTempoPanelSetsThePeriodsTempo()
    {
        auto window = started();
        window->frame()->tempPanel()->valueField()->setValue(85);
        QCOMPARE(window->period().temp(), 85);
    }

    // Each slider position and the delay it is expected to give, for example position 4 gives 11.
    void cursorDelayFollowsTheSlider_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("delay");
        QTest::newRow("1") << 1 << 14;
        QTest::newRow("4") << 4 << 11;
        QTest::newRow("7") << 7 << 8;
    }

    void cursorDelayFollowsTheSlider()
    {
        QFETCH(int, position);
        QFETCH(int, delay);
        auto window = started();
        // Before the slider moves, the delay is 11, the same value cursorDelayOfPosition gives for
        // position 0.
        QCOMPARE(window->cursorDelay(), 11);
        window->frame()->cursorDelayTrackBar()->setValue(position);
        QCOMPARE(window->cursorDelay(), delay);
        QCOMPARE(cursorDelayOfPosition(0), 11);
    }

    void menusAndToolBarHoldTheCommands()
    {
        auto window = started();
        QStringList menus;
        for (QAction* menu : window->menuBar()->actions()) {
            QStringList items;
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    items << item->text();
            menus << menu->text() + ": " + items.join(", ");
        }
        // Menu 2 is not checked by name, and menu 4 is checked only by its count of seven items.
        // The items are joined with ", " after separators are dropped.
        QCOMPARE(menus[0], "File: New, Open, Open Recent, Save, Save As..., Export to (*.mid), Export Audio...");
        QCOMPARE(menus[1], "Edit: Undo, Redo");
        QCOMPARE(menus[3], "Tools: Midi Devices...");
        QCOMPARE(menus[4].count(", ") + 1, 7);
        QCOMPARE(menus[5], "Help: Theory, Step-by-step, About");
        QCOMPARE(window->frame()->toolButton(4)->toolTip(), "Stop play");
        QCOMPARE(window->frame()->toolButton(13)->toolTip(), "How to edit motive");
        QCOMPARE(window->frame()->toolButton(15)->toolTip(), "Display step-by-step help");
        QVERIFY(window->frame()->toolButton(5)->isEnabled());

        dialogs.saveAnswers = {path("x.ptt")};
        // Tool button 1 leads to exactly one dialog. A save name is queued in case that dialog is
        // Save As.
        window->frame()->toolButton(1)->click();
        QCOMPARE(dialogs.asked.size(), 1);
    }

    void russianTextsFallBackToEnglish()
    {
        auto window = started();
        // Tree, tempo words and mode names switch to Russian, while the tooltip has no Russian
        // text and stays English.
        window->setLanguage(TLanguage::RUSSIAN);
        QCOMPARE(window->navigationTree()->topLevelItem(0)->text(0), "Период");
        QCOMPARE(window->frame()->toolButton(4)->toolTip(), "Stop play");
        QCOMPARE(window->frame()->tempPanel()->wordList()->itemText(0), "Широко");
        QCOMPARE(window->buttonGroupPanel()->button(5)->accessibleName(), "Выбирать ноты одну за другой");
    }

    void openingAnotherTempoWhilePlayingChangesTheLiveSpeed()
    {
        auto window = start();
        TNoteCountingPort::TCounts counts;
        // The counting port is attached as device 0, so note-ons and releases can be observed from
        // the player's thread.
        window->playback().attachDevice(std::make_unique<TNoteCountingPort>(counts), 0);
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        window->playAll();
        // The timer period depends on the tempo: 100 gives 100 here and 140 gives 60 below.
        QCOMPARE(window->playback().timerPeriod(), 100U);
        // Waits until notes actually sound, so the open below happens in the middle of playback.
        QTRY_VERIFY(noteOnsOf(counts) > 0);

        const QString faster = path("faster.ptt");
        // A copy of the example where only the TEMP element changes, from 100 to 140.
        writeText(faster, fileText(example("composed-default.ptt")).replace("<TEMP VALUE=\"100\"/>", "<TEMP VALUE=\"140\"/>").toUtf8());
        QVERIFY(window->openFile(faster));
        QCOMPARE(window->period().temp(), 140);
        QCOMPARE(window->playback().timerPeriod(), 60U);
        QCOMPARE(window->frame()->tempPanel()->getTemp(), 140);
        // The views of the old piece went while it played: the player stopped first and every note was released.
        QVERIFY(!window->playing());
        QVERIFY(everyNoteReleased(counts));
    }

    void theSoundingNoteIsClearedWhenPlaybackEnds()
    {
        auto window = start();
        TNoteCountingPort::TCounts counts;
        window->playback().attachDevice(std::make_unique<TNoteCountingPort>(counts), 0);
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        TUMotiveCanvas* first = window->periodPanel()->motiveSets()[0]->canvas();
        // Plays a single motive view. While it plays, that view highlights the current notes.
        first->play();
        QTRY_VERIFY(!first->highlightedNotes().empty());
        window->stopPlay();
        QTRY_VERIFY(first->highlightedNotes().empty());

        // The same when it runs out by itself, at the fastest tempo.
        window->frame()->tempPanel()->valueField()->setValue(MAX_TEMP);
        first->play();
        QTRY_VERIFY(!window->playing());
        QTRY_VERIFY(first->highlightedNotes().empty());
    }

    void playAllFollowsTheMusicAcrossThePeriodView()
    {
        auto window = start();
        window->show();
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        // A 500-pixel-wide window makes the period strip wider than the view, so the scroll bar
        // gets a range to move in.
        window->resize(500, window->height());
        QTRY_VERIFY(window->periodPanel()->scrollBar()->maximum() > 0);
        window->frame()->tempPanel()->valueField()->setValue(MAX_TEMP);
        QCOMPARE(window->periodPanel()->scrollBar()->value(), 0);
        window->playAll();
        // Playback at the highest tempo is expected to scroll the view away from its start.
        QTRY_VERIFY(window->periodPanel()->scrollBar()->value() > 0);
    }

    void unsavedChangesAreSavedDiscardedOrKept()
    {
        auto window = started();
        const QString target = path("piece.ptt");
        dialogs.saveAnswers = {target};
        // Gives the piece a name first, so the caption shows the path together with the modified
        // mark.
        window->save();
        window->frame()->tempPanel()->valueField()->setValue(120);
        QVERIFY(window->isWindowModified());
        QCOMPARE(shownTitle(*window), target + "* - The Melvane");
        const QString ask = "ask The Melvane: Save the changes?";

        // Cancel keeps everything: no dialog of the command, the piece as it was.
        dialogs.asked.clear();
        dialogs.saveChangesAnswers = {TSaveAnswer::CANCEL};
        window->newPeriod();
        QCOMPARE(dialogs.asked, QStringList{ask});
        QCOMPARE(window->period().temp(), 120);
        QVERIFY(window->isWindowModified());
        // The only scripted answer was used by New, so the close question defaults to CANCEL and
        // the window stays open.
        QVERIFY(!window->close());
        QVERIFY(!fileText(target).contains("<TEMP VALUE=\"120\"/>"));

        // Save saves first, then the command goes on.
        dialogs.asked.clear();
        dialogs.saveChangesAnswers = {TSaveAnswer::SAVE};
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        // With SAVE, the changes are written before the Open dialog appears, and the piece opened
        // afterwards is not marked modified.
        QCOMPARE(dialogs.asked, (QStringList{ask, "open " + path("Melvane/ptts")}));
        QVERIFY(fileText(target).contains("<TEMP VALUE=\"120\"/>"));
        QCOMPARE(QString::fromStdString(window->period().fileName()), example("composed-default.ptt"));
        QVERIFY(!window->isWindowModified());

        // Discard goes on without saving.
        window->frame()->tempPanel()->valueField()->setValue(90);
        dialogs.asked.clear();
        dialogs.saveChangesAnswers = {TSaveAnswer::DISCARD};
        window->newPeriod();
        QCOMPARE(dialogs.asked, (QStringList{ask, "new"}));
        // Discard must never write to the document that was opened last.
        QCOMPARE(fileText(example("composed-default.ptt")).contains("<TEMP VALUE=\"90\"/>"), false);

        // A piece without changes closes without a question.
        dialogs.asked.clear();
        window->frame()->tempPanel()->valueField()->setValue(90);
        dialogs.saveChangesAnswers = {TSaveAnswer::DISCARD};
        QVERIFY(window->close());
        QCOMPARE(dialogs.asked, QStringList{ask});
    }

    // The period strip is shown from a picture of its own, laid over its parts: after every change a part makes,
    // the window shows the part as the part paints itself.
    void thePeriodStripShowsItsPartsAsTheyPaintThemselves()
    {
        auto window = started();
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        TPeriodPanel* panel = window->periodPanel();
        const auto& sets = panel->motiveSets();
        QVERIFY(sets.size() >= 3);
        // Grabs what the window actually shows at the part's place. Processing events first lets
        // pending repaints reach the screen.
        const auto onScreen = [&](QWidget* part) {
            QApplication::processEvents();
            const QPoint at = part->mapTo(window.get(), QPoint(0, 0));
            return window->screen()
                ->grabWindow(window->winId(), at.x(), at.y(), part->width(), part->height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        // Renders the part on its own. Both images are converted to RGB32 so a difference in pixel
        // format cannot fail the comparison.
        const auto itself = [](QWidget* part) { return part->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        const auto checkParts = [&] {
            for (std::size_t i = 0; i < 3; ++i) {
                // For each of the first three motive sets, the play panel, the selection panel and
                // the canvas are each compared.
                const std::vector<QWidget*> parts{sets[i]->playPanel(), sets[i]->selectionPanel(), sets[i]->canvas()};
                for (QWidget* part : parts) {
                    const QImage shown = onScreen(part);
                    QCOMPARE(shown, itself(part));
                    // A render of the strip, as a grab of the window makes, shows the same.
                    const QRect inStrip(part->mapTo(panel->strip(), QPoint(0, 0)), part->size());
                    QCOMPARE(itself(panel->strip()).copy(inStrip), shown);
                }
            }
        };
        checkParts();
        // A reference image of canvas 1 before any selection or highlight.
        const QImage idle = onScreen(sets[1]->canvas());
        panel->activate(1);
        sets[2]->selectionPanel()->setSelected(true);
        sets[1]->canvas()->setSelection({0, 1});
        sets[2]->canvas()->setHighlighted(0, true);
        // Activation, panel selection, note selection and highlighting must each show up in the
        // window exactly as the parts paint them.
        checkParts();
        // The selected span is drawn over the picture.
        QVERIFY(onScreen(sets[1]->canvas()) != idle);
        sets[1]->canvas()->clearSelection();
        sets[2]->canvas()->setHighlighted(0, false);
        checkParts();
        // Clearing the selection and highlight must bring the canvas back to the reference image
        // pixel for pixel.
        QCOMPARE(onScreen(sets[1]->canvas()), idle);
    }

    void aPointOverTheStripNamesThePartUnderItForAssistiveTools()
    {
        auto window = started();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget* canvas = window->periodPanel()->motiveSets()[1]->canvas();
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(window->periodPanel()->strip());
        QVERIFY(strip != nullptr);
        const QPoint at = canvas->mapToGlobal(canvas->rect().center());
        // The hit test uses global coordinates. The loop goes deeper as long as a child is found
        // under the point, stopping at the canvas or at the deepest element found.
        QAccessibleInterface* hit = strip->childAt(at.x(), at.y());
        while (hit != nullptr && hit->object() != canvas) {
            QAccessibleInterface* deeper = hit->childAt(at.x(), at.y());
            if (deeper == nullptr)
                break;
            hit = deeper;
        }
        QVERIFY(hit != nullptr);
        QCOMPARE(hit->object(), canvas);
        QCOMPARE(hit->text(QAccessible::Name), canvas->accessibleName());
    }

    void accessibleNamesNameTheMotiveViewsAndModes()
    {
        auto window = started();
        const auto& sets = window->periodPanel()->motiveSets();
        // Accessible names count from 1 while view indices count from 0, so view 7 is "Motive view
        // 8".
        QCOMPARE(sets[0]->canvas()->accessibleName(), "Motive view 1");
        QCOMPARE(sets[7]->canvas()->accessibleName(), "Motive view 8");
        QCOMPARE(sets[4]->findChild<TDragged*>()->accessibleName(), "Drag handle 5");
        QStringList modes;
        for (int i = 0; i < TButtonGroupPanel::BUTTON_COUNT; ++i)
            modes << window->buttonGroupPanel()->button(i)->accessibleName();
        QCOMPARE(modes, (QStringList{"Select notes", "Select chords", "Choose a chord for current notes", "Delete notes",
                                     "Generate motive", "Choose notes one after another"}));
        // Every widget a user can reach has a name.
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window.get()) &&
                qobject_cast<QAbstractButton*>(widget) != nullptr)
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }

    void treeClicksShowSentencesFromTheirStart()
    {
        // A window without a device is enough here, since only the view's scrolling is checked.
        auto window = start();
        window->show();
        window->resize(500, window->height());
        QTRY_VERIFY(window->periodPanel()->scrollBar()->maximum() > 0);
        QTreeWidgetItem* sentence2 = window->navigationTree()->topLevelItem(0)->child(1);
        window->navigationTree()->setCurrentItem(sentence2);
        TPeriodPanel* panel = window->periodPanel();
        // Sentence 2 begins with motive set 4, whose left edge is measured in strip coordinates.
        const int setLeft = panel->motiveSets()[4]->mapTo(panel->strip(), QPoint(0, 0)).x();
        // The sentence's frame starts just left of its first motive, at the left edge of the view.
        QVERIFY(panel->scrollBar()->value() < setLeft);
        // The view starts less than 40 pixels left of that set, leaving room for the sentence's
        // frame.
        QVERIFY(panel->scrollBar()->value() > setLeft - 40);
    }

    void rebuildingThePeriodViewWhilePlayingFastLeavesNoListenerBehind()
    {
        auto window = start();
        TNoteCountingPort::TCounts counts;
        window->playback().attachDevice(std::make_unique<TNoteCountingPort>(counts), 0);
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        window->frame()->tempPanel()->valueField()->setValue(MAX_TEMP);
        // Forty rounds of starting playback, waiting 0 to 3 ms, then replacing the views. Even
        // rounds rebuild the document in place and odd rounds reopen the file, so both paths are
        // checked against events that are already queued.
        for (int round = 0; round < 40; ++round) {
            window->playAll();
            QTest::qWait(round % 4);
            // Events already queued for the old views must find nothing, or the new views, never a dead one.
            if (round % 2 == 0)
                window->document().buildNew(defaultPeriodOutline());
            else
                QVERIFY(window->openFile(example("composed-default.ptt")));
        }
        // Gives playback time to run out after the last rebuild. The test expects it stopped with
        // no note left sounding.
        QTest::qWait(20);
        QVERIFY(!window->playing());
        QVERIFY(everyNoteReleased(counts));
    }

    // Whatever Open is given that is no readable document, the window says so at once and keeps the piece.
    void hostileFilesAreRefusedByOpenAndThePieceStays_data()
    {
        // Each row names one kind of unusable input that the test builds at the same path.
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("oversized") << "oversized";
        QTest::newRow("NUL byte") << "nul";
        QTest::newRow("70 000 motives") << "motives";
    }

    void hostileFilesAreRefusedByOpenAndThePieceStays()
    {
        QFETCH(QString, kind);
        auto window = started();
        // Begins from a real document, so any change to it, or any fall-back to a default piece,
        // would be noticed.
        QVERIFY(window->openFile(example("composed-default.ptt")));
        const std::string before = periodDocument(window->period());
        const QString target = path("hostile.ptt");
        const QByteArray valid = fileText(example("default.ptt")).toUtf8();
        if (kind == "fifo") {
            // A named pipe with no writer. Opening it must still return with an error instead of
            // waiting.
            QCOMPARE(::mkfifo(target.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "folder") {
            // A directory at the document's path.
            QVERIFY(QDir().mkpath(target));
        } else if (kind == "oversized") {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Sets the length one byte beyond MAX_DOCUMENT_SIZE without writing any content.
            QVERIFY(file.resize(static_cast<qint64>(MAX_DOCUMENT_SIZE) + 1));
        } else if (kind == "nul") {
            QByteArray text = valid;
            // A NUL byte placed just before the first sentence of an otherwise valid document.
            text.insert(text.indexOf("<SENTENCE>"), '\0');
            writeText(target, text);
        } else {
            const QByteArray motive = "<MOTIVE><CHORDS></CHORDS><NOTES></NOTES></MOTIVE>";
            // Keeps the valid header up to the first sentence, then adds one phrase holding 70000
            // empty motives.
            QByteArray text = valid.left(valid.indexOf("<SENTENCE>")) + "<SENTENCE><PHRASE SUFFIX=\"A\">" +
                              motive.repeated(70000) + "</PHRASE></SENTENCE></PERIOD>";
            writeText(target, text);
        }
        dialogs.asked.clear();
        QVERIFY(!window->openFile(target));
        // Every kind must end in exactly one error, with the piece, its name and its eight views
        // unchanged.
        QCOMPARE(dialogs.asked, QStringList{"error Error: Unable to open file\n" + target});
        QCOMPARE(periodDocument(window->period()), before);
        QCOMPARE(QString::fromStdString(window->period().fileName()), example("composed-default.ptt"));
        QCOMPARE(window->periodPanel()->motiveSets().size(), std::size_t(8));
    }

    void aChoiceThatCannotBeRememberedIsSaidInTheStatusBar()
    {
        // A plain file takes the place of the settings folder, so the configuration below cannot
        // be created.
        writeText(path("plain"), "a file where the settings folder should be");
        TStartupOptions options = testsupport::windowOptions(dir->path(), dialogs);
        options.configFile = path("plain/melvane/config.xml");
        dialogs.deviceAnswers = {0};
        auto window = std::make_unique<TMainWindow>(options);
        QCOMPARE(window->player().deviceNumber(), 0);
        // The chosen device is still used, and the status bar reports that the choice will not be
        // kept.
        QVERIFY(window->statusBar()->currentMessage().contains("will not be remembered"));
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
