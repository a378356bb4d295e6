// File > Open Recent in the window: order, duplicates moved up, a vanished file taken off with a message, Clear.
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "app/mainwindow.h"
#include "app/recentmenu.h"
#include "app/userdialogs.h"
#include "formats/config.h"
#include "ui/resourcefactory.h"
#include "../support/windowoptions.h"

namespace {

struct TTellingDialogs : TSilentDialogs {
    QStringList errors;
    void error(QWidget*, const QString&, const QString& text) override { errors << text; }
};

}  // namespace

class RecentMenuTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    TTellingDialogs dialogs;

    std::unique_ptr<TMainWindow> start()
    {
        const TStartupOptions options = testsupport::windowOptions(dir->path(), dialogs);
        writeConfiguration(0, options.configFile.toStdString());
        return std::make_unique<TMainWindow>(options);
    }

    QString document(const QString& name)
    {
        const QString path = dir->filePath(name);
        QFile::copy(QString(MELVANE_TEST_DATA) + "/examples/composed-default.ptt", path);
        return path;
    }

    static QStringList shown(TRecentMenu* menu)
    {
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? "--" : a->text() + (a->isEnabled() ? "" : " (off)"));
        return texts;
    }

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dialogs = TTellingDialogs();
    }

    void theMenuStandsBeneathOpenAndListsNewestFirst()
    {
        auto w = start();
        QMenu* file = w->menuBar()->actions().constFirst()->menu();
        QStringList items;
        for (QAction* a : file->actions())
            items << a->objectName();
        QCOMPARE(items.mid(1, 2), (QStringList{"OpenAction", "openRecentItem"}));
        auto* menu = w->findChild<TRecentMenu*>("recentMenu");
        QCOMPARE(menu->title(), QString("Open Recent"));
        QCOMPARE(shown(menu), (QStringList{"--", "Clear (off)"}));

        const QString a = document("a.ptt");
        const QString b = document("b.ptt");
        QVERIFY(w->openFile(a));
        QVERIFY(w->openFile(b));
        QVERIFY(w->openFile(a));
        QCOMPARE(shown(menu), (QStringList{a, b, "--", "Clear"}));

        // Kept for the next start, beside the settings.
        auto again = start();
        QCOMPARE(again->findChild<TRecentMenu*>("recentMenu")->entries(), (QStringList{a, b}));
        QVERIFY(QFile::exists(dir->filePath("config/melvane/recent.xml")));
    }

    void aVanishedFileIsTakenOffWithAMessageAndClearEmptiesTheList()
    {
        auto w = start();
        auto* menu = w->findChild<TRecentMenu*>("recentMenu");
        const QString a = document("a.ptt");
        const QString b = document("b.ptt");
        QVERIFY(w->openFile(a));
        QVERIFY(w->openFile(b));
        QVERIFY(QFile::remove(a));
        shown(menu);
        menu->actions().at(1)->trigger();
        QCOMPARE(dialogs.errors, QStringList{"The file no longer exists and was taken off the recent files:\n" + a});
        QCOMPARE(menu->entries(), QStringList{b});
        QCOMPARE(QString::fromStdString(w->period().fileName()), b);

        shown(menu);
        menu->actions().last()->trigger();
        QCOMPARE(shown(menu), (QStringList{"--", "Clear (off)"}));
    }

    void theFileItemsFollowALanguageChangeAtOnce()
    {
        auto w = start();
        w->setLanguage(TLanguage::RUSSIAN);
        // Without the File menu being opened: a screen reader reads the items as they are.
        QCOMPARE(w->findChild<TRecentMenu*>("recentMenu")->title(), QString("Открыть недавние"));
        QCOMPARE(w->findChild<QAction*>("exportAudioItem")->text(), QString("Экспорт звука..."));
    }
};

QTEST_MAIN(RecentMenuTest)
#include "recentmenu_test.moc"
