/*
 * Drives the main window's motive canvases with synthesised mouse events to check editing:
 * generating, deleting, choosing chords and notes through the variant window, selecting notes,
 * refusing foreign motive drops, and undo and redo down to the saved bytes. TRecordingPort is
 * attached as a playback device and logs note-ons and note-offs into a shared, mutex-guarded TLog;
 * hanging and noteOns read that log to show previews leave no key sounding. generate, moveOnto and
 * chooseChords encode the gestures: a press on a canvas opens the variant window, moves onto its
 * cells go to the canvas after mapping through global coordinates, and the release closes it. Each
 * test gets a fresh temporary folder and a window built from a configuration written there.
 */
#include <QAccessible>
#include <QAction>
#include <QRegularExpression>
#include <QToolButton>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/userdialogs.h"
#include "formats/config.h"
#include "playback/player.h"
#include "scheme/canvasedits.h"
#include "scheme/voicelint.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/buttongrouppanel.h"
#include "ui/universalmotivecanvas/uminterfaces.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"
#include "../support/windowoptions.h"

#include <map>
#include <mutex>

namespace {

// Every note-on and note-off sent, as (channel, key, on).
class TRecordingPort : public TMidiPort {
public:
    struct TEvent {
        int channel;
        int key;
        bool on;
    };
    // The mutex guards events, which send appends to and hanging and noteOns read.
    struct TLog {
        std::mutex mutex;
        std::vector<TEvent> events;
    };
    explicit TRecordingPort(TLog& log) : log_(log) {}
    // Keeps only three-byte messages whose status high nibble is 0x80 (off) or 0x90 (on). A
    // note-on with velocity 0 counts as off, as MIDI defines: bytes 0x91, 60, 0 log channel 1, key
    // 60, off.
    void send(const std::uint8_t* bytes, std::size_t size) noexcept override
    {
        const int kind = size == 3 ? bytes[0] & 0xF0 : 0;
        if (kind != 0x80 && kind != 0x90)
            return;
        std::lock_guard lock(log_.mutex);
        log_.events.push_back({bytes[0] & 0x0F, bytes[1], kind == 0x90 && bytes[2] > 0});
    }

private:
    // Not owned; the log must outlive the port.
    TLog& log_;
};

// Keys still sounding after the log, by channel * 128 + key; and the channels the note-ons used.
std::map<int, int> hanging(TRecordingPort::TLog& log, std::set<int>* channels = nullptr)
{
    std::lock_guard lock(log.mutex);
    std::map<int, int> sounding;
    for (const auto& e : log.events) {
        sounding[e.channel * 128 + e.key] += e.on ? 1 : -1;
        if (e.on && channels != nullptr)
            channels->insert(e.channel);
    }
    std::erase_if(sounding, [](const auto& entry) { return entry.second == 0; });
    return sounding;
}

// Counts note-ons only, whatever their channel.
int noteOns(TRecordingPort::TLog& log)
{
    std::lock_guard lock(log.mutex);
    return static_cast<int>(std::count_if(log.events.begin(), log.events.end(), [](const auto& e) { return e.on; }));
}

// Empty when the file cannot be opened, so a missing file compares unequal to a saved one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The y of a pitch row in a motive view.
int yOfRow(int row)
{
    return canvas::yAtRow(row);
}

}  // namespace

class EditingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    TSilentDialogs dialogs;

    // The configuration is written before construction so the window reads it; the window is not
    // shown.
    std::unique_ptr<TMainWindow> start()
    {
        const TStartupOptions options = testsupport::windowOptions(dir->path(), dialogs);
        writeConfiguration(0, options.configFile.toStdString());
        return std::make_unique<TMainWindow>(options);
    }

    // Slot index in the period panel, in the panel's order.
    static TUMotiveCanvas* canvasOf(TMainWindow& window, int index)
    {
        return window.periodPanel()->motiveSets()[static_cast<std::size_t>(index)]->canvas();
    }

    // Marks at two places of the motive and a release: the motive is generated over them.
    static void generate(TUMotiveCanvas* canvas)
    {
        // The mark runs from the motive's start offset on row 22 to 60 before its end time on row
        // 25.
        canvas->setMode(TUMotiveCanvas::GENERATE);
        const TMotive& motive = canvas->motive();
        const int x0 = canvas::xAtTime(motive, motive.startOffset());
        const int x1 = canvas::xAtTime(motive, motive.endTime() - 60);
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(x0, yOfRow(22)));
        QTest::mouseMove(canvas, QPoint(x1, yOfRow(25)));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(x1, yOfRow(25)));
    }

    // Moves the pressed pointer of a motive view onto a point of the variant view.
    static void moveOnto(TUMotiveCanvas* canvas, TVariantView* view, const TRectWithCheck& cell)
    {
        // The cell's centre (integer halves) in view coordinates, mapped through global
        // coordinates into the canvas, since the canvas holds the pressed button and receives the
        // moves.
        const QPoint centre((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        QTest::mouseMove(canvas, canvas->mapFromGlobal(view->mapToGlobal(centre)));
    }
    static void moveOnto(TUMotiveCanvas* canvas, TVariantView* view, QPoint at)
    {
        // A point is treated as a one-pixel cell, so its centre is the point itself.
        moveOnto(canvas, view, TRectWithCheck{at.x(), at.y(), at.x() + 1, at.y() + 1});
    }

    // In the chord mode: one chord per measure part, the first arrangement of the first candidate each time.
    static void chooseChords(TMainWindow& window, TUMotiveCanvas* canvas)
    {
        // One press is held for the whole loop; each pass fills one chord part and crossing halves
        // moves on to the next.
        canvas->setMode(TUMotiveCanvas::NEW_CHORD);
        TVariantView* view = window.variantWindow().view();
        const TMotive& motive = canvas->motive();
        const QPoint start(canvas::xAtTime(motive, motive.startOffset()), 60);
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        QVERIFY(window.variantWindow().isVisible());
        for (int part = 0; part < motive.chordCount(); ++part) {
            QCOMPARE(view->activeHalf(), TVariantView::CHORD_HALF);
            QVERIFY(!view->chords().candidates().isEmpty());
            // Hovering the first candidate selects it without confirming it; the chord count below
            // still equals the parts done.
            moveOnto(canvas, view, TVariantView::chordCell(0));
            QCOMPARE(view->chords().selected(), 0);
            QVERIFY(!view->chords().shownArrangements().empty());
            // Passing over arrangement 1 before 0 means arrangement 0 is picked by the last hover.
            moveOnto(canvas, view, view->arrangementCell(1));
            moveOnto(canvas, view, view->arrangementCell(0));
            QCOMPARE(view->chords().selectedArrangement(), 0);
            QCOMPARE(static_cast<int>(motive.chords().size()), part);
            // The last chord is confirmed by the release, not by a crossing.
            if (part + 1 == motive.chordCount())
                break;
            // Over to the other half (which confirms the chord) and back: the next measure.
            moveOnto(canvas, view, QPoint(300, 440));
            QCOMPARE(static_cast<int>(motive.chords().size()), part + 1);
            // (120, 440) is in the chord half and (300, 440) in the note half, either side of the
            // split at 239.
            moveOnto(canvas, view, QPoint(120, 440));
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, start);
        QVERIFY(!window.variantWindow().isVisible());
    }

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }
    // A fresh folder per test, so saved files and the configuration never carry over.
    void init() { dir = std::make_unique<QTemporaryDir>(); }

    void generateModeFillsTheMotiveAsOneUndoStep()
    {
        auto window = start();
        // A new window has nothing to undo.
        QVERIFY(!window->undoAction()->isEnabled());
        TUMotiveCanvas* canvas = canvasOf(*window, 1);
        QVERIFY(canvas->motive().notes().empty());
        generate(canvas);
        QVERIFY(!canvas->motive().notes().empty());
        QVERIFY(canvas->motive().isHarmonyComplete());
        QVERIFY(window->undoAction()->isEnabled());
        QVERIFY(window->isWindowModified());
        // The whole generation is one step with this name.
        QCOMPARE(window->undoAction()->text(), QString("Undo: generate the motive"));

        window->undoAction()->trigger();
        QVERIFY(window->period().motivesInOrder()[1]->isEmpty());
        // Undoing back to the opened state clears the modified flag.
        QVERIFY(!window->isWindowModified());
        QVERIFY(window->redoAction()->isEnabled());
        window->redoAction()->trigger();
        QVERIFY(!window->period().motivesInOrder()[1]->notes().empty());
    }

    void aMarkInTheChordStripPlacesNothing()
    {
        auto window = start();
        TUMotiveCanvas* canvas = canvasOf(*window, 0);
        canvas->setMode(TUMotiveCanvas::GENERATE);
        // Five pixels above the canvas bottom is the chord strip; a mark there adds no notes and
        // no undo step.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, canvas->height() - 5));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, canvas->height() - 5));
        QVERIFY(canvas->motive().isEmpty());
        QVERIFY(!window->undoAction()->isEnabled());
    }

    void deleteModeDeletesEveryNoteWhoseStartThePointerPasses()
    {
        auto window = start();
        TUMotiveCanvas* canvas = canvasOf(*window, 0);
        generate(canvas);
        TMotive& motive = canvas->motive();
        QVERIFY(motive.notes().size() >= 2);
        const TNoteList before = motive.notes();
        canvas->setMode(TUMotiveCanvas::DELETE);
        // A press between notes deletes nothing; the drag then passes the first two starts.
        const int first = before[0].time();
        const int second = before[1].time();
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(canvas::xAtTime(motive, first), 60));
        QTest::mouseMove(canvas, QPoint(canvas::xAtTime(motive, second), 60));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(canvas::xAtTime(motive, second), 60));
        // Exactly the first two notes go; the old third note now comes first.
        QCOMPARE(motive.notes().size(), before.size() - 2);
        QVERIFY(motive.notes().front() == before[2]);
        window->undo();
        QVERIFY(window->period().motivesInOrder()[0]->notes() == before);
    }

    void chordsThenNotesChosenWithTheButtonHeld()
    {
        auto window = start();
        TRecordingPort::TLog log;
        // Every preview sent to this device lands in log.
        window->playback().attachDevice(std::make_unique<TRecordingPort>(log), 0);
        TUMotiveCanvas* canvas = canvasOf(*window, 0);
        chooseChords(*window, canvas);
        TMotive& motive = canvas->motive();
        QVERIFY(motive.isHarmonyComplete());
        for (const TChord& chord : motive.chords())
            QVERIFY(chord.hasVoicing());
        // Previews sounded while choosing, and none was left on.
        QVERIFY(noteOns(log) > 0);
        QVERIFY(hanging(log).empty());
        // The variant window's accessible name, and the chord half found among its children by its
        // own name.
        QCOMPARE(window->variantWindow().accessibleName(), QString("VOR"));
        QWidget* chordHalf = nullptr;
        for (QWidget* child : window->variantWindow().findChildren<QWidget*>())
            if (child->accessibleName() == "Chord variants")
                chordHalf = child;
        QVERIFY(chordHalf != nullptr);
        QVERIFY(chordHalf->accessibleDescription().startsWith("Chord "));
        QCOMPARE(window->undoAction()->text(), QString("Undo: choose a variant"));

        // Notes: each time the pointer comes back to the note half, the next note.
        canvas->setMode(TUMotiveCanvas::CHORD_AND_NOTE);
        TVariantView* view = window->variantWindow().view();
        // In this mode a press opens with the note half active.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        QCOMPARE(view->activeHalf(), TVariantView::NOTE_HALF);
        for (int n = 0; n < 2; ++n) {
            QVERIFY(!view->notes().isEmpty());
            // Each hover on the first note cell adds one note.
            moveOnto(canvas, view, TVariantView::noteCell(0));
            QCOMPARE(view->hoveredNote(), 0);
            QCOMPARE(static_cast<int>(motive.notes().size()), n + 1);
            // Leaving the cell silences its note.
            moveOnto(canvas, view, QPoint(300, 440));
            QVERIFY(hanging(log).empty());
            // Into the chord half and back to the note half moves on to the next note.
            moveOnto(canvas, view, QPoint(120, 440));
            moveOnto(canvas, view, QPoint(300, 440));
        }
        // The third note is hovered and taken by the release.
        moveOnto(canvas, view, TVariantView::noteCell(1));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        QCOMPARE(motive.notes().size(), std::size_t(3));
        // Notes follow on without a gap.
        QCOMPARE(motive.notes()[1].time(), motive.notes()[0].endTime());
        std::set<int> channels;
        QVERIFY(hanging(log, &channels).empty());
        // Previews sound on the melody and chord channels, never on the percussion channel.
        QVERIFY(!channels.count(9));
        QVERIFY(channels.count(0));
        // All notes of the press were one undo step; the chords chosen earlier stay.
        window->undo();
        QVERIFY(window->period().motivesInOrder()[0]->notes().empty());
        QVERIFY(window->period().motivesInOrder()[0]->isHarmonyComplete());
    }

    void notesSelectedByADragAreChosenAnewThroughTheVariantWindow()
    {
        auto window = start();
        // Eighths in order: four notes, an anacrusis and three after the bar line.
        window->scheme().setRhythmScheme({60, 60}, true, false);
        TUMotiveCanvas* canvas = canvasOf(*window, 2);
        generate(canvas);
        const TMotive& motive = canvas->motive();
        const TNoteList before = motive.notes();
        QCOMPARE(before.size(), std::size_t(4));
        const QString stepBefore = window->undoAction()->text();

        // A drag from the second note to the third selects both; selecting is no edit.
        canvas->setMode(TUMotiveCanvas::EDIT);
        // Edit mode shows a bitmap cursor.
        QCOMPARE(canvas->cursor().shape(), Qt::BitmapCursor);
        const QPoint second(canvas::xAtTime(motive, before[1].time()), 60);
        const QPoint third(canvas::xAtTime(motive, before[2].time()), 60);
        QTest::mousePress(canvas, Qt::LeftButton, {}, second);
        QTest::mouseMove(canvas, third);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, third);
        // Indices of the notes in the motive, not times.
        QCOMPARE(canvas->selectedNotes(), (std::set<int>{1, 2}));
        QVERIFY(!window->variantWindow().isVisible());
        QCOMPARE(window->undoAction()->text(), stepBefore);
        // Over the selection the pointer shows that a press there chooses notes; off it, that it selects.
        const auto hover = [canvas](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas, &move);
        };
        hover(QPoint(canvas::xAtTime(motive, before[0].time()), 60));
        QVERIFY(canvas->cursor() == window->cursor(modecursor::SELECT));
        hover(third);
        QVERIFY(canvas->cursor() == window->cursor(modecursor::NOTE));

        // A press on the selection chooses new notes from its start: the first candidate takes the place of the
        // notes it covers, and the selection follows what now stands there.
        TVariantView* view = window->variantWindow().view();
        QTest::mousePress(canvas, Qt::LeftButton, {}, third);
        QVERIFY(window->variantWindow().isVisible());
        QCOMPARE(view->activeHalf(), TVariantView::NOTE_HALF);
        // The choice starts at the selection's start, the second note, though the press was on the
        // third.
        QCOMPARE(view->noteTime(), before[1].time());
        moveOnto(canvas, view, TVariantView::noteCell(0));
        // Read while the window is open; the release closes it.
        const TNote chosen = view->notes().notes()[0];
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, third);
        QVERIFY(!window->variantWindow().isVisible());
        // The eighth taken moved the rhythm scheme on to its second eighth.
        QCOMPARE(window->scheme().rhythmCursor(), 1);

        QVERIFY(motive.notes()[0] == before[0]);
        QCOMPARE(motive.notes()[1].time(), before[1].time());
        QCOMPARE(motive.notes()[1].pitch(), chosen.pitch());
        QCOMPARE(motive.notes()[1].duration(), chosen.duration());
        QVERIFY(canvas->selectedNotes().count(1) == 1);
        // What follows the selection is left alone.
        const int spanEnd = before[2].endTime();
        QVERIFY(chosen.endTime() <= spanEnd);
        QVERIFY(motive.notes().back() == before.back());
        QCOMPARE(window->undoAction()->text(), QString("Undo: choose a variant"));
        window->undo();
        QVERIFY(window->period().motivesInOrder()[2]->notes() == before);

        // A press on another motive leaves one selection, in the motive being worked on.
        canvas = canvasOf(*window, 2);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, second);
        QCOMPARE(canvas->selectedNotes(), (std::set<int>{1}));
        // A click on another motive clears the selection here.
        QTest::mouseClick(canvasOf(*window, 3), Qt::LeftButton, {}, QPoint(30, 60));
        QVERIFY(canvas->selectedNotes().empty());
    }

    void theNoteModeHasAButtonOfItsOwn()
    {
        auto window = start();
        // The sixth button of the mode panel; its tooltip doubles as its accessible name.
        QToolButton* button = window->buttonGroupPanel()->button(5);
        QCOMPARE(button->toolTip(), QString("Choose notes one after another"));
        QCOMPARE(button->accessibleName(), button->toolTip());
        QVERIFY(!button->icon().isNull());
        button->click();
        TUMotiveCanvas* canvas = canvasOf(*window, 0);
        QCOMPARE(canvas->mode(), int(TUMotiveCanvas::NOTE));
        QCOMPARE(canvas->cursor().shape(), Qt::BitmapCursor);
        // A press offers notes only; held still, the pointer stays in that half while the repeat timer runs.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        TVariantView* view = window->variantWindow().view();
        // Three repeat periods with the pointer still, long enough for the timer to fire several
        // times.
        QTest::qWait(3 * TVariantView::REPEAT_MS);
        QCOMPARE(view->activeHalf(), TVariantView::NOTE_HALF);
        // In note mode no chord candidates are built.
        QVERIFY(view->chords().candidates().isEmpty());
        QVERIFY(!view->notes().isEmpty());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 60));
    }

    void everyCellOfTheVariantViewIsAnAccessibleObject()
    {
        auto window = start();
        TUMotiveCanvas* canvas = canvasOf(*window, 0);
        canvas->setMode(TUMotiveCanvas::CHORD_AND_NOTE);
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        TVariantView* view = window->variantWindow().view();
        // Accessible interface of the view; named collects its Cell children whose name starts
        // with the prefix.
        QAccessibleInterface* self = QAccessible::queryAccessibleInterface(view);
        QVERIFY(self != nullptr);
        const auto named = [&](const QString& start) {
            QList<QAccessibleInterface*> found;
            for (int i = 0; i < self->childCount(); ++i)
                if (QAccessibleInterface* child = self->child(i); child != nullptr && child->role() == QAccessible::Cell &&
                                                                  child->text(QAccessible::Name).startsWith(start))
                    found << child;
            return found;
        };
        // One chord cell per candidate and one note cell per offered note.
        QCOMPARE(named("Chord ").size(), static_cast<int>(view->chords().candidates().chords().size()));
        const QList<QAccessibleInterface*> notes = named("Note ");
        QCOMPARE(notes.size(), static_cast<int>(view->notes().notes().size()));
        // Each note cell is where the view draws it, and says its pitch and length: "Note G4, Eighth".
        const TRectWithCheck first = TVariantView::noteCell(0);
        QCOMPARE(notes[0]->rect().topLeft(), view->mapToGlobal(QPoint(first.left, first.top)));
        QVERIFY(QRegularExpression("^Note [A-G][#b]*[0-9], \\S").match(notes[0]->text(QAccessible::Name)).hasMatch());
        // The note cells come last among the view's children.
        QCOMPARE(self->indexOfChild(notes[0]), self->childCount() - static_cast<int>(view->notes().notes().size()));
        QCOMPARE(notes[0]->parent(), self);

        // The chord under the pointer shows its arrangements, each a cell too; the one hovered is the current one.
        moveOnto(canvas, view, QPoint(120, 440));
        moveOnto(canvas, view, TVariantView::chordCell(0));
        moveOnto(canvas, view, view->arrangementCell(0));
        const QString chord = named("Chord ")[0]->text(QAccessible::Name);
        // Arrangement cells are named after their chord, then ": ".
        const QList<QAccessibleInterface*> arrangements = named(chord + ": ");
        QCOMPARE(arrangements.size(), static_cast<int>(view->chords().shownArrangements().size()));
        QVERIFY(arrangements[0]->state().selected);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        // A closed view has no cells.
        QCOMPARE(named("Note ").size(), 0);
        // The interface taken before closing is no longer valid.
        QVERIFY(!notes[0]->isValid());
    }

    void chordsChosenOverAWholePeriodKeepTheVoiceLeadingRules()
    {
        auto window = start();
        // Chords chosen in every slot of the period.
        const int count = static_cast<int>(window->periodPanel()->motiveSets().size());
        for (int index = 0; index < count; ++index)
            chooseChords(*window, canvasOf(*window, index));
        for (const TMotive* motive : window->period().motivesInOrder())
            QVERIFY(motive->isHarmonyComplete());
        QStringList faults;
        // Faults turned into text lines, so a failure prints each one.
        for (const TLintFault& fault : lintPeriod(window->period()))
            faults << QString::fromStdString(faultLine(fault));
        QCOMPARE(faults, QStringList());
    }

    void aPressThatChoosesNothingChangesNothing()
    {
        auto window = start();
        TUMotiveCanvas* canvas = canvasOf(*window, 3);
        canvas->setMode(TUMotiveCanvas::CHORD_AND_NOTE);
        // A press and release in place choose nothing: the motive stays empty and no undo step is
        // made.
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        QVERIFY(window->variantWindow().isVisible());
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        QVERIFY(canvas->motive().isEmpty());
        QVERIFY(!window->undoAction()->isEnabled());
    }

    void undoUnderAHeldButtonClosesTheWindowUnadopted()
    {
        auto window = start();
        generate(canvasOf(*window, 0));
        TUMotiveCanvas* canvas = canvasOf(*window, 1);
        canvas->setMode(TUMotiveCanvas::CHORD_AND_NOTE);
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(30, 60));
        TVariantView* view = window->variantWindow().view();
        // The note cell hovered gives a note not yet adopted when the undo comes.
        moveOnto(canvas, view, TVariantView::noteCell(0));
        // The views are rebuilt while the button is still down.
        window->undoAction()->trigger();
        // The undo closes the window and takes back the generation in motive 0; the hovered note
        // is not kept in motive 1.
        QVERIFY(!window->variantWindow().isVisible());
        QVERIFY(!view->isOpen());
        QVERIFY(window->period().motivesInOrder()[0]->isEmpty());
        QVERIFY(window->period().motivesInOrder()[1]->isEmpty());
    }

    void theHalvesSplitAtTwoHundredAndThirtyNine()
    {
        // 239 belongs to whichever half is current (second argument); 238 is always half 0 and 240
        // always half 1.
        QCOMPARE(TVariantView::halfAt(238, 1), 0);
        QCOMPARE(TVariantView::halfAt(239, 0), 0);
        QCOMPARE(TVariantView::halfAt(239, 1), 1);
        QCOMPARE(TVariantView::halfAt(240, 0), 1);
        // Eight candidates stand in two rows.
        QCOMPARE(TVariantView::chordCell(7).top, TVariantView::chordCell(0).top + TVariantView::CELL_HEIGHT);
        // The eighth candidate starts the second row at the left edge.
        QCOMPARE(TVariantView::chordCell(7).left, 0);
    }

    void aMotiveDropThatNoSlotOfThisViewStartedIsRefused()
    {
        // Our type with an index is only a claim: another program, or a drag over a period since replaced, could name
        // any motive. (The drag from slot to slot itself runs under a display server, in devarea_xvfb_test.)
        auto window = start();
        generate(canvasOf(*window, 1));
        const std::string before = window->period().motivesInOrder()[2]->debugText();
        TUMotiveSet* slot = window->periodPanel()->motiveSets()[2];
        // Claims naming another slot, this slot, out-of-range and negative indices and a
        // non-number; each must be refused on enter and on drop.
        for (const QByteArray claim : {"1", "0", "2", "99", "-1", "x"}) {
            QMimeData data;
            data.setData(TDragged::MOTIVE_MIME, claim);
            QDragEnterEvent enter(QPoint(40, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            // Cleared first, so only the slot's own handling could accept.
            enter.setAccepted(false);
            QApplication::sendEvent(slot, &enter);
            QVERIFY2(!enter.isAccepted(), claim.constData());
            QDropEvent drop(QPointF(40, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            drop.setAccepted(false);
            QApplication::sendEvent(slot, &drop);
            QVERIFY2(!drop.isAccepted(), claim.constData());
        }
        // Motive 2 and the undo stack are as before the drops.
        QCOMPARE(window->period().motivesInOrder()[2]->debugText(), before);
        QCOMPARE(window->undoAction()->text(), QString("Undo: generate the motive"));
    }

    void undoAndRedoRestoreTheSavedDocumentByteForByte()
    {
        auto window = start();
        generate(canvasOf(*window, 0));
        // Saved after one generation, then again after a second, so the two files differ.
        const QString saved = dir->filePath("a.ptt");
        window->document().saveAs(saved.toStdString());
        generate(canvasOf(*window, 2));
        const QString edited = dir->filePath("b.ptt");
        window->document().saveAs(edited.toStdString());
        QVERIFY(fileBytes(saved) != fileBytes(edited));

        window->undo();
        const QString undone = dir->filePath("c.ptt");
        window->document().saveAs(undone.toStdString());
        // Undo and redo each reproduce the earlier file byte for byte.
        QCOMPARE(fileBytes(undone), fileBytes(saved));
        window->redo();
        const QString redone = dir->filePath("d.ptt");
        window->document().saveAs(redone.toStdString());
        QCOMPARE(fileBytes(redone), fileBytes(edited));
    }
};

QTEST_MAIN(EditingTest)
#include "editing_test.moc"
