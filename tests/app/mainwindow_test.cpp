#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QMenuBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <thread>

#include "formats/atomicfile.h"
#include "formats/config.h"
#include "formats/document.h"
#include "app/mainwindow.h"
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

namespace {

// Answers the controller's questions from a script and notes every question asked.
struct TScriptedDialogs : TUserDialogs {
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<bool> confirmAnswers;
    QList<int> deviceAnswers;
    std::function<bool(TNewDialog&)> newDialog = [](TNewDialog&) { return false; };
    QStringList asked;

    QString openFileName(QWidget*, const QString& folder, const QString&) override
    {
        asked << "open " + folder;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& folder, const QString&, const QString& extension) override
    {
        asked << "save " + folder + " ." + extension;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    bool confirm(QWidget*, const QString& title, const QString& text) override
    {
        asked << "confirm " + title + ": " + text;
        return !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
    }
    void error(QWidget*, const QString& title, const QString& text) override { asked << "error " + title + ": " + text; }
    int chooseMidiDevice(QWidget*, const TMessageBundle&, int current) override
    {
        asked << QString("device %1").arg(current);
        return deviceAnswers.isEmpty() ? -1 : deviceAnswers.takeFirst();
    }
    bool runNewDialog(TNewDialog& dialog) override
    {
        asked << "new";
        return newDialog(dialog);
    }
};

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
    const ssize_t n = ::write(fd, data, std::min<std::size_t>(size, 20 - written));
    written += n > 0 ? static_cast<std::size_t>(n) : 0;
    return n;
}

QString example(const char* name)
{
    return QString(MELVANE_TEST_DATA) + "/examples/" + name;
}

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

    QString path(const QString& name) const { return dir->filePath(name); }
    QString configFile() const { return path("config/melvane/config.xml"); }

    std::unique_ptr<TMainWindow> start()
    {
        TStartupOptions options;
        options.configFile = configFile();
        options.documentsFolder = path("Melvane");
        options.dialogs = &dialogs;
        options.language = TLanguage::ENGLISH;
        return std::make_unique<TMainWindow>(options);
    }

