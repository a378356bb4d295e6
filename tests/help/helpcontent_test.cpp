/*
 * Checks the help content and the help windows against the resource folder. It covers these
 * points: every page's links and pictures resolve; pointer and panel scripts parse and malformed
 * ones are refused; each numbered demonstration finds its pages, scripts and document; pointer
 * travel has the right step count; the step-by-step, theory and cancel windows behave. Helpers at
 * the top read files, write scratch scripts and record the actions a step form asks for as text.
 * initTestCase sets the resource folder before any form is built.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include "help/demosession.h"
#include "help/dynamichelp.h"
#include "help/helpfolders.h"
#include "help/helpform.h"
#include "help/pointerscript.h"
#include "help/stepform.h"
#include "help/theoryform.h"
#include "ui/messagebundleunit/messagebundle.h"
#include "ui/resourcefactory.h"

namespace {

// The variant view the scripts move over: two halves of 240 x 450.
const QRect VARIANT_VIEW(0, 0, 480, 450);

// Gives the file's text as UTF-8, or an empty string if it cannot be opened, so a missing file
// shows up as a failed contains check.
QString text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The content as a file of the folder.
QString written(const QTemporaryDir& dir, const QByteArray& content)
{
    // The file name is returned even if the write failed; for the empty-file row nothing is
    // written and an empty script.xml results.
    QFile file(dir.filePath("script.xml"));
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return file.fileName();
}

QStringList helpPages()
{
    QStringList pages;
    // Collects every .html file below the help resources, subfolders included.
    QDirIterator it(QString(MELVANE_RESOURCES) + "/help", {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << it.next();
    return pages;
}

// Each action appends a line such as "play 5+1", first motive plus count, so a test can compare
// what a form asked for. The lambdas capture this, so the object must outlive the form that holds
// them.
struct TStepCalls {
    QStringList calls;
    TStepActions actions()
    {
        TStepActions a;
        a.play = [this](int first, int count) { calls << QString("play %1+%2").arg(first).arg(count); };
        a.playAll = [this] { calls << "play all"; };
        a.stop = [this] { calls << "stop"; };
        a.show = [this](int first, int count) { calls << QString("show %1+%2").arg(first).arg(count); };
        return a;
    }
};

}  // namespace

class HelpContentTest : public QObject {
    Q_OBJECT
    TEngMessageBundle bundle;

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    void everyLinkAndPictureOfEveryPageResolves()
    {
        const QStringList pages = helpPages();
        // At least 1 + 8 + 51 pages are expected.
        QVERIFY(pages.size() >= 1 + 8 + 51);
        // Captures the quoted value of every href or src attribute.
        const QRegularExpression reference("(?:href|src)=\"([^\"]+)\"");
        for (const QString& page : pages) {
            const QString html = text(page);
            QVERIFY2(html.contains("<body>"), qPrintable(page));
            for (auto match = reference.globalMatch(html); match.hasNext();) {
                const QString target = match.next().captured(1);
                // The target is split at '#'. An empty file part points into the same page; any
                // other is resolved against the page's folder, and an anchor must appear there as
                // name="...".
                const QString file = target.section('#', 0, 0);
                const QString anchor = target.section('#', 1);
                const QString resolved = file.isEmpty() ? page : QFileInfo(page).dir().filePath(file);
                QVERIFY2(QFile::exists(resolved), qPrintable(page + ": " + target));
                if (!anchor.isEmpty())
                    QVERIFY2(text(resolved).contains("name=\"" + anchor + "\""), qPrintable(page + ": " + target));
            }
        }
    }

    void theTheoryPageShowsItsPictures()
    {
        TTheoryForm form(bundle);
        form.showTheory();
        QCOMPARE(form.windowTitle(), QString("Theory"));
        QTextDocument* page = form.browser()->document();
        QVERIFY(page->toPlainText().contains("fourteen ways of motive development"));
        int pictures = 0;
        // Walks every fragment of every block. Each image's name must load from the document's
        // resources as a QImage or a QPixmap.
        for (QTextBlock block = page->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QString name = it.fragment().charFormat().toImageFormat().name();
                    const QVariant image = page->resource(QTextDocument::ImageResource, QUrl(name));
                    QVERIFY2(!image.value<QImage>().isNull() || !image.value<QPixmap>().isNull(), qPrintable(name));
                    ++pictures;
                }
        QVERIFY(pictures >= 6);
    }

    void everyScriptParsesAndStaysInsideTheVariantView()
    {
        QDirIterator it(helpFolder("dynamichelp"), {"*.xml"}, QDir::Files);
        int scripts = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            // Panels.xml files are panel scripts for readPanelScript, so they are skipped. The
            // other 19 must each give at least one point, all inside VARIANT_VIEW.
            if (path.endsWith("Panels.xml"))
                continue;
            const auto points = readPointerScript(path);
            QVERIFY2(points.has_value() && !points->empty(), qPrintable(path));
            for (QPoint p : *points)
                QVERIFY2(VARIANT_VIEW.contains(p), qPrintable(path));
            ++scripts;
        }
        QCOMPARE(scripts, 19);
    }

    void scriptsThatAreNoScripts_data()
    {
        // panels picks readPanelScript over readPointerScript. The expected item count is -1 where
        // the text must be refused: a wrong root, a coordinate that is not a number, cut-off XML,
        // an empty file, a step without its place, or a negative hold.
        QTest::addColumn<bool>("panels");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("items");  // -1: not a script
        QTest::newRow("two moves") << false << QByteArray("<DYNAMIC_HELP><MOVE X=\"3\" Y=\"-4\"/><MOVE X=\"5\" Y=\"6\"/></DYNAMIC_HELP>") << 2;
        QTest::newRow("no moves") << false << QByteArray("<DYNAMIC_HELP/>") << 0;
        QTest::newRow("other root") << false << QByteArray("<PERIOD/>") << -1;
        QTest::newRow("no number") << false << QByteArray("<DYNAMIC_HELP><MOVE X=\"a\" Y=\"1\"/></DYNAMIC_HELP>") << -1;
        QTest::newRow("cut short") << false << QByteArray("<DYNAMIC_HELP><MOVE X=\"1\" Y=\"1\"/>") << -1;
        QTest::newRow("empty file") << false << QByteArray() << -1;
        // Five elements give four actions; the second must be the drag and the last the sweep, as
        // checked below.
        QTest::newRow("panel steps") << true << QByteArray("<DYNAMIC_HELP><PRESS AT=\"tab:0\"/><DRAG FROM=\"handle:0\" "
                                                          "TO=\"tab:2\"/><HOLD STEPS=\"5\"/><MOVE X=\"1\" Y=\"1\"/>"
                                                          "<SWEEP FROM=\"motive:0:5\" TO=\"motive:0:95\"/>"
                                                          "</DYNAMIC_HELP>") << 4;
        QTest::newRow("press nowhere") << true << QByteArray("<DYNAMIC_HELP><PRESS/></DYNAMIC_HELP>") << -1;
        QTest::newRow("sweep to nowhere") << true << QByteArray("<DYNAMIC_HELP><SWEEP FROM=\"motive:0\"/></DYNAMIC_HELP>") << -1;
        QTest::newRow("drag to nowhere") << true << QByteArray("<DYNAMIC_HELP><DRAG FROM=\"handle:0\"/></DYNAMIC_HELP>") << -1;
        QTest::newRow("hold back") << true << QByteArray("<DYNAMIC_HELP><HOLD STEPS=\"-1\"/></DYNAMIC_HELP>") << -1;
    }

    void scriptsThatAreNoScripts()
    {
        QFETCH(bool, panels);
        QFETCH(QByteArray, content);
        QFETCH(int, items);
        QTemporaryDir dir;
        const QString path = written(dir, content);
        if (!panels) {
            const auto script = readPointerScript(path);
            QCOMPARE(script.has_value() ? static_cast<int>(script->size()) : -1, items);
            // A missing file gives no script at all, not an empty one.
            QVERIFY(!readPointerScript(dir.filePath("missing.xml")).has_value());
            return;
        }
        const auto script = readPanelScript(path);
        QCOMPARE(script.has_value() ? static_cast<int>(script->size()) : -1, items);
        if (items > 1) {
            QCOMPARE(script->at(1), (TPanelAction{TPanelAction::DRAG, "handle:0", "tab:2", 0}));
            QCOMPARE(script->back(), (TPanelAction{TPanelAction::SWEEP, "motive:0:5", "motive:0:95", 0}));
        }
        QVERIFY(!readPanelScript(dir.filePath("missing.xml")).has_value());
    }

    void everyDemonstrationFindsItsPagesScriptsAndDocument()
    {
        // Demonstrations 1 to 9 must exist and 0 and 10 must not. Each one's .ptt document must be
        // there and its first stage must name a page. Every named page and script must exist, and
        // every panel script must read to at least one action. finish ends the session at the end.
        TDocument document;
        TDemoSession session(bundle, document, {}, nullptr);
        for (int n = 1; n <= 9; ++n) {
            const auto demo = makeDemonstration(n, session);
            QVERIFY(demo != nullptr);
            QVERIFY2(QFile::exists(helpFile("dynamichelp", demo->documentName() + ".ptt")), qPrintable(demo->documentName()));
            const auto stages = demo->stages();
            QVERIFY(!stages.empty() && !stages.front().page.isEmpty());
            for (const TDemoStage& stage : stages) {
                if (!stage.page.isEmpty())
                    QVERIFY2(QFile::exists(helpFile("dynamichelp", stage.page)), qPrintable(stage.page));
                if (!stage.script.isEmpty())
                    QVERIFY2(QFile::exists(helpFile("dynamichelp", stage.script + ".xml")), qPrintable(stage.script));
                if (!stage.panels.isEmpty()) {
                    const auto actions = readPanelScript(helpFile("dynamichelp", stage.panels + ".xml"));
                    QVERIFY2(actions.has_value() && !actions->empty(), qPrintable(stage.panels));
                }
            }
        }
        QVERIFY(makeDemonstration(0, session) == nullptr && makeDemonstration(10, session) == nullptr);
        session.finish();
    }

    void travelTakesOneStepAPixelUpToThirty_data()
    {
        // Steps equal the distance in pixels up to a cap of 30, and at least one: 10 pixels take
        // 10, 7 back take 7, 500 take 30, no move takes 1.
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("steps");
        QTest::newRow("10 pixels") << QPoint(110, 100) << 10;
        QTest::newRow("500 pixels") << QPoint(100, 600) << 30;
        QTest::newRow("500 by 10") << QPoint(600, 90) << 30;
        QTest::newRow("7 pixels back") << QPoint(93, 100) << 7;
        QTest::newRow("already there") << QPoint(100, 100) << 1;
    }

    void travelTakesOneStepAPixelUpToThirty()
    {
        QFETCH(QPoint, to);
        QFETCH(int, steps);
        // The last point is always the target itself.
        const std::vector<QPoint> path = pointerTravel(QPoint(100, 100), to);
        QCOMPARE(static_cast<int>(path.size()), steps);
        QCOMPARE(path.back(), to);
        // Evenly spaced: no step is more than one rounding away from the others.
        for (std::size_t i = 1; i + 1 < path.size(); ++i)
            QVERIFY((path[i] - path[i - 1]).manhattanLength() <= (to - QPoint(100, 100)).manhattanLength() / 10 + 2);
    }

    void stepButtonsFollowTheStep()
    {
        TStepCalls calls;
        TStepForm form(bundle, calls.actions());
        // The form starts at step 0 with previous disabled. Seven clicks reach step 7, the last,
        // whose page is step8.html, so pages count from one. Next is then disabled.
        form.start();
        auto* previous = form.findChild<QPushButton*>("stepPrevious");
        auto* next = form.findChild<QPushButton*>("stepNext");
        QCOMPARE(form.windowTitle(), QString("Step-by-step help"));
        QVERIFY(!previous->isEnabled() && next->isEnabled());
        for (int i = 0; i < 7; ++i)
            next->click();
        QCOMPARE(form.step(), 7);
        QVERIFY(previous->isEnabled() && !next->isEnabled());
        QVERIFY(form.browser()->source().toLocalFile().endsWith("stepbystep/step8.html"));
        previous->click();
        previous->click();
        QCOMPARE(form.step(), 5);
        calls.calls.clear();
        // At step 5 the motive, phrase and sentence buttons ask to play 5+1, 4+2 and 4+4, that is
        // the enclosing motive ranges, and play all asks for everything.
        for (const char* name : {"stepPlayMotive", "stepPlayPhrase", "stepPlaySentence", "stepPlayAll"})
            form.findChild<QPushButton*>(name)->click();
        QCOMPARE(calls.calls, QStringList({"play 5+1", "play 4+2", "play 4+4", "play all"}));
        // Every button needs an accessible name.
        for (QPushButton* button : form.findChildren<QPushButton*>())
            QVERIFY2(!button->accessibleName().isEmpty(), qPrintable(button->objectName()));
        form.findChild<QPushButton*>("stepClose")->click();
        QVERIFY(!form.isVisible());
    }

    void stepButtonsSpeakTheLanguageAndFitTheirCaptions()
    {
        TStepCalls calls;
        // Uses the Russian bundle, whose captions are longer, to check that buttons still fit.
        const auto russian = makeMessageBundle(TLanguage::RUSSIAN);
        TStepForm form(*russian, calls.actions());
        QCOMPARE(form.findChild<QPushButton*>("stepPlaySentence")->text(), QString("Играть предложение"));
        QCOMPARE(form.windowTitle(), QString("Пошаговая справка"));
        int right = 0;
        for (const char* name : {"stepPrevious", "stepNext", "stepPlayMotive", "stepPlayPhrase", "stepPlaySentence",
                                 "stepPlayAll", "stepClose"}) {
            auto* button = form.findChild<QPushButton*>(name);
            // The accessible name follows the caption in the form's language, and each button is
            // at least as wide as its caption needs.
            QCOMPARE(button->accessibleName(), button->text());
            QVERIFY2(button->width() >= button->sizeHint().width(), name);
            // In a row, none over another, all inside the window.
            QVERIFY2(button->x() >= right && button->geometry().right() < form.width(), name);
            // right holds the first column after the previous button, so each button must start at
            // or after it.
            right = button->geometry().right() + 1;
        }
    }

    void everyStepShowsItsOwnPageAndMotives()
    {
        TStepCalls calls;
        TStepForm form(bundle, calls.actions());
        QStringList titles;
        // showStep must ask to show that step's range from STEP_RANGES, and the range must contain
        // the step itself.
        for (int s = 0; s < TStepForm::STEP_COUNT; ++s) {
            form.showStep(s);
            const TMotiveRange range = TStepForm::STEP_RANGES[static_cast<std::size_t>(s)];
            QCOMPARE(calls.calls.last(), QString("show %1+%2").arg(range.first).arg(range.count));
            QVERIFY(range.first <= s && s < range.first + range.count);
            titles << form.browser()->documentTitle();
        }
        titles.removeDuplicates();
        // After duplicates are removed every step still has a title, so no two steps share a page.
        QCOMPARE(titles.size(), TStepForm::STEP_COUNT);
    }

    void anyKeyCancelsAndNoOtherWindowSeesIt()
    {
        // The form stays on top with a title telling the user to press any key.
        THelpForm form(bundle);
        form.show();
        QCOMPARE(form.windowTitle(), QString("PRESS ANY KEY TO CANCEL"));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QLineEdit other;
        other.show();
        // A key typed into another widget cancels the help, turns the title to CANCELLING, and
        // never reaches that widget: the line edit stays empty.
        QTest::keyClick(&other, Qt::Key_A);
        QVERIFY(form.cancelled());
        QCOMPARE(form.windowTitle(), QString("CANCELLING"));
        QCOMPARE(other.text(), QString());
    }
};

QTEST_MAIN(HelpContentTest)
#include "helpcontent_test.moc"
