/*
 * Exercises the development area of the main window: its tabs and the panels behind them, the
 * accessible names of its buttons, the scheme command buttons and their dispatcher, the rhythm and
 * pitch gatherers, drops from outside the program, effect panels compared with the command-line
 * program, the fit of the layout, and what a new period clears. Each test builds its own
 * TWindowFixture, often opens the composed example first, and reaches widgets through f.area().
 * Results are read back from the window's scheme, document and panels. Tests that click or check
 * visibility show the window first, since hidden widgets are not visible and take no mouse clicks.
 */
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QScrollArea>
#include <QUrl>
#include <QtTest>

#include <utility>
#include <vector>

#include "devareasupport.h"
#include "formats/document.h"
#include "model/random.h"
#include "scheme/canvasedits.h"
#include "scheme/scheme.h"
#include "ui/comps/gatherer.h"
#include "ui/motivepanels/commonset.h"
#include "ui/motivepanels/effectpanels.h"
#include "ui/motivepanels/panelchooser.h"
#include "ui/motivepanels/schemepanel.h"
#include "ui/universalmotivecanvas/periodpanel.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"

namespace {

// The example document most tests open, so that motives 0 to 3 exist and the scheme has values to
// compare against.
const QString COMPOSED = QString(MELVANE_TEST_DATA) + "/examples/composed-default.ptt";

// The two gatherers sit in the scheme panel's rhythm set and pitch set; the names are used as they
// stand.
TGatherer& rhythmGatherer(TWindowFixture& f) { return *f.area().schemePanel()->rythmSet()->gatherer(); }
TGatherer& pitchGatherer(TWindowFixture& f) { return *f.area().schemePanel()->turnRoundSet()->gatherer(); }

// Copies into vectors so QCOMPARE can compare two schemes, or a scheme with a gatherer's values,
// and print both on failure.
std::vector<int> durations(const TScheme& scheme) { return {scheme.durations().begin(), scheme.durations().end()}; }
std::vector<int> turns(const TScheme& scheme) { return {scheme.turns().begin(), scheme.turns().end()}; }

// Sends a drop of this data, as another program would; true when the target accepted it.
bool dropForeign(QWidget* target, QMimeData* data)
{
    // Both events are sent at the target's centre and handled synchronously, with no QDrag behind
    // them, which is how data from another program arrives.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    // A target counts as accepting if it took either event, so a refusing target must refuse both
    // the enter and the drop.
    return enter.isAccepted() || drop.isAccepted();
}

// Gives the first effect panel whose way matches, or null; callers dereference the result
// directly, so every way asked for must have a panel.
TEffectMotivePanel* panelOf(TWindowFixture& f, DEVELOPMENT_WAY way)
{
    for (TEffectMotivePanel* p : f.area().effectPanels())
        if (p->way() == way)
            return p;
    return nullptr;
}

}  // namespace

// Each slot builds a fresh window fixture, so no state carries from one test to the next.
class DevAreaTest : public QObject {
    Q_OBJECT

private slots:
    // The sixteen captions are the expected tab order; index 6 is Variation.
    void tabsInOrderWithTheirPanels()
    {
        TWindowFixture f;
        const auto& tabs = f.area().tabs()->tabs();
        const QStringList captions = {"Scheme", "Contrast", "Sequence Up", "Sequence Down", "Rel. Sequence Up",
                                      "Rel. Sequence Down", "Variation", "Repeat", "Rel. Variation", "Rel. Repeat",
                                      "Rhythm", "Rel. Rhythm", "Parts", "Other", "Rel. Parts", "Rel. Other"};
        // Matching sizes first keeps the indexed loop below within the tab list.
        QCOMPARE(static_cast<int>(tabs.size()), captions.size());
        for (int i = 0; i < captions.size(); ++i) {
            QCOMPARE(tabs[static_cast<std::size_t>(i)]->accessibleName(), captions[i]);
            // Only the Contrast tab (index 1) has accept index 1; every other tab has 0.
            QCOMPARE(tabs[static_cast<std::size_t>(i)]->acceptIndex(), i == 1 ? 1 : 0);
        }
        // Scheme and Contrast share one panel.
        QCOMPARE(tabs[0]->panel(), tabs[1]->panel());
        f.window->show();
        // Clicking Variation must press it, show its panel and hide the shared scheme panel; the
        // loop then checks that no other tab stays pressed.
        QTest::mouseClick(tabs[6], Qt::LeftButton);
        QVERIFY(tabs[6]->isPressed());
        QVERIFY(tabs[6]->panel()->isVisible());
        QVERIFY(!tabs[0]->panel()->isVisible());
        for (std::size_t i = 0; i < tabs.size(); ++i)
            QCOMPARE(tabs[i]->isPressed(), i == 6);
    }

