// The fast menu over a real main window: its controls, its commands, stepping from motive to motive, the chord
// choices through the real variant window, and the edits it makes as steps of the history.
#include <QAction>
#include <QtTest>

#include "devareasupport.h"
#include "formats/config.h"
#include "scheme/scheme.h"
#include "ui/comps/flatbuttons.h"
#include "ui/fastmenu/fastmenu.h"
#include "ui/motivepanels/commonset.h"
#include "ui/universalmotivecanvas/periodpanel.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"

namespace {

// Example document opened by the tests that need motives with notes; the other tests work on the
// window as the fixture starts it.
const QString COMPOSED = QString(MELVANE_TEST_DATA) + "/examples/composed-default.ptt";

// Copy the scheme's duration and turn rows into std::vector<int> so they compare directly with
// each other and with literal rows.
std::vector<int> durations(const TScheme& scheme) { return {scheme.durations().begin(), scheme.durations().end()}; }
std::vector<int> turns(const TScheme& scheme) { return {scheme.turns().begin(), scheme.turns().end()}; }

// Presses a fast-menu control at its centre. A failing QVERIFY here returns only from this helper,
// so a missing control fails the test while the caller carries on.
void click(TFastMenu& menu, int id)
{
    QWidget* control = menu.control(id);
    QVERIFY(control != nullptr);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Canvas of the period view's motive set at index, to compare with the fast menu's current view.
TUMotiveCanvas* canvasOf(TWindowFixture& f, int index)
{
    return f.window->periodPanel()->motiveSets()[static_cast<std::size_t>(index)]->canvas();
}

// Moves the pointer held on a translator onto a cell of the variant view.
void moveOnto(QWidget* translator, TVariantView* view, const TRectWithCheck& cell)
{
    // Centre of the cell in view coordinates. The move goes to the translator because it holds the
    // pressed button, so the point is carried from view to global to translator coordinates.
    const QPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    QTest::mouseMove(translator, translator->mapFromGlobal(view->mapToGlobal(centre)));
}

}  // namespace

class FastMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> f;
    // Fast menu of the fixture's window, fetched again in each init.
    TFastMenu* menu = nullptr;

private slots:
    // Each test gets a fresh window, shown, with the fast menu still hidden.
    void init()
    {
        f = std::make_unique<TWindowFixture>();
        f->window->show();
        menu = f->window->fastMenu();
        QVERIFY(menu != nullptr);
        QVERIFY(!menu->isVisible());
    }

    // Dropping the fixture removes the window and its temporary folder before the next init.
    void cleanup() { f.reset(); }

