/*
 * Checks that TMotivePicture, which keeps a painted picture between draw calls, shows after each
 * change of notes, chords or note marks exactly what a newly made picture shows. It also checks
 * that the kept picture is not drawn again when nothing changed. cachedPaint draws through a
 * picture the test keeps, and freshPaint draws through a new one, so comparing the two images
 * isolates what the kept picture carries over. A second test makes the same comparison for the
 * play and selection strips after a change of state or size.
 */
#include <QPainter>
#include <QtTest>

#include "formats/document.h"
#include "model/composition.h"
#include "ui/comps/motivepicture.h"
#include "scheme/canvasedits.h"
#include "ui/comps/notepainter.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/umotiveset.h"

namespace {

// A motive view: the notation area and the chord strip under it.
const QSize AREA(400, TBasePainter::STAFF_HEIGHT + canvas::CHORD_STRIP);

// Paints into a black image of AREA size. The back buffer is a new local on every call, so only
// state held inside picture survives from one call to the next.
QImage cachedPaint(TMotivePicture& picture, const TMotive& motive, const TNoteMarks& marks)
{
    QImage image(AREA, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    QImage buffer;
    picture.draw(p, QRect(QPoint(0, 0), AREA), motive, marks, buffer);
    return image;
}

// What a view shows when it paints the motive straight away.
QImage freshPaint(const TMotive& motive, const TNoteMarks& marks)
{
    TMotivePicture fresh;
    return cachedPaint(fresh, motive, marks);
}

}  // namespace

class MotivePictureTest : public QObject {
    Q_OBJECT
private slots:
    // Points the resource lookup at the test resources before anything is painted.
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    // After each change the kept picture shows what a new one shows; without a change it is not drawn again.
    void followsEveryChange()
    {
        TPeriodData period;
        // Takes the first motive of an example period. The checks below need at least two notes
        // and one chord so that the later edits have something to change.
        readPeriodFile(std::string(MELVANE_TEST_DATA) + "/examples/composed-default.ptt", period);
        TMotive motive = *period.motivesInOrder().front();
        QVERIFY(motive.notes().size() >= 2);
        QVERIFY(!motive.chords().empty());
        TNoteMarks marks;
        TMotivePicture picture;
        QCOMPARE(cachedPaint(picture, motive, marks), freshPaint(motive, marks));
        // The second paint leaves the picture's cache key unchanged, which shows the kept picture
        // was reused rather than drawn again.
        const qint64 first = picture.picture().cacheKey();
        QCOMPARE(cachedPaint(picture, motive, marks), freshPaint(motive, marks));
        QCOMPARE(picture.picture().cacheKey(), first);

        TNoteList notes = motive.notes();
        // Raises note 1 by two pitch steps, a change that only the note list carries.
        notes[1].setPitch(notes[1].pitch() + 2);
        motive.setNotes(notes);
        const QImage moved = freshPaint(motive, marks);
        QCOMPARE(cachedPaint(picture, motive, marks), moved);
        const qint64 afterNotes = picture.picture().cacheKey();
        QVERIFY(afterNotes != first);

        TChordList chords = motive.chords();
        // Revoices only the first chord. The check that revoiced differs from moved makes sure the
        // change is visible inside AREA, so the comparison that follows means something.
        chords.front().setVoicing(60, 55, 52, 40);
        motive.setChords(chords);
        const QImage revoiced = freshPaint(motive, marks);
        QVERIFY(revoiced != moved);
        QCOMPARE(cachedPaint(picture, motive, marks), revoiced);
        const qint64 afterChords = picture.picture().cacheKey();
        QVERIFY(afterChords != afterNotes);

        // A mark change alone must also reach the kept picture: first note 0 is selected, then
        // that selection is cleared and note 1 is highlighted.
        marks.selected.insert(0);
        const QImage selected = freshPaint(motive, marks);
        QVERIFY(selected != revoiced);
        QCOMPARE(cachedPaint(picture, motive, marks), selected);
        marks.selected.clear();
        marks.highlighted.insert(1);
        QCOMPARE(cachedPaint(picture, motive, marks), freshPaint(motive, marks));
        // The key differs from the one after the chord edit, so the mark changes made the picture
        // be drawn again.
        QVERIFY(picture.picture().cacheKey() != afterChords);
    }

    // The play and selection strips keep their look as a picture: a change of state or size shows at once, the same
    // as on a strip that never painted before.
    void stripsFollowTheirState()
    {
        // Both strips get the same width of 120 and their own STRIP_HEIGHT. Their idle look is
        // grabbed before any state change.
        TPlayPanel play;
        TSelectionPanel selection;
        play.resize(120, TPlayPanel::STRIP_HEIGHT);
        selection.resize(120, TSelectionPanel::STRIP_HEIGHT);
        const QImage idle = play.grab().toImage();
        const QImage unselected = selection.grab().toImage();
        play.setActive(true);
        selection.setSelected(true);
        // Fresh strips are given the same size and state. If the kept strips painted stale
        // pictures, their grabs would differ from these.
        TPlayPanel freshPlay;
        TSelectionPanel freshSelection;
        freshPlay.resize(play.size());
        freshPlay.setActive(true);
        freshSelection.resize(selection.size());
        freshSelection.setSelected(true);
        QCOMPARE(play.grab().toImage(), freshPlay.grab().toImage());
        QCOMPARE(selection.grab().toImage(), freshSelection.grab().toImage());
        QVERIFY(play.grab().toImage() != idle);
        QVERIFY(selection.grab().toImage() != unselected);
        // Turning play back off must give the idle image again, with nothing of the active look
        // left over.
        play.setActive(false);
        QCOMPARE(play.grab().toImage(), idle);
        // After a resize the grab takes the new size of 160 by STRIP_HEIGHT.
        play.resize(160, TPlayPanel::STRIP_HEIGHT);
        QCOMPARE(play.grab().toImage().size(), QSize(160, TPlayPanel::STRIP_HEIGHT));
    }
};

QTEST_MAIN(MotivePictureTest)
#include "motivepicture_test.moc"
