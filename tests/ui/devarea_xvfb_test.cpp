// Drags with the toolkit's own drag objects need a display server; CTest runs this under xvfb-run.
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <array>
#include <vector>

#include "devareasupport.h"
#include "scheme/scheme.h"
#include "ui/comps/gatherer.h"
#include "ui/motivepanels/commonset.h"
#include "ui/motivepanels/effectpanels.h"
#include "ui/motivepanels/panelchooser.h"
#include "ui/motivepanels/schemepanel.h"
#include "ui/universalmotivecanvas/periodpanel.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace {

const QString COMPOSED = QString(MELVANE_TEST_DATA) + "/examples/composed-default.ptt";

// Presses on `from`, moves past the drag distance and, once the drag runs, moves over `to` and releases there. All
// events go through the window, as the display server's would.
void dragAndDrop(QWidget* from, QWidget* to, QPoint toPoint = {})
{
    QWindow* window = from->window()->windowHandle();
    QWidget* top = from->window();
    const QPoint start = from->mapTo(top, from->rect().center());
    const QPoint end = to->mapTo(top, toPoint.isNull() ? to->rect().center() : toPoint);
    QTimer::singleShot(150, [window, start, end] {
        for (int i = 1; i <= 4; ++i) {
            QTest::mouseMove(window, start + (end - start) * i / 4);
            QTest::qWait(30);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
    });
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    QTest::mouseMove(window, start + QPoint(QApplication::startDragDistance() + 6, 0));
    QTest::qWait(50);
}

std::vector<std::array<int, 3>> notesOf(const TMotive& motive)
{
    std::vector<std::array<int, 3>> notes;
    for (const TNote& n : motive.notes())
        notes.push_back({n.time(), n.pitch(), n.duration()});
    return notes;
}

TUMotiveSet* motiveSet(TWindowFixture& f, int index)
{
    return f.window->periodPanel()->motiveSets()[static_cast<std::size_t>(index)];
}

}  // namespace

class DevAreaXvfbTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<TWindowFixture>();
        QVERIFY(f->window->openFile(COMPOSED));
        // Room for every panel without scrolling, so each drop lands where the test aims.
        f->window->resize(1260, 1000);
        f->window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f->window.get()));
    }

    void cleanup() { f.reset(); }

    void elementsFromTheRowWithTheSelectedOnes()
    {
        TRythmSet* set = f->area().schemePanel()->rythmSet();
        TGatherer* gatherer = set->gatherer();
        f->window->scheme().setRhythmScheme({}, true);
        // The quarter is selected; the eighth is dragged: both come, longer first as the row has them.
        QTest::mouseClick(set->durationButton(120), Qt::LeftButton);
        TDurationButton* eighth = set->durationButton(60);
        TDragged* tile = nullptr;
        for (auto* t : set->findChildren<TElementDragged*>())
            if (t->element() == eighth)
                tile = t;
        QVERIFY(tile != nullptr);
        dragAndDrop(tile, gatherer);
        QTRY_COMPARE(gatherer->values(), (std::vector<int>{120, 60}));
        QCOMPARE(std::vector<int>(f->window->scheme().durations().begin(), f->window->scheme().durations().end()),
                 (std::vector<int>{120, 60}));
        QVERIFY(!set->durationButton(120)->selected());

        // Then the first element dragged onto the delete strip.
        dragAndDrop(gatherer->tiles()[0], set->deleter());
        QTRY_COMPARE(gatherer->values(), (std::vector<int>{60}));
        QCOMPARE(f->window->scheme().durations().size(), 1u);
    }

    void aRestFromTheRow()
    {
        TRythmSet* set = f->area().schemePanel()->rythmSet();
        TGatherer* gatherer = set->gatherer();
        f->window->scheme().setRhythmScheme({240}, true);
        // The row shows the notes until the rests button is pressed; then the rests stand in their place.
        QVERIFY(set->durationButton(-120)->isHidden());
        QTest::mouseClick(set->restsButton(), Qt::LeftButton);
        QVERIFY(set->showsRests());
        QVERIFY(set->durationButton(-120)->isVisible());
        QVERIFY(set->durationButton(120)->isHidden());
        TDragged* tile = nullptr;
        for (auto* t : set->findChildren<TElementDragged*>())
            if (t->element() == set->durationButton(-120) && t->isVisible())
                tile = t;
        QVERIFY(tile != nullptr);
        // Dropped on the half note: the rest goes before it.
        dragAndDrop(tile, gatherer, gatherer->group().buttons()[0]->geometry().center());
        QTRY_COMPARE(gatherer->values(), (std::vector<int>{-120, 240}));
        QCOMPARE(f->window->scheme().durations().front(), -120);
        QTest::mouseClick(set->restsButton(), Qt::LeftButton);
        QVERIFY(set->durationButton(120)->isVisible());
        QVERIFY(set->durationButton(-120)->isHidden());
    }

    void aMotiveOnATabAndAVariantBackIntoThePeriod()
    {
        TPanelChooser* tab = f->area().tabs()->tabs()[2];
        QCOMPARE(tab->caption(), QString("Sequence Up"));
        TUMotiveSet* source = motiveSet(*f, 1);
        dragAndDrop(source->findChild<TDragged*>(), tab);
        QTRY_VERIFY(tab->isPressed());
        auto* panel = qobject_cast<TEffectMotivePanel*>(tab->panel());
        const TVariantSlots expected = sequenceUpVariants(source->motive());
        QTRY_COMPARE(panel->slot(0)->motive().debugText(), expected[0].debugText());
        QCOMPARE(panel->slot(2)->motive().debugText(), expected[2].debugText());

        // The second variant onto the period's motive 2 (same metre, no anacrusis).
        TUMotiveSet* target = motiveSet(*f, 2);
        const std::string before = target->motive().debugText();
        QVERIFY(!panel->slot(1)->empty());
        dragAndDrop(panel->slot(1)->handle(), target, target->canvas()->geometry().center());
        // The period view keeps the variant's notes and chooses chords after its predecessor.
        QTRY_COMPARE(notesOf(target->motive()), notesOf(expected[1]));
        QVERIFY(f->window->document().canUndo());
        f->window->document().undo();
        QCOMPARE(f->window->period().motivesInOrder()[2]->debugText(), before);
    }

    void aMotiveFromSlotToSlotIsOneStep()
    {
        TUMotiveSet* target = motiveSet(*f, 2);
        const std::string before = target->motive().debugText();
        const std::vector<std::array<int, 3>> dragged = notesOf(f->motive(1));
        dragAndDrop(motiveSet(*f, 1)->findChild<TDragged*>(), target, target->canvas()->geometry().center());
        QTRY_COMPARE(notesOf(f->motive(2)), dragged);
        QVERIFY(f->motive(2).isHarmonyComplete());
        QCOMPARE(f->window->undoAction()->text(), QString("Undo: drop a motive"));
        f->window->undo();
        QCOMPARE(f->motive(2).debugText(), before);
    }

    void aDragFromASlotOutsideThePeriodViewIsRefused()
    {
        // A slot that claims index 1 of the period but shows a motive of its own (as one left over from a period
        // since replaced would): its drop must not copy motive 1.
        TMotive stray(f->window->period().key(), f->window->period().measure());
        TUMotiveSet* outside = new TUMotiveSet(*f->window, stray, 1, 0, f->window.get());
        outside->move(f->window->width() - outside->width() - 10, f->window->height() - outside->height() - 10);
        outside->show();
        outside->raise();
        TUMotiveSet* target = motiveSet(*f, 2);
        const std::string before = target->motive().debugText();
        const bool couldUndo = f->window->document().canUndo();
        dragAndDrop(outside->findChild<TDragged*>(), target, target->canvas()->geometry().center());
        QTest::qWait(200);
        QCOMPARE(f->motive(2).debugText(), before);
        QCOMPARE(f->window->document().canUndo(), couldUndo);
        delete outside;
    }
};

QTEST_MAIN(DevAreaXvfbTest)
#include "devarea_xvfb_test.moc"