    // The view action toggles the menu and writes FAST_MENU_SETTING to the configuration file at
    // once: 1 when shown, 0 when hidden.
    void editorShowsAndHidesItAndRemembers()
    {
        const std::string config = f->dir.filePath("config/melvane/config.xml").toStdString();
        QAction* editor = f->window->findChild<QAction*>("viewAction");
        editor->trigger();
        QVERIFY(menu->isVisible());
        QVERIFY(editor->isChecked());
        QCOMPARE(readSetting(config, FAST_MENU_SETTING), std::optional<int>(1));
        QVERIFY(menu->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(menu->windowType(), Qt::Tool);
        // Placed on the screen, whatever the window it stands beside.
        QVERIFY(menu->screen()->availableGeometry().contains(menu->geometry()));
        editor->trigger();
        QVERIFY(!menu->isVisible());
        QVERIFY(!editor->isChecked());
        QCOMPARE(readSetting(config, FAST_MENU_SETTING), std::optional<int>(0));
        // Closed from its title bar: not shown at the next start either.
        editor->trigger();
        // Closing the menu directly unchecks the action as well.
        menu->close();
        QVERIFY(!editor->isChecked());
        QCOMPARE(readSetting(config, FAST_MENU_SETTING), std::optional<int>(0));
        QCOMPARE(readConfiguration(config), 0);  // the device stays chosen

        // Shown when the program last ended: shown again once the next window is on screen.
        QVERIFY(writeSetting(config, FAST_MENU_SETTING, 1));
        // A second window on the same folder reads the stored 1. It shows the menu only after
        // show(), so QTRY_VERIFY waits for it, and it starts on motive 0.
        TMainWindow next(testsupport::windowOptions(f->dir.path(), f->dialogs));
        QVERIFY(!next.fastMenu()->isVisible());
        next.show();
        QTRY_VERIFY(next.fastMenu()->isVisible());
        QCOMPARE(next.fastMenu()->currentIndex(), 0);
    }

    void everyControlIsNamedByItsHint()
    {
        QCOMPARE(menu->windowTitle(), QString("Fast Menu"));
        // Its hints show while the main window is the active one.
        QVERIFY(menu->testAttribute(Qt::WA_AlwaysShowToolTips));
        // Controls addressed by id, each with the accessible name it must carry.
        const std::pair<int, const char*> named[] = {
            {TFastMenu::DELETE_NOTES, "Delete all notes"},
            {TFastMenu::CLEAR_SCHEMES, "Delete all from scheme"},
            {TFastMenu::DEFAULT_SCHEMES, "Default scheme"},
            {TFastMenu::SHOW_RHYTHM, "Show the rhythm scheme of current motive"},
            {TFastMenu::SHOW_PITCH, "Show the pitch scheme of current motive"},
            {TFastMenu::SHOW_RHYTHM_CONTRAST, "Show Motive for Contrast"},
            {TFastMenu::STOP, "Stop play"},
            {TFastMenu::PREVIOUS, "Move to the previous motive"},
            {TFastMenu::NEXT, "Move to the next motive"},
            {TFastMenu::SELECT_CHORDS, "Fast menu: Select chords"},
            {TFastMenu::CHORDS_UNDER_NOTES, "Fast menu: Choose a chord for current notes"},
            {0, "Generate the rhythm scheme from short durations"},
            {39, "Mix turns of current pitch scheme, only if the mode - in order"},
        };
        for (const auto& [id, name] : named)
            QCOMPARE(menu->control(id)->accessibleName(), QString(name));
        QCOMPARE(menu->rhythmDrop()->accessibleName(),
                 QString("Drag and drop motive on this figure to define the rhythm scheme"));
        QCOMPARE(menu->pitchContrastDrop()->accessibleName(),
                 QString("Drag and drop motive on this figure to define Motive for Contrast"));
        // Nothing without a name, and a hint wherever there is something to press or drop on.
        for (QWidget* w : menu->findChildren<QWidget*>()) {
            // The class name is printed on failure, to tell which widget lacks a name.
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->metaObject()->className()));
            // Only buttons, translators and contrast drop areas must carry a tooltip; every other
            // widget needs just a name.
            if (qobject_cast<TFlatButton*>(w) || qobject_cast<TEventTranslater*>(w) || qobject_cast<TContrastDropArea*>(w))
                QVERIFY(!w->toolTip().isEmpty());
        }
        // For every command button, the tooltip and the accessible name are the same text.
        for (int id = 0; id < TSchemeGenerator::COMMAND_COUNT; ++id)
            QCOMPARE(menu->commandButton(id)->toolTip(), menu->commandButton(id)->accessibleName());
        // The chord choices have their names in the other language too.
        f->window->setLanguage(TLanguage::RUSSIAN);
        // The menu is read through fastMenu() again after the language switch, and its index is
        // still 0.
        TFastMenu* russian = f->window->fastMenu();
        QCOMPARE(russian->windowTitle(), QString("Быстрое Меню"));
        QCOMPARE(russian->control(TFastMenu::SELECT_CHORDS)->accessibleName(),
                 QString("Быстрое меню: Выбрать аккорды"));
        QCOMPARE(russian->currentIndex(), 0);
    }

    void clearAndDefaultCommandsKeepThePicture()
    {
        // Starting in GENERATE mode lets the end of the test show that showing a scheme switches
        // to EDIT.
        f->window->periodPanel()->setMode(TUMotiveCanvas::GENERATE);
        // Each row: the command pressed, then whether the picture is shown and which scheme it shows.
        const struct {
            int id;
            bool shown;
            bool pitch;
        } steps[] = {{3, false, false}, {27, false, false}, {0, true, false}, {23, true, false}, {7, true, false},
                     {20, true, true},  {3, true, true},    {27, true, true}, {4, true, false}};
        for (const auto& step : steps) {
            click(*menu, step.id);
            QCOMPARE(menu->pictureShown(), step.shown);
            // The scheme kind is checked only while a picture is up.
            if (step.shown)
                QCOMPARE(menu->schemePicture()->showsPitch(), step.pitch);
        }
        // Showing a scheme puts the period view back into the select-notes mode, its buttons too.
        QCOMPARE(menu->currentView()->mode(), static_cast<int>(TUMotiveCanvas::EDIT));
        QCOMPARE(f->window->periodPanel()->mode(), static_cast<int>(TUMotiveCanvas::EDIT));
    }

    void aCommandWithNoResultKeepsThePressedButton()
    {
        // No command has reported a category yet.
        QCOMPARE(menu->pressedCommand(), -1);
        click(*menu, 2);  // a contrast command names the category it generated
        const int pressed = menu->pressedCommand();
        // The reported button lies below FIRST_PITCH_COMMAND and is drawn pressed down.
        QVERIFY(pressed >= 0 && pressed < TSchemeGenerator::FIRST_PITCH_COMMAND);
        QVERIFY(menu->commandButton(pressed)->isDown());
        // Every generator below runs in order and answers -1.
        for (int id : {0, 5, 3, 21})
            click(*menu, id);
        // After command 21 the pitch scheme is in order, yet the earlier button stays the pressed
        // one.
        QVERIFY(f->window->scheme().pitchInOrder());
        QCOMPARE(menu->pressedCommand(), pressed);
        QVERIFY(menu->commandButton(pressed)->isDown());
    }

    void previousAndNextStopAtTheEnds()
    {
        // Index of the final motive set; at least two sets are needed for the stepping to show
        // anything.
        const int last = f->window->motiveSetCount() - 1;
        QVERIFY(last > 0);
        QCOMPARE(menu->currentIndex(), 0);
        click(*menu, TFastMenu::PREVIOUS);
        QCOMPARE(menu->currentIndex(), 0);
        QCOMPARE(menu->currentView(), canvasOf(*f, 0));
        // The loop takes one step past the end. With last = 3, k runs 1 to 4 and the index reads
        // 1, 2, 3, 3.
        for (int k = 1; k <= last + 1; ++k) {
            click(*menu, TFastMenu::NEXT);
            QCOMPARE(menu->currentIndex(), std::min(k, last));
        }
        QCOMPARE(menu->currentView(), canvasOf(*f, last));
        // Stepping also makes that motive the active one in the period view.
        QCOMPARE(f->window->periodPanel()->activeIndex(), last);
        click(*menu, TFastMenu::PREVIOUS);
        QCOMPARE(menu->currentIndex(), last - 1);
        // Moving between motives adds nothing to the undo history.
        QVERIFY(!f->window->undoAction()->isEnabled());
    }

    void aTranslatorChoosesAChordOnTheCurrentMotive()
    {
        // Motive 1 becomes current; it has no chords at this point.
        click(*menu, TFastMenu::NEXT);
        TUMotiveCanvas* canvas = canvasOf(*f, 1);
        QCOMPARE(menu->currentView(), canvas);
        QVERIFY(f->motive(1).chords().empty());
        // The mode is saved so the test can check that releasing restores it.
        const int modeBefore = canvas->mode();
        QWidget* translator = menu->control(TFastMenu::SELECT_CHORDS);
        menu->show();
        // In the screen's corner the variant window cannot open around the pointer: the pointer is taken into
        // its chord half instead.
        const QRect screen = menu->screen()->availableGeometry();
        menu->move(screen.bottomRight() - QPoint(menu->width(), menu->height()));
        // The press puts the canvas in NEW_CHORD mode and opens the variant window.
        QTest::mousePress(translator, Qt::LeftButton, {}, translator->rect().center());
        QCOMPARE(canvas->mode(), static_cast<int>(TUMotiveCanvas::NEW_CHORD));
        TWMelvane& window = f->window->variantWindow();
        QVERIFY(window.isVisible());
        TVariantView* view = window.view();
        QVERIFY(screen.contains(window.geometry()));
        QVERIFY(view->rect().contains(view->mapFromGlobal(QCursor::pos())));
        QVERIFY(view->mapFromGlobal(QCursor::pos()).x() < TVariantView::HALF_WIDTH);
        QVERIFY(!view->chords().candidates().isEmpty());
        // Hovering selects: chord cell 0, then arrangement 1 and back to 0, so the last hovered
        // arrangement is the one kept.
        moveOnto(translator, view, TVariantView::chordCell(0));
        QCOMPARE(view->chords().selected(), 0);
        moveOnto(translator, view, view->arrangementCell(1));
        moveOnto(translator, view, view->arrangementCell(0));
        QCOMPARE(view->chords().selectedArrangement(), 0);
        // Releasing over the translator applies the choice: one chord on motive 1, the window
        // closed and the canvas mode restored.
        QTest::mouseRelease(translator, Qt::LeftButton, {}, translator->rect().center());
        QVERIFY(!window.isVisible());
        QCOMPARE(f->motive(1).chords().size(), std::size_t{1});
        QCOMPARE(canvas->mode(), modeBefore);
        // The chord goes only to the current motive.
        QVERIFY(f->motive(0).chords().empty());
        // One step of the history, and the fast menu stays on the motive through it.
        QVERIFY(f->window->undoAction()->isEnabled());
        f->window->undo();
        QVERIFY(f->motive(1).chords().empty());
        QCOMPARE(menu->currentIndex(), 1);
        QCOMPARE(menu->currentView(), canvasOf(*f, 1));
    }

    void motiveDropsChangeOnlyTheirScheme()
    {
        QVERIFY(f->window->openFile(COMPOSED));
        TScheme& scheme = f->window->scheme();
        const TMotive& source = f->motive(2);
        const std::vector<int> pitch = turns(scheme);
        // The drop is fired by emitting the figure's motiveDropped signal, with no drag.
        emit menu->rhythmDrop()->motiveDropped(source);
        // The expected row comes from the scheme's own conversion of the same motive, so only the
        // drop's effect is compared.
        const dur_vector rhythm = scheme.rhythmOfMotive(source);
        QCOMPARE(durations(scheme), std::vector<int>(rhythm.begin(), rhythm.end()));
        QVERIFY(scheme.rhythmInOrder());
        // A rhythm drop leaves the turns as they were.
        QCOMPARE(turns(scheme), pitch);

        const std::vector<int> rhythmNow = durations(scheme);
        emit menu->pitchDrop()->motiveDropped(f->motive(1));
        const turn_vector expected = scheme.turnsOfMotive(f->motive(1));
        QCOMPARE(turns(scheme), std::vector<int>(expected.begin(), expected.end()));
        QCOMPARE(durations(scheme), rhythmNow);

        // The contrast drop fills only the pitch contrast motive; the rhythm contrast motive stays
        // empty and the durations unchanged.
        emit menu->pitchContrastDrop()->motiveDropped(source);
        QCOMPARE(scheme.pitchContrastMotive().debugText(), source.debugText());
        QVERIFY(scheme.rhythmContrastMotive().notes().empty());
        QCOMPARE(durations(scheme), rhythmNow);
        // None of the three drops becomes an undo step.
        QVERIFY(!f->window->undoAction()->isEnabled());
    }

    void deletingTheNotesIsOneUndoStep()
    {
        QVERIFY(f->window->openFile(COMPOSED));
        // Two NEXT steps make motive 2 current, the one DELETE_NOTES acts on.
        click(*menu, TFastMenu::NEXT);
        click(*menu, TFastMenu::NEXT);
        const std::string before = f->motive(2).debugText();
        QVERIFY(!f->motive(2).notes().empty());
        // The rhythm picture is shown first, so the deletion happens while it holds elements.
        click(*menu, TFastMenu::SHOW_RHYTHM);
        QVERIFY(menu->schemePicture()->elementCount() > 0);
        click(*menu, TFastMenu::DELETE_NOTES);
        QVERIFY(f->motive(2).notes().empty());
        // Other motives keep their notes.
        QCOMPARE(f->motive(1).notes().empty(), false);
        QVERIFY(f->window->undoAction()->text().contains("delete all notes"));
        f->window->undo();
        QCOMPARE(f->motive(2).debugText(), before);
        // Undo leaves the menu on motive 2, and redo deletes again.
        QCOMPARE(menu->currentIndex(), 2);
        f->window->redo();
        QVERIFY(f->motive(2).notes().empty());
    }

    void pictureSelectionMarksTheNotes()
    {
        QVERIFY(f->window->openFile(COMPOSED));
        click(*menu, TFastMenu::SHOW_RHYTHM);
        TFastSchemePanel* picture = menu->schemePicture();
        const dur_vector& row = picture->durations();
        // d > 0 skips row entries that are not notes. Selecting that entry must mark note 0, so
        // the picture index and the note index can differ.
        const auto firstNote = std::find_if(row.begin(), row.end(), [](DURATION d) { return d > 0; });
        QVERIFY(firstNote != row.end());
        picture->select(static_cast<int>(firstNote - row.begin()));
        QCOMPARE(menu->currentView()->selectedNotes(), std::set<int>{0});
        // Clearing the picture's selection clears the marked notes as well.
        picture->clearSelection();
        QVERIFY(menu->currentView()->selectedNotes().empty());
    }
};

// QTEST_MAIN builds a full QApplication, which the main window and its widgets need.
QTEST_MAIN(FastMenuTest)
#include "fastmenu_test.moc"