    // Six effect panels have a More button and the rest do not. Every effect panel has buttons 0,
    // 1, 2 and Play all, and three slots named from 1 up.
    void moreOnExactlySixPanels()
    {
        TWindowFixture f;
        const QStringList withMore = {"Variation", "Parts", "Rhythm", "Rel. Variation", "Rel. Parts", "Rel. Rhythm"};
        for (TPanelChooser* tab : f.area().tabs()->tabs()) {
            // The scheme panel is no effect panel, so the cast gives null for the Scheme and
            // Contrast tabs and they are skipped.
            auto* panel = qobject_cast<TEffectMotivePanel*>(tab->panel());
            if (panel == nullptr)
                continue;
            const bool more = withMore.contains(tab->caption());
            QCOMPARE(panel->hasMore(), more);
            // The MORE button exists exactly when the panel reports hasMore.
            QCOMPARE(panel->button(TEffectMotivePanel::MORE) != nullptr, more);
            for (int id : {0, 1, 2, static_cast<int>(TEffectMotivePanel::PLAY_ALL)})
                QVERIFY(panel->button(id) != nullptr);
            for (int i = 0; i < 3; ++i) {
                const QString n = QString::number(i + 1);
                QCOMPARE(panel->slot(i)->accessibleName(), "Variant " + n);
                QCOMPARE(panel->slot(i)->handle()->accessibleName(), "Variant drag handle " + n);
            }
        }
    }

    // Command buttons take their accessible name and tooltip from the message bundle, looked up by
    // the button's id in the generator's command keys.
    void everyButtonNamedByItsHint()
    {
        TWindowFixture f;
        QCOMPARE(rhythmGatherer(f).accessibleName(), QString("Rhythm scheme"));
        QCOMPARE(pitchGatherer(f).accessibleName(), QString("Pitch scheme"));
        const auto& keys = TSchemeGenerator::commandKeys();
        const TMessageBundle& bundle = f.window->messageBundle();
        for (TCommonSet* set : std::initializer_list<TCommonSet*>{f.area().schemePanel()->rythmSet(),
                                                                   f.area().schemePanel()->turnRoundSet()}) {
            // Each set has 20 command buttons, and each id must index the command-key list.
            QCOMPARE(static_cast<int>(set->commandButtons().size()), 20);
            for (TFlatButtonWithID* b : set->commandButtons()) {
                const QString hint = bundle.text(keys[static_cast<std::size_t>(b->id())]);
                QVERIFY(!hint.isEmpty());
                QCOMPARE(b->accessibleName(), hint);
                QCOMPARE(b->toolTip(), hint);
            }
        }
        // Any flat, group, dragged or real button visible in the area must have an accessible
        // name; hidden ones are excused. A failure message gives the widget's class name.
        for (QWidget* w : f.area().findChildren<QWidget*>())
            if (qobject_cast<TFlatButton*>(w) || qobject_cast<TGroupButton*>(w) || qobject_cast<TDragged*>(w) ||
                qobject_cast<TRealButton*>(w))
                QVERIFY2(!w->accessibleName().isEmpty() || !w->isVisibleTo(&f.area()), w->metaObject()->className());
    }