    // A window started with a device already configured, so start-up asks nothing.
    std::unique_ptr<TMainWindow> started()
    {
        writeConfiguration(0, configFile().toStdString());
        auto window = start();
        dialogs.asked.clear();
        return window;
    }

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dialogs = TScriptedDialogs();
    }

    void withoutConfigurationTheDeviceDialogComesFirst()
    {
        dialogs.deviceAnswers = {0};
        auto window = start();
        QCOMPARE(dialogs.asked, QStringList{"device -1"});
        QCOMPARE(readConfiguration(configFile().toStdString()), 0);
        QCOMPARE(window->player().deviceNumber(), 0);
    }

    void cancellingTheDeviceDialogStartsWithoutDevice()
    {
        auto window = start();
        QCOMPARE(dialogs.asked, QStringList{"device -1"});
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
        QCOMPARE(dialogs.asked, (QStringList{"error Error: Cannot open MIDI output device", "device 7"}));
        QCOMPARE(readConfiguration(configFile().toStdString()), 0);
        QCOMPARE(window->player().deviceNumber(), 0);
    }

    void startsWithTheDefaultPeriod()
    {
        auto window = started();
        const auto& sets = window->periodPanel()->motiveSets();
        QCOMPARE(sets.size(), std::size_t(8));
        for (const TUMotiveSet* set : sets)
            QVERIFY(set->canvas()->isVisibleTo(window.get()));
        QVERIFY(sets[0]->active());
        QCOMPARE(sets[3]->sentenceCode(), 1);
        QCOMPARE(sets[4]->sentenceCode(), 2);
        QCOMPARE(window->period().key(), TKey(-2, true));
        QCOMPARE(window->period().zatakt(), 60);
        QCOMPARE(window->windowTitle(), "Untitled - The Melvane");
        QCOMPARE(window->frame()->tempPanel()->getTemp(), 100);
        QCOMPARE(treeTexts(*window->navigationTree()),
                 (QStringList{"Period", "  Sentence 1", "    Phrase A", "      Motive 1", "      Motive 2",
                              "    Phrase B", "      Motive 1", "      Motive 2", "  Sentence 2", "    Phrase A1",
                              "      Motive 1", "      Motive 2", "    Phrase B1", "      Motive 1", "      Motive 2"}));
    }

    void choosingATreeNodeActivatesItsFirstMotive()
    {
        auto window = started();
        QTreeWidgetItem* phraseB1 = window->navigationTree()->topLevelItem(0)->child(1)->child(1);
        window->navigationTree()->setCurrentItem(phraseB1);
        QCOMPARE(window->periodPanel()->activeIndex(), 6);
        QVERIFY(window->periodPanel()->motiveSets()[6]->active());
        QVERIFY(!window->periodPanel()->motiveSets()[0]->active());
        window->navigationTree()->setCurrentItem(phraseB1->child(1));
        QCOMPARE(window->periodPanel()->activeIndex(), 7);
    }

    void modeButtonsSwitchEveryMotiveView()
    {
        auto window = started();
        window->buttonGroupPanel()->button(3)->click();  // delete notes
        for (const TUMotiveSet* set : window->periodPanel()->motiveSets()) {
            QCOMPARE(set->canvas()->mode(), 4);
            QCOMPARE(set->canvas()->cursor().shape(), Qt::BitmapCursor);
        }
        window->setNormalMode(false);
        QCOMPARE(window->buttonGroupPanel()->pressed(), 0);
        QCOMPARE(window->periodPanel()->motiveSets()[2]->canvas()->mode(), 1);
        QCOMPARE(window->periodPanel()->motiveSets()[2]->canvas()->cursor().shape(), Qt::ArrowCursor);
    }

    void saveOnUntitledAsksForANameThenSavesInPlace()
    {
        auto window = started();
        const QString target = path("piece.ptt");
        dialogs.saveAnswers = {target};
        window->save();
        QCOMPARE(dialogs.asked, QStringList{"save " + path("Melvane/ptts") + " .ptt"});
        QVERIFY(QDir(path("Melvane/ptts")).exists());
        QVERIFY(fileText(target).startsWith("<PERIOD>"));
        QCOMPARE(QString::fromStdString(window->period().fileName()), target);
        QCOMPARE(window->windowTitle(), target + " - The Melvane");

        window->period().setTemp(120);
        dialogs.asked.clear();
        window->save();
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(fileText(target).contains("<TEMP VALUE=\"120\"/>"));
    }

    void ctrlSSaves()
    {
        auto window = started();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs.asked.size(), 1);
        QVERIFY(dialogs.asked[0].startsWith("save "));
    }

    void refusingToOverwriteKeepsTheFileAndTheName()
    {
        auto window = started();
        const QString target = path("existing.ptt");
        writeText(target, "keep me");
        dialogs.saveAnswers = {target};
        dialogs.confirmAnswers = {false};
        window->saveAs();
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
        writeText(document, fileText(example("composed-default.ptt")).toUtf8());
        writeText(midi, "old midi");
        QVERIFY(window->openFile(document));
        window->period().setTemp(120);
        const std::string before = periodDocument(window->period());
        dialogs.asked.clear();

        setFileWriteFunction(&writeTwentyBytesThenFail);
        window->save();
        dialogs.saveAnswers = {midi};
        dialogs.confirmAnswers = {true};
        window->exportToMidi();
        setFileWriteFunction(nullptr);

        const QString error = "error Error: The error occurs while saving of the file\n";
        QCOMPARE(dialogs.asked, (QStringList{error + document, "save " + path("Melvane/mids") + " .mid",
                                             "confirm Warning: The file\n" + midi + "\n already exists. Replace?",
                                             error + midi}));
        QCOMPARE(fileText(document), fileText(example("composed-default.ptt")));
        QCOMPARE(fileText(midi), "old midi");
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
        QCOMPARE(dialogs.asked, QStringList{"open " + path("Melvane/ptts")});
        QCOMPARE(QString::fromStdString(window->period().fileName()), example("composed-default.ptt"));
        const auto& sets = window->periodPanel()->motiveSets();
        QCOMPARE(sets.size(), std::size_t(8));
        QCOMPARE(sets[0]->motive().notes().size(), std::size_t(4));
        QCOMPARE(&sets[0]->motive(), window->period().motivesInOrder()[0]);
        QCOMPARE(window->navigationTree()->topLevelItem(0)->childCount(), 2);
    }

    void aFailedOpenShowsTheMessageAndKeepsThePiece()
    {
        auto window = started();
        dialogs.newDialog = [](TNewDialog& dialog) {
            dialog.chooseTemplate(4);  // one sentence of two phrases
            return true;
        };
        window->newPeriod();
        window->period().setTemp(130);
        const QString broken = path("broken.ptt");
        writeText(broken, "<PERIOD><SENTENCE>");
        dialogs.openAnswers = {broken};
        dialogs.asked.clear();
        window->open();
        QCOMPARE(dialogs.asked.last(), "error Error: Unable to open file\n" + broken);
        QCOMPARE(window->period().sentenceCount(), 1);
        QCOMPARE(window->period().temp(), 130);
        QCOMPARE(window->period().fileName(), "Untitled");
        QCOMPARE(window->periodPanel()->motiveSets().size(), std::size_t(4));
    }

    void newBuildsTheDialogsOutlineAndCancelChangesNothing()
    {
        auto window = started();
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
        QCOMPARE(window->periodPanel()->motiveSets().size(), std::size_t(8));
        QVERIFY(window->period().measure() == TMeasure(3, 120));
        QVERIFY(window->period().key() == TKey(1, true));
        QCOMPARE(window->period().zatakt(), 60);
        QCOMPARE(window->frame()->tempPanel()->getTemp(), 70);
        QCOMPARE(window->navigationTree()->topLevelItem(0)->child(0)->child(2)->text(0), "Phrase B1");
    }

    void exportWritesAMidiFileAndKeepsTheName()
    {
        auto window = started();
        const QString target = path("period.mid");
        writeText(target, "keep me");
        dialogs.saveAnswers = {target};
        window->exportToMidi();
        QCOMPARE(dialogs.asked.first(), "save " + path("Melvane/mids") + " .mid");
        QCOMPARE(fileText(target), "keep me");  // the overwrite question was refused

        dialogs.saveAnswers = {target};
        dialogs.confirmAnswers = {true};
        window->exportToMidi();
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(4), QByteArray("MThd"));
        QCOMPARE(window->period().fileName(), "Untitled");
    }

    void playAllHandsEveryMotiveToThePlayerAndStopEndsIt()
    {
        auto window = start();  // no device: nothing sounds, the player still runs its clock
        dialogs.openAnswers = {example("composed-default.ptt")};
        window->open();
        window->playAll();
        QCOMPARE(window->motivePlayer().appendedCount(), 8);
        QVERIFY(window->playing());
        window->stopPlay();
        QTRY_VERIFY(!window->playing());
        QCOMPARE(window->motivePlayer().appendedCount(), 0);
    }

    void soundNoticesFromAnyThreadStayInTheStatusBar()
    {
        auto window = started();
        std::thread player([] { soundNotice("a notice from the player's thread"); });
        player.join();
        auto* notice = window->findChild<QLabel*>("soundNotice");
        QTRY_COMPARE(notice->text(), "a notice from the player's thread");
        window->statusBar()->showMessage("a hint");
        window->statusBar()->clearMessage();
        QCOMPARE(notice->text(), "a notice from the player's thread");
    }

    void theTempoPanelSetsThePeriodsTempo()
    {
        auto window = started();
        window->frame()->tempPanel()->valueField()->setValue(85);
        QCOMPARE(window->period().temp(), 85);
    }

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
        QCOMPARE(menus[0], "File: New, Open, Save, Save As..., Export to (*.mid)");
        QCOMPARE(menus[2], "Tools: Midi Devices...");
        QCOMPARE(menus[3].count(", ") + 1, 7);
        QCOMPARE(menus[4], "Help: Theory, Step-by-step, About");
        QCOMPARE(window->frame()->toolButton(4)->toolTip(), "Stop play");
        QCOMPARE(window->frame()->toolButton(13)->toolTip(), "How to edit motive");
        QCOMPARE(window->frame()->toolButton(15)->toolTip(), "Display step-by-step help");
        QVERIFY(!window->frame()->toolButton(5)->isEnabled());

        dialogs.saveAnswers = {path("x.ptt")};
        window->frame()->toolButton(1)->click();
        QCOMPARE(dialogs.asked.size(), 1);
    }

    void russianTextsFallBackToEnglish()
    {
        auto window = started();
        window->setLanguage(TLanguage::RUSSIAN);
        QCOMPARE(window->navigationTree()->topLevelItem(0)->text(0), "Период");
        QCOMPARE(window->frame()->toolButton(4)->toolTip(), "Stop play");
        QCOMPARE(window->frame()->tempPanel()->wordList()->itemText(0), "Широко");
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
