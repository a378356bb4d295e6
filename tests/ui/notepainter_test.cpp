/*
 * Paints measures, headers and motives into raster images and tests TBasePainter, TNotePainter and
 * notation::layoutMeasure in two ways: by the notation symbols that layoutMeasure returns, and by
 * dark pixels at coordinates worked out from the layout. Staff lines lie on rows 30 to 70 and 90
 * to 130, ten pixels apart. Row 80 is the middle line between the staves, drawn only as a ledger
 * line. yOf maps a pitch step to a row, 5 pixels per step, and a measure's first note head stands
 * at x = 19.
 */
#include <QPainter>
#include <QtTest>

#include "ui/resourcefactory.h"
#include "model/glyphs.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "ui/comps/notepainter.h"

namespace {

// A 2/4 measure of two 120-tick quarters, 240 ticks long.
const TMeasure TWO_FOUR(2, 120);

// Gives the note the sign its key assigns to that pitch, so accidentals depend on the key.
TNote note(int time, int pitch, int duration, const TKey& key = TKey())
{
    TNote n(time, pitch, duration);
    n.setSign(key.signOf(pitch));
    return n;
}

QImage drawMeasure(const TNoteList& notes, const TKey& key = TKey(), const TMeasure& measure = TWO_FOUR)
{
    QImage image(measure.drawWidth(), TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
    QPainter p(&image);
    TNotePainter painter(p, image.width());
    // Lays out the notes from time 0 to the end of the measure and draws the result at x = 0.
    painter.drawMeasure(notation::layoutMeasure(notes, 0, measure.length(), key, measure), 0);
    return image;
}

// A pixel counts as ink when its gray value is below 100.
bool dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

// Dark pixels of an area, not counting the rows of the staff lines.
int inkIn(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (y >= 30 && y <= 130 && y % 10 == 0 && y != 80) continue;
        for (int x = area.left(); x <= area.right(); ++x) n += dark(image, x, y) ? 1 : 0;
    }
    return n;
}

// Five pixels per pitch step: pitch 30 is the top line at 30, pitch 26 is row 50, pitch 20 is the
// middle row 80, and pitch 10 is the bottom line at 130.
int yOf(int pitch) { return 180 - 5 * pitch; }

}  // namespace

class NotePainterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    void staffLinesStandAtTheirRows()
    {
        const QImage image = drawMeasure({});
        // Three pixels from the right edge, clear of the first bar line and of any note.
        const int x = image.width() - 3;
        for (int row : {30, 40, 50, 60, 70, 90, 100, 110, 120, 130}) QVERIFY2(dark(image, x, row), qPrintable(QString::number(row)));
        for (int row : {20, 35, 80, 85, 140}) QVERIFY2(!dark(image, x, row), qPrintable(QString::number(row)));
        // The bar line at the measure's start joins the two staves.
        QVERIFY(dark(image, 0, 30) && dark(image, 0, 80) && dark(image, 0, 130));
        QVERIFY(!dark(image, 0, 20) && !dark(image, 0, 140));
    }

    void ledgerLines_data()
    {
        QTest::addColumn<int>("pitch");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QList<int>>("none");
        // Pitch 34 sits at y = 10, so it needs ledger lines at 20 and 10. Pitch 6 sits at y = 150,
        // so it needs lines at 140 and 150.
        QTest::newRow("34: two above") << 34 << QList<int>{20, 10} << QList<int>{0, 80};
        QTest::newRow("32: one above") << 32 << QList<int>{20} << QList<int>{10};
        QTest::newRow("6: two below") << 6 << QList<int>{140, 150} << QList<int>{80};
        QTest::newRow("20: the middle line") << 20 << QList<int>{80} << QList<int>{20, 140};
        QTest::newRow("21: none") << 21 << QList<int>{} << QList<int>{80, 20, 140};
        QTest::newRow("19: none") << 19 << QList<int>{} << QList<int>{80};
    }

    void ledgerLines()
    {
        QFETCH(int, pitch);
        QFETCH(QList<int>, lines);
        QFETCH(QList<int>, none);
        // A whole note: no stem to confuse, and its head at x = 19 leaves the line ends free.
        const QImage image = drawMeasure({note(0, pitch, 480)}, TKey(), TMeasure(4, 120));
        // The line must show at x = 9 and x = 29, on both sides of the head at 19.
        for (int row : lines) QVERIFY2(dark(image, 9, row) && dark(image, 29, row), qPrintable(QString::number(row)));
        for (int row : none) QVERIFY2(!dark(image, 9, row), qPrintable(QString::number(row)));
        QVERIFY(!dark(image, 7, lines.isEmpty() ? 80 : lines.first()));  // lines end 11 pixels left of the note
    }

    // 150 ticks is 120 + 30, so the note is drawn as a quarter tied to a sixteenth, and a 90-tick
    // rest fills the measure to 240. Only the first head carries the sharp.
    void noteOf150TicksIsAQuarterTiedToASixteenth()
    {
        const TKey key(0, true);
        const TNoteViewList symbols =
            notation::layoutMeasure({note(0, 24, 150, key)}, 0, 240, key, TWO_FOUR);
        QCOMPARE(symbols.size(), std::size_t{3});
        QCOMPARE(symbols[0].duration, DURATION{120});
        QCOMPARE(symbols[0].kind, std::uint8_t{NOTE_VIEW_TIED});
        QCOMPARE(symbols[0].links, 1);
        QCOMPARE(symbols[0].accidental, std::uint8_t{ACCIDENTAL_SHARP});  // G sharp in A minor
        QCOMPARE(symbols[1].duration, DURATION{30});
        QCOMPARE(symbols[1].links, 0);
        QCOMPARE(symbols[1].accidental, std::uint8_t{ACCIDENTAL_NONE});
        QVERIFY(symbols[2].isRest());
        QCOMPARE(symbols[2].duration, DURATION{90});

        // Stems up at pitch 24, so the tie arcs below the heads at x = 19 and x = 111.
        const QImage image = drawMeasure({note(0, 24, 150)});
        const int y = yOf(24);
        // The tie midway between the heads must have ink in the band 6 to 18 pixels below the head
        // row and none in the band 18 to 10 pixels above it.
        QVERIFY(inkIn(image, QRect(60, y + 6, 10, 13)) > 0);
        QCOMPARE(inkIn(image, QRect(60, y - 18, 10, 9)), 0);
        QVERIFY(dark(image, 19, y) && dark(image, 111, y));
    }

    void accidentalsOfRaisedNotes_data()
    {
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("accidental");
        // The first number is the key's signature, negative for flats, and every row is a minor
        // key whose raised leading tone needs an accidental.
        QTest::newRow("C minor: B natural") << -3 << 26 << int{ACCIDENTAL_NATURAL};
        QTest::newRow("A minor: G sharp") << 0 << 24 << int{ACCIDENTAL_SHARP};
        QTest::newRow("G sharp minor: F double sharp") << 5 << 23 << int{ACCIDENTAL_DOUBLE_SHARP};
        QTest::newRow("E-flat minor: D natural") << -6 << 21 << int{ACCIDENTAL_NATURAL};
        QTest::newRow("G minor: F sharp") << -2 << 23 << int{ACCIDENTAL_SHARP};
    }

    void accidentalsOfRaisedNotes()
    {
        QFETCH(int, sign);
        QFETCH(int, pitch);
        QFETCH(int, accidental);
        const TKey key(sign, true);
        QVERIFY(key.isRaisedLeadingTone(pitch));
        // The raised note, a plain note, and the raised note again: only the first shows its sign.
        const TNoteList notes = {note(0, pitch, 120, key), note(120, pitch + 1, 60, key), note(180, pitch, 60, key)};
        const TNoteViewList symbols = notation::layoutMeasure(notes, 0, 240, key, TWO_FOUR);
        QCOMPARE(symbols.size(), std::size_t{3});
        QCOMPARE(int{symbols[0].accidental}, accidental);
        QCOMPARE(int{symbols[1].accidental}, int{ACCIDENTAL_NONE});
        QCOMPARE(int{symbols[2].accidental}, int{ACCIDENTAL_NONE});

        // The picture stands left of the head at x = 19 and nowhere else.
        const QImage image = drawMeasure(notes, key);
        const int width = glyph::rect(glyph::accidental(accidental)).width();
        // A 13-pixel-tall box ending just left of x = 15, as wide as the accidental glyph and
        // centred on the head's row.
        const QRect before(15 - width, yOf(pitch) - 6, width, 13);
        QVERIFY(inkIn(image, before) > 6);
        // The distance from time 0 to time 180 moves the same box to the third note, which must
        // show no sign.
        const int later = notation::xOfTime(180) - notation::xOfTime(0);
        QCOMPARE(inkIn(image, before.translated(later, 0)), 0);  // the raised note again, at 180
    }

    void beamsJoinEighthsOfOneBeat()
    {
        // Two eighths in the first beat: the first one starts a beam that links to one more note.
        const TNoteList together = {note(0, 26, 60), note(60, 27, 60)};
        TNoteViewList symbols = notation::layoutMeasure(together, 0, 240, TKey(), TWO_FOUR);
        QCOMPARE(symbols[0].kind, std::uint8_t{NOTE_VIEW_BEAM_START});
        QCOMPARE(symbols[0].links, 1);
        QCOMPARE(symbols[1].kind, std::uint8_t{NOTE_VIEW_SINGLE});

        // Stems down from pitches 26 and 27 (middle line 26): the beam spans x = 15 .. 61 at the stems' end.
        QImage image = drawMeasure(together);
        // The beam lies at the stems' lower end: the head row plus the stem height plus 3. The row
        // just above that is checked at the first stem, the middle and the last stem.
        const int end = yOf(26) + glyph::rect(glyph::stem(0, true)).height() + 3;
        for (int x : {15, 38, 61}) QVERIFY2(dark(image, x, end - 1), qPrintable(QString::number(x)));
        QVERIFY(!dark(image, 38, end + 3));

        // The second eighth on the next beat: two flagged notes, no beam.
        const TNoteList apart = {note(60, 26, 60), note(120, 27, 60)};
        symbols = notation::layoutMeasure(apart, 0, 240, TKey(), TWO_FOUR);
        QCOMPARE(symbols.size(), std::size_t{4});
        QCOMPARE(symbols[1].kind, std::uint8_t{NOTE_VIEW_SINGLE});
        QCOMPARE(symbols[2].kind, std::uint8_t{NOTE_VIEW_SINGLE});
        image = drawMeasure(apart);
        QCOMPARE(inkIn(image, QRect(70, 82, 20, 8)), 0);
    }

    void groupsBreakAtStaffAndGaps()
    {
        // Treble to bass within a beat, and a gap before the third note: three single notes.
        const TNoteList notes = {note(0, 22, 30), note(30, 15, 30), note(90, 15, 30)};
        const TNoteViewList symbols = notation::layoutMeasure(notes, 0, 240, TKey(), TWO_FOUR);
        QCOMPARE(symbols[0].kind, std::uint8_t{NOTE_VIEW_SINGLE});
        QCOMPARE(symbols[1].kind, std::uint8_t{NOTE_VIEW_SINGLE});
        QVERIFY(symbols[2].isRest());
        QCOMPARE(symbols[3].kind, std::uint8_t{NOTE_VIEW_SINGLE});
    }

    void gapsBecomeRests()
    {
        // After a 30-tick note, the 210 ticks left split into a rest of 180 followed by one of 30.
        const TNoteViewList symbols =
            notation::layoutMeasure({note(0, 26, 30)}, 0, 240, TKey(), TWO_FOUR);
        QCOMPARE(symbols.size(), std::size_t{3});
        QCOMPARE(symbols[1].duration, DURATION{180});
        QCOMPARE(symbols[2].duration, DURATION{30});
        QVERIFY(symbols[1].isRest() && symbols[2].isRest());

        // An empty anacrusis of an eighth: the lead's rest and the anacrusis's own rest stay apart.
        const TNoteViewList lead = notation::layoutMeasure({}, 0, 240, TKey(), TWO_FOUR, 180);
        QCOMPARE(lead.size(), std::size_t{2});
        QCOMPARE(lead[0].duration, DURATION{180});
        QCOMPARE(lead[1].duration, DURATION{60});
    }

    void marksOfTheViewColourTheHeads()
    {
        TMotive motive(TKey(), TWO_FOUR, 0);
        // Three notes on the same pitch: the highlighted note 0, the selected note 1 and an
        // unmarked note 2.
        motive.setNotes({note(0, 23, 60), note(60, 23, 60), note(120, 23, 120)});
        TNoteMarks marks;
        marks.highlighted = {0};
        marks.selected = {1};
        QImage view(TNotePainter::motiveWidth(motive), TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
        QImage backBuffer;
        {
            QPainter p(&view);
            TNotePainter::paintMotive(p, motive, backBuffer, marks);
        }
        const QColor highlighted = view.pixelColor(notation::xOfTime(0), yOf(23));
        const QColor selected = view.pixelColor(notation::xOfTime(60), yOf(23));
        const QColor normal = view.pixelColor(notation::xOfTime(120), yOf(23));
        // Highlighting is red-dominant and selection blue-dominant, while the plain head is dark
        // and gray, with red equal to blue.
        QVERIFY(highlighted.red() > highlighted.blue() + 100);
        QVERIFY(selected.blue() > selected.red() + 100);
        QVERIFY(dark(view, notation::xOfTime(120), yOf(23)) && normal.red() == normal.blue());
    }

    void motiveWithAnacrusisIsTwoMeasures()
    {
        // A 2/4 motive with a 60-tick anacrusis, whose notes start at 180. The drawing leaves out
        // the lead, meaning everything up to 18 pixels before time 180, so the bar line stands at
        // 1 + drawWidth - lead.
        TMotive motive(TKey(-2, true), TWO_FOUR, 60);
        motive.setNotes({note(180, 24, 60), note(240, 26, 120), note(360, 27, 60)});
        const int lead = notation::xOfTime(180) - 18;
        const int barLine = 1 + TWO_FOUR.drawWidth() - lead;
        QCOMPARE(TNotePainter::motiveWidth(motive), barLine + notation::xOfTime(180) + 18);

        QImage view(TNotePainter::motiveWidth(motive), TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
        view.fill(Qt::white);
        QImage backBuffer;
        {
            QPainter p(&view);
            TNotePainter::paintMotive(p, motive, backBuffer);
        }
        QVERIFY(dark(view, barLine, 35) && dark(view, barLine, 125));
        // The bar line joins both staves, and the pixel 3 to its left is clear.
        QVERIFY(!dark(view, barLine - 3, 35));
        // The anacrusis note's head where a measure's first head stands; the lead rests stay undrawn.
        QVERIFY(dark(view, 1 + 19, yOf(24)));
        QCOMPARE(inkIn(view, QRect(1, 31, 10, 8)), 0);
        // The measure after the bar line starts with its quarter.
        QVERIFY(dark(view, barLine + 19, yOf(26)));

        // An empty motive shows the anacrusis's eighth rest left of the bar line.
        motive.clearNotes();
        view.fill(Qt::white);
        {
            QPainter p(&view);
            TNotePainter::paintMotive(p, motive, backBuffer);
        }
        // Even with no notes, the area left of the bar line holds the anacrusis rest, more than 20
        // dark pixels of it.
        QVERIFY(inkIn(view, QRect(2, 40, barLine - 4, 25)) > 20);

        TMotive whole(TKey(), TWO_FOUR, 0);
        // With no anacrusis the motive is exactly one measure wide.
        QCOMPARE(TNotePainter::motiveWidth(whole), TWO_FOUR.drawWidth());
    }

    void headerPlacesKeyAndTimeSignature()
    {
        QImage image(200, TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
        int width = 0;
        {
            QPainter p(&image);
            TBasePainter painter(p, image.width());
            // Six sharps and 3/4. The returned width covers the time signature as well, so it
            // exceeds headerWidth.
            width = painter.drawHeader(TKey(6, false), TMeasure(3, 120));
        }
        const int clef = glyph::rect(glyph::CLEF).width();
        const int sharp = glyph::rect(glyph::accidental(ACCIDENTAL_SHARP)).width();
        // headerWidth is the clef plus, for each sharp, its width plus 2, plus 11. A key without
        // accidentals gives the clef plus 5.
        QCOMPARE(notation::headerWidth(TKey(6, false)), clef + 6 * (sharp + 2) + 11);
        QCOMPARE(notation::headerWidth(TKey(0, false)), clef + 5);
        QVERIFY(width > notation::headerWidth(TKey(6, false)));
        // The sixth sharp: pitch 29 on the treble staff and 15 on the bass staff.
        const int x = clef - 1 + 8 + 5 * (sharp + 2);
        QVERIFY(inkIn(image, QRect(x, yOf(29) - 4, sharp, 9)) > 10);
        QVERIFY(inkIn(image, QRect(x, yOf(15) - 4, sharp, 9)) > 10);
        // The slot where a seventh sharp would stand, on pitch 26, has no ink.
        QCOMPARE(inkIn(image, QRect(x + sharp + 2, yOf(26) - 4, sharp, 9)), 0);  // no seventh
        // The time signature's digits lie on both staves.
        const int digits = notation::headerWidth(TKey(6, false));
        // The digits follow the key part and lie within rows 31 to 48 of the treble staff and rows
        // 111 to 128 of the bass staff.
        QVERIFY(inkIn(image, QRect(digits, 31, width - digits, 18)) > 10);
        QVERIFY(inkIn(image, QRect(digits, 111, width - digits, 18)) > 10);
    }
};

QTEST_MAIN(NotePainterTest)
#include "notepainter_test.moc"