    // Every click on a command button must reach the set's dispatcher once, with the button's id
    // and the set's in-order flag.
    void commandButtonsReachTheDispatcher()
    {
        TWindowFixture f;
        f.window->show();
        TScheme& scheme = f.window->scheme();
        // Rhythm is set in order and pitch not, so the two sets pass different flags and a
        // mixed-up flag would show.
        scheme.setRhythmScheme(scheme.durations(), true);
        scheme.setPitchScheme(scheme.turns(), false);
        for (TCommonSet* set : std::initializer_list<TCommonSet*>{f.area().schemePanel()->rythmSet(),
                                                                   f.area().schemePanel()->turnRoundSet()}) {
            std::vector<std::pair<int, bool>> calls;
            set->setDispatcher([&](int id, TSchemeService& service, bool inOrder) {
                calls.emplace_back(id, inOrder);
                Q_UNUSED(service);
                return -1;
            });
            std::vector<std::pair<int, bool>> expected;
            const bool inOrder = set->inOrderOfScheme();
            for (TFlatButtonWithID* b : set->commandButtons()) {
                QTest::mouseClick(b, Qt::LeftButton);
                expected.emplace_back(b->id(), inOrder);
            }
            // The calls must come in click order with nothing dropped or doubled.
            QCOMPARE(calls, expected);
            QCOMPARE(set->pressedCommand(), -1);
        }
        // These flags follow from the two scheme setters above.
        QVERIFY(f.area().schemePanel()->rythmSet()->inOrderOfScheme());
        QVERIFY(!f.area().schemePanel()->turnRoundSet()->inOrderOfScheme());
    }

    // The pressed button is the one the dispatcher's result names, not the one clicked; a result
    // of -1 keeps whatever was pressed before.
    void aMinusOneResultKeepsThePressedButton()
    {
        TWindowFixture f;
        f.window->show();
        TCommonSet* set = f.area().schemePanel()->turnRoundSet();
        // The results a run of presses gets, and the button shown pressed after each.
        const std::vector<std::pair<int, int>> steps = {{22, 22}, {-1, 22}, {26, 26}, {-1, 26}, {-1, 26}};
        // Because the lambda captures step by reference, the loop counter picks the dispatcher's
        // result for each click. Traced: results 22, -1, 26, -1, -1 leave 22, 22, 26, 26, 26
        // pressed.
        std::size_t step = 0;
        set->setDispatcher([&](int, TSchemeService&, bool) { return steps[step].first; });
        for (; step < steps.size(); ++step) {
            // Button 23 is clicked every time, yet it is never the one shown down, since no result
            // names it.
            QTest::mouseClick(set->commandButton(23), Qt::LeftButton);
            QCOMPARE(set->pressedCommand(), steps[step].second);
            for (TFlatButtonWithID* b : set->commandButtons())
                QCOMPARE(b->isDown(), b->id() == steps[step].second);
        }
    }

    // With a contrast motive set, pressing command 2 through the real dispatcher leaves command 0
    // or 1 pressed, and the rhythm gatherer then shows exactly the scheme's durations.
    void theRealDispatcherShowsTheContrastCategory()
    {
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        TCommonSet* set = f.area().schemePanel()->rythmSet();
        set->setContrastMotive(f.motive(0));
        set->buttonPressed(2);
        QVERIFY(set->pressedCommand() == 0 || set->pressedCommand() == 1);
        QCOMPARE(rhythmGatherer(f).values(), durations(f.window->scheme()));
    }

    // One row per edge case of the gatherer; the change string picks a branch below.
    void gathererEdgeCases_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("dropped on itself") << "self";
        QTest::newRow("moved before another") << "move";
        QTest::newRow("motive with a rest") << "rest";
        QTest::newRow("more than fits") << "full";
        QTest::newRow("motive on the pitch gatherer") << "pitch";
        QTest::newRow("deleted") << "delete";
        QTest::newRow("in order numbers") << "order";
    }

    void gathererEdgeCases()
    {
        QFETCH(QString, change);
        TWindowFixture f;
        f.window->show();
        TScheme& scheme = f.window->scheme();
        TGatherer& rhythm = rhythmGatherer(f);
        // Three known durations go in first, so that first and last are different buttons and the
        // move case can check for 240.
        rhythm.addElements({120, 60, 240}, -1);
        const std::vector<int> before = durations(scheme);
        const std::vector<int> pitchBefore = turns(scheme);
        auto* first = rhythm.group().buttons()[0];
        auto* last = rhythm.group().buttons().back();
        if (change == "self") {
            // Moving a button before itself is refused and leaves the scheme unchanged.
            QVERIFY(!rhythm.group().moveBefore(first, first));
            QCOMPARE(durations(scheme), before);
        } else if (change == "move") {
            rhythm.setInOrder(true);
            // In order, moving the last element (240) before the first and laying out again brings
            // 240 to the front of the gatherer's values.
            QVERIFY(rhythm.group().moveBefore(last, first));
            rhythm.relayout();
            QCOMPARE(rhythm.values().front(), 240);
        } else if (change == "rest") {
            TMotive motive(f.window->period().key(), f.window->period().measure());
            motive.setNotes(TNoteList{TNote(0, 30, 120), TNote(180, 31, 60)});
            rhythm.takeElementsFromMotive(motive);
            QVERIFY(scheme.rhythmInOrder());
            // Notes at 0 for 120 and at 180 for 60 leave a gap from 120 to 180, which is stored as
            // a rest of -60, giving {120, -60, 60}. Taking a motive puts rhythm in order and
            // leaves the pitch scheme as it was.
            QCOMPARE(durations(scheme), (std::vector<int>{120, -60, 60}));
            QCOMPARE(rhythm.values(), durations(scheme));
            QCOMPARE(turns(scheme), pitchBefore);
        } else if (change == "full") {
            // Past what the gatherer can show it reports full and shows its More label, yet the
            // scheme still takes all 64 new durations.
            rhythm.addElements(std::vector<int>(64, 240), -1);
            QVERIFY(rhythm.full());
            QVERIFY(rhythm.moreLabel()->isVisible());
            QCOMPARE(scheme.durations().size(), before.size() + 64);
        } else if (change == "pitch") {
            // The example is opened so that motive 0 has pitches; taking it into the pitch
            // gatherer must change turns only, never durations.
            QVERIFY(f.window->openFile(COMPOSED));
            const std::vector<int> rhythmNow = durations(scheme);
            pitchGatherer(f).takeElementsFromMotive(f.motive(0));
            QVERIFY(scheme.pitchInOrder());
            QVERIFY(!scheme.turns().empty());
            QCOMPARE(durations(scheme), rhythmNow);
        } else if (change == "delete") {
            // Removing a button removes its duration, and the gatherer still mirrors the scheme.
            rhythm.removeElement(first);
            QCOMPARE(scheme.durations().size(), before.size() - 1);
            QCOMPARE(rhythm.values(), durations(scheme));
        } else if (change == "order") {
            // Number labels are only shown while rhythm is in order. After setInOrder, one label
            // shows per visible button and counting starts at "1.".
            QVERIFY(!rhythm.numberLabels().front()->isVisible() || scheme.rhythmInOrder());
            rhythm.setInOrder(true);
            QVERIFY(scheme.rhythmInOrder());
            const auto shown = std::count_if(rhythm.numberLabels().begin(), rhythm.numberLabels().end(),
                                             [](const QLabel* l) { return l->isVisible(); });
            const auto placed = std::count_if(rhythm.group().buttons().begin(), rhythm.group().buttons().end(),
                                              [](const TGroupButton* b) { return b->isVisible(); });
            QVERIFY(placed > 0);
            QCOMPARE(shown, placed);
            QCOMPARE(rhythm.numberLabels().front()->text(), QString("1."));
        }
    }

    // Four targets times three kinds of data give twelve rows.
    void foreignDropsAreRefused_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("kind");
        for (int target = 0; target < 4; ++target)
            for (int kind = 0; kind < 3; ++kind)
                QTest::addRow("target %d data %d", target, kind) << target << kind;
    }

    // Each of four drop targets must refuse plain text, a file URL and data of the program's own
    // motive type that did not come from its own drag; nothing in the scheme, the pitch contrast
    // or the Sequence Up slots may change.
    void foreignDropsAreRefused()
    {
        QFETCH(int, target);
        QFETCH(int, kind);
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        TSchemePanel* schemes = f.area().schemePanel();
        // The Sequence Up tab, the rhythm gatherer, the rhythm deleter and the pitch contrast drop
        // area, indexed by the row's target.
        QWidget* widgets[] = {f.area().tabs()->tabs()[2], schemes->rythmSet()->gatherer(),
                              schemes->rythmSet()->deleter(), schemes->turnRoundSet()->contrastDropArea()};
        // The synthetic events do not take the data over, so it is deleted by hand once the drop
        // has been sent.
        auto* data = new QMimeData;
        if (kind == 0)
            data->setText("240 120");
        else if (kind == 1)
            data->setUrls({QUrl::fromLocalFile(COMPOSED)});
        else
            data->setData(TDragged::MOTIVE_MIME, "0");  // our type, forged by another program
        // A snapshot of the rhythm scheme before the drop, to show the refused drop changed
        // nothing.
        const std::vector<int> rhythm = durations(f.window->scheme());
        QVERIFY(!dropForeign(widgets[target], data));
        delete data;
        QCOMPARE(durations(f.window->scheme()), rhythm);
        QVERIFY(f.window->scheme().pitchContrastMotive().notes().empty());
        for (int i = 0; i < 3; ++i)
            QVERIFY(panelOf(f, WAY_SEQUENCE_UP)->slot(i)->empty());
    }

    // Data made by the scripted drag's own handle is accepted; a copy of the same bytes in another
    // QMimeData is refused.
    void aScriptedDragVouchesOnlyForItsOwnData()
    {
        // A demonstration's drag has no QDrag behind it; data of our type from elsewhere must not pass for it.
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        const auto& sets = f.window->periodPanel()->motiveSets();
        TDragged* handle = sets[1]->findChild<TDragged*>();
        // Declared before the scripted drag, so it outlives it: locals are destroyed in reverse
        // order, and the scripted drag goes first.
        const std::unique_ptr<QMimeData> own(handle->makeMimeData());
        const dragdata::TScriptedDrag scripted(handle, own.get());
        auto* forged = new QMimeData;
        // The forged data carries exactly the bytes of the real one, so only which object holds
        // them tells the two apart.
        forged->setData(TDragged::MOTIVE_MIME, own->data(TDragged::MOTIVE_MIME));
        const std::string before = f.motive(2).debugText();
        QVERIFY(!dropForeign(sets[2], forged));
        delete forged;
        QCOMPARE(f.motive(2).debugText(), before);
        // After the accepted drop, motive 2 has as many notes as motive 1 from set 1.
        QVERIFY(dropForeign(sets[2], own.get()));
        QCOMPARE(f.motive(2).notes().size(), f.motive(1).notes().size());
    }

    // A drop on the Contrast tab sets both contrast motives and leaves the schemes alone. A drop
    // on the Scheme tab then fills the rhythm gatherer and puts rhythm in order.
    void contrastTabTakesTheMotiveForContrast()
    {
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        const std::vector<int> rhythm = durations(f.window->scheme());
        const std::vector<int> pitch = turns(f.window->scheme());
        TMotivePanelChooserGroup* tabs = f.area().tabs();
        // tabs()[1] is Contrast and tabs()[0] is Scheme, as the tab-order test fixes.
        tabs->motiveDropped(*tabs->tabs()[1], f.motive(1));
        QCOMPARE(f.window->scheme().rhythmContrastMotive().debugText(), f.motive(1).debugText());
        QCOMPARE(f.window->scheme().pitchContrastMotive().debugText(), f.motive(1).debugText());
        QCOMPARE(durations(f.window->scheme()), rhythm);
        QCOMPARE(turns(f.window->scheme()), pitch);
        tabs->motiveDropped(*tabs->tabs()[0], f.motive(1));
        QVERIFY(f.window->scheme().rhythmInOrder());
        QCOMPARE(durations(f.window->scheme()), std::vector<int>(rhythmGatherer(f).values()));
    }

    // One row per development way from WAY_SEQUENCE_UP to WAY_OTHER inclusive, each with motives 0
    // and 3, named by the way's key.
    void simplePanelsShowWhatTheCommandLineWrites_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("motive");
        for (int way = WAY_SEQUENCE_UP; way <= WAY_OTHER; ++way)
            for (int k : {0, 3})
                QTest::addRow("%s motive %d", std::string(wayKey(static_cast<DEVELOPMENT_WAY>(way))).c_str(), k)
                    << way << k;
    }

    // The panel and the command-line develop command, seeded alike, must give the same three
    // variants. The program writes them as the last three motives of its output.
    void simplePanelsShowWhatTheCommandLineWrites()
    {
        QFETCH(int, way);
        QFETCH(int, motive);
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        // The same seed goes to this process's generator and to --seed, so both draw the same
        // random numbers.
        constexpr int SEED = 11;
        // Seeding must come before acceptMotive, which is where the panel generates its variants.
        rng::seed(SEED);
        TEffectMotivePanel* panel = panelOf(f, static_cast<DEVELOPMENT_WAY>(way));
        panel->acceptMotive(f.motive(motive), 0);

        const QString out = f.dir.filePath("developed.ptt");
        QProcess cli;
        cli.start(MELVANE_CLI, {"develop", COMPOSED, "--motive", QString::number(motive), "--way",
                                QString::fromUtf8(wayKey(static_cast<DEVELOPMENT_WAY>(way)).data()), "--seed",
                                QString::number(SEED), "-o", out});
        // The program gets up to 30 seconds to finish; a hang fails the test rather than blocking
        // it.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        TPeriodData written;
        readPeriodFile(out.toStdString(), written);
        const auto motives = written.motivesInOrder();
        // At least four motives, so that the last three can be taken and compared slot by slot.
        QVERIFY(motives.size() >= 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(panel->slot(i)->motive().debugText(), motives[motives.size() - 3 + i]->debugText());
    }

    // A single note at MELODY_HIGH cannot be sequenced upwards, so all three slots stay empty, and
    // neither slot 0's play button nor Play all starts playback.
    void transposedOutOfRangeStaysEmptyAndIsNotPlayed()
    {
        TWindowFixture f;
        f.window->show();
        TMotive high(f.window->period().key(), f.window->period().measure());
        high.setNotes(TNoteList{TNote(0, MELODY_HIGH, 240)});
        TEffectMotivePanel* panel = panelOf(f, WAY_SEQUENCE_UP);
        panel->acceptMotive(high, 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(panel->slot(i)->empty());
        QTest::mouseClick(panel->button(0), Qt::LeftButton);
        QTest::mouseClick(panel->button(TEffectMotivePanel::PLAY_ALL), Qt::LeftButton);
        QVERIFY(!f.window->playing());
    }

    // The Rel. Repeat panel makes nothing from a motive without schemes. A slot whose chords are
    // emptied keeps the others from being refilled, and restoring the chords refills that slot.
    void relativePanelsWaitForCompleteChordsAndSchemes()
    {
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        auto* panel = qobject_cast<THarmEffectPanel*>(panelOf(f, WAY_REL_REPEAT));
        QVERIFY(panel != nullptr);
        // A motive without schemes gives nothing at all.
        panel->acceptMotive(TMotive(f.window->period().key(), f.window->period().measure()), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(panel->slot(i)->empty());
        // Even with no variants, slot 0's canvas is in mode 3.
        QCOMPARE(panel->slot(0)->canvas()->mode(), 3);

        panel->acceptMotive(f.motive(0), 0);
        QVERIFY(!panel->slot(0)->empty());
        // A slot whose chords are incomplete stops every refill.
        const TVariantSlots shown = panel->variants();
        // Clearing the chords alone changes nothing until motiveEdited reports the edit to the
        // panel.
        panel->slot(1)->motive().clearChords();
        panel->motiveEdited(*panel->slot(1)->canvas());
        QCOMPARE(panel->slot(0)->motive().debugText(), shown[0].debugText());
        QCOMPARE(panel->slot(2)->motive().debugText(), shown[2].debugText());
        // Complete again: the slots are laid anew over the chords they have.
        panel->slot(1)->motive().setChords(shown[1].chords());
        panel->motiveEdited(*panel->slot(1)->canvas());
        QVERIFY(!panel->slot(1)->empty());
        QCOMPARE(panel->slot(1)->motive().chords().size(), shown[1].chords().size());
    }

    // Each language at the size the window opens with and at its minimum size; rows are named by
    // the language's number.
    void theLayoutFitsTheWindow_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("smallest");
        for (const TLanguage language : {TLanguage::ENGLISH, TLanguage::RUSSIAN}) {
            QTest::addRow("%d as it opens", static_cast<int>(language)) << static_cast<int>(language) << false;
            QTest::addRow("%d at its minimum", static_cast<int>(language)) << static_cast<int>(language) << true;
        }
    }

    // The size is read before show so that any growth from the panels on showing is caught.
    void theLayoutFitsTheWindow()
    {
        QFETCH(int, language);
        QFETCH(bool, smallest);
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        f.window->setLanguage(static_cast<TLanguage>(language));
        const QSize asked = f.window->size();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Nothing in the panels makes the window taller than it opens.
        QCOMPARE(f.window->size(), asked);
        // The minimum size hint is the smallest size the layout allows; processing events then
        // lets the layout follow the resize.
        if (smallest)
            f.window->resize(f.window->minimumSizeHint());
        QCoreApplication::processEvents();

        // Every caption whole (in bold, as the current tab shows it), the tabs apart.
        TMotivePanelChooserGroup* group = f.area().tabs();
        // Holds only the previous tab's geometry, so overlap is checked between neighbouring tabs
        // in order.
        QRect taken;
        for (TPanelChooser* tab : group->tabs()) {
            QFont bold = tab->font();
            bold.setBold(true);
            // The width is checked against bold text because the current tab shows its caption in
            // bold and may be wider than when not current.
            QVERIFY2(tab->width() >= QFontMetrics(bold).horizontalAdvance(tab->caption()), qPrintable(tab->caption()));
            QVERIFY2(group->rect().contains(tab->geometry()), qPrintable(tab->caption()));
            QVERIFY(!taken.intersects(tab->geometry()));
            taken = tab->geometry();
        }
        // Panels sit in a scroll area; being seen means lying wholly inside its viewport.
        QWidget* viewport = f.area().findChild<QScrollArea*>()->viewport();
        // At the minimum size the viewport must be at least as tall as every effect panel's
        // minimum height; the rest of the checks apply only to the opening size.
        if (smallest) {
            // The smallest window still shows a panel from top to bottom (a narrow one scrolls sideways).
            for (const TEffectMotivePanel* panel : f.area().effectPanels())
                QVERIFY(viewport->height() >= panel->minimumHeight());
            return;
        }
        // As it opens: each panel's controls are seen without scrolling, the gatherers hold a row of elements.
        const auto seen = [viewport](const QWidget* w) {
            return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()));
        };
        for (TPanelChooser* tab : group->tabs()) {
            // Each tab is pressed in turn so that its panel is the one laid out in the viewport
            // when checked.
            group->tabPressed(*tab);
            QCoreApplication::processEvents();
            // Effect panels check only the buttons they have, since More exists on six of them
            // only.
            if (auto* panel = qobject_cast<TEffectMotivePanel*>(tab->panel())) {
                for (int id : {0, 1, 2, int(TEffectMotivePanel::MORE), int(TEffectMotivePanel::PLAY_ALL)})
                    if (panel->button(id) != nullptr)
                        QVERIFY2(seen(panel->button(id)), qPrintable(tab->caption()));
                continue;
            }
            // The Scheme and Contrast tabs share the scheme panel, so both sets are checked for
            // each of them.
            for (TCommonSet* set : {static_cast<TCommonSet*>(f.area().schemePanel()->rythmSet()),
                                    static_cast<TCommonSet*>(f.area().schemePanel()->turnRoundSet())}) {
                QVERIFY(seen(set->deleter()));
                QVERIFY(seen(set->showContrastButton()));
                // A gatherer must fit one row of buttons plus a margin above and below.
                QVERIFY(set->gatherer()->height() >= set->rowButtons().front()->height() + 2 * TGatherer::MARGIN);
                for (const TGroupButton* b : set->rowButtons())
                    QVERIFY(b->isHidden() || seen(b));
            }
        }
    }

    // A chord picked for a variant in a slot changes only that slot's motive: the period's
    // document gets no undo step and is not marked modified.
    void aChordChosenInASlotIsNoStepOfThePeriod()
    {
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        auto* panel = qobject_cast<THarmEffectPanel*>(panelOf(f, WAY_REL_REPEAT));
        panel->acceptMotive(f.motive(0), 0);
        TUMotiveCanvas* canvas = panel->slot(1)->canvas();
        const std::string shown = canvas->motive().debugText();
        // Mode 3: a press offers chords for the notes there; another candidate is taken on the release.
        TVariantView* view = f.window->variantWindow().view();
        // The press lands at the x of the motive's start and 60 down, so there are notes to offer
        // chords for.
        const QPoint start(canvas::xAtTime(canvas->motive(), canvas->motive().startOffset()), 60);
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        QVERIFY(f.window->variantWindow().isVisible());
        // Cell coordinates belong to the variant view; they are mapped through global coordinates
        // into the canvas, which holds the mouse during the press.
        const auto over = [&](const TRectWithCheck& cell) {
            const QPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
            QTest::mouseMove(canvas, canvas->mapFromGlobal(view->mapToGlobal(centre)));
        };
        // The pointer passes over chord cell 1, then arrangement cell 0, before the release.
        over(TVariantView::chordCell(1));
        over(view->arrangementCell(0));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, start);
        QVERIFY(canvas->motive().debugText() != shown);
        QVERIFY(!f.window->document().canUndo());
        QVERIFY(!f.window->document().modified());
    }

    // Going back in the history keeps the schemes, variants and pressed command; building a new
    // period resets all of them.
    void anotherPeriodLeavesNothingOfTheOldOne()
    {
        TWindowFixture f;
        QVERIFY(f.window->openFile(COMPOSED));
        TRythmSet* rhythm = f.area().schemePanel()->rythmSet();
        // Fills the contrast motive so the command pressed next has something to work on.
        f.area().tabs()->motiveDropped(*f.area().tabs()->tabs()[1], f.motive(1));
        rhythm->buttonPressed(2);
        QVERIFY(rhythm->pressedCommand() >= 0);
        for (TEffectMotivePanel* panel : f.area().effectPanels())
            panel->acceptMotive(f.motive(1), 0);
        const std::vector<int> generated = durations(f.window->scheme());

        // A step back in the history keeps the schemes and the variants.
        f.window->document().recordEdit("drop motive");
        // The undo steps back over the edit just recorded, not over the area's own state, which
        // must stay.
        f.window->undo();
        QCOMPARE(durations(f.window->scheme()), generated);
        QVERIFY(!panelOf(f, WAY_REPEAT)->slot(0)->empty());
        QVERIFY(rhythm->pressedCommand() >= 0);

        // A new period (another metre): every panel starts empty in it, the schemes from their defaults.
        TNewPeriodOutline outline = defaultPeriodOutline();
        // A measure different from the default, so that each slot's measure shows it was laid anew
        // for the new period.
        outline.measure = TMeasure(3, TICKS_PER_QUARTER);
        f.window->document().buildNew(outline);
        QCOMPARE(rhythm->pressedCommand(), -1);
        QCOMPARE(f.window->scheme().rhythmContrastMotive().notes().size(), 0u);
        // A default-built scheme gives the defaults to compare against.
        TScheme fresh;
        QCOMPARE(durations(f.window->scheme()), durations(fresh));
        QCOMPARE(rhythmGatherer(f).values(), durations(fresh));
        // Every effect panel must have an empty source, empty slots in the new measure and, if
        // relative, no schemes.
        for (TEffectMotivePanel* panel : f.area().effectPanels()) {
            QVERIFY(panel->source().notes().empty());
            for (int i = 0; i < 3; ++i) {
                QVERIFY(panel->slot(i)->empty());
                QVERIFY(panel->slot(i)->motive().measure() == outline.measure);
            }
            if (auto* relative = qobject_cast<THarmEffectPanel*>(panel))
                QVERIFY(!relative->relativeSource().hasSchemes());
            // More has nothing to work on.
            panel->moreEffect();
            // More, with nothing to develop, must leave slot 0 empty.
            QVERIFY(panel->slot(0)->empty());
        }
    }
};

QTEST_MAIN(DevAreaTest)
#include "devarea_test.moc"
