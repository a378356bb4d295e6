// What `melvane-cli candidates` prints is what the variant window holds after the same press in the period view.
#include <QProcess>
#include <QtTest>

#include "../ui/devareasupport.h"
#include "scheme/canvasedits.h"
#include "ui/resourcefactory.h"
#include "ui/universalmotivecanvas/umotivecanvas.h"
#include "ui/universalmotivecanvas/umotiveset.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"

namespace {

// Joins the first four voices with commas, the way the command prints a voicing: voices 48, 55,
// 64, 72 give "48,55,64,72".
QString voicingText(const TVoicing& v)
{
    return QString("%1,%2,%3,%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

// The candidate lines as the command prints them, from what the view shows.
QStringList shownLines(const TChordCandidates& candidates)
{
    QStringList lines;
    // One line per candidate chord: its name, then one voicing per arrangement the view shows for
    // that chord, each after a space.
    for (int i = 0; i < static_cast<int>(candidates.chords().size()); ++i) {
        QString line = QString::fromStdString(candidates.chords()[static_cast<std::size_t>(i)].name());
        for (const TShownArrangement& shown : candidates.arrangements(i))
            line += " " + voicingText(shown.voicing);
        lines << line;
    }
    return lines;
}

// The same path goes to the window and to the command, so both read one file.
QString example(const char* name)
{
    return QString(MELVANE_TEST_DATA) + "/examples/" + name;
}

}  // namespace

class CandidatesViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TResourceFactory::setResourceFolder(MELVANE_RESOURCES); }

    void theCommandPrintsWhatThePressShows_data()
    {
        QTest::addColumn<QString>("document");
        // Index of the motive slot to press in the period panel.
        QTest::addColumn<int>("motive");
        QTest::newRow("composed, first motive (anacrusis)") << "composed-default.ptt" << 0;
        QTest::newRow("composed, inside a sentence") << "composed-default.ptt" << 1;
        QTest::newRow("composed, a new sentence") << "composed-default.ptt" << 4;
        QTest::newRow("empty period") << "default.ptt" << 2;
    }

    void theCommandPrintsWhatThePressShows()
    {
        QFETCH(QString, document);
        QFETCH(int, motive);
        TWindowFixture fixture;
        TMainWindow& window = *fixture.window;
        QVERIFY(window.openFile(example(qPrintable(document))));

        TUMotiveCanvas* canvas = window.periodPanel()->motiveSets()[static_cast<std::size_t>(motive)]->canvas();
        // In new-chord mode a press at the motive's start offset opens the variant window with
        // candidates for that time.
        canvas->setMode(TUMotiveCanvas::NEW_CHORD);
        const TMotive& shown = canvas->motive();
        const QPoint start(canvas::xAtTime(shown, shown.startOffset()), 60);
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        const TChordCandidates& candidates = window.variantWindow().view()->chords().candidates();
        const QStringList viewLines = shownLines(candidates);
        // The lines, the previous chord and the time are read before the release, while the window
        // still holds them.
        const TChord* previous = candidates.previous();
        const QString after = previous == nullptr ? "none"
                                                  : QString::fromStdString(previous->name()) + " " +
                                                        voicingText(previous->voicing());
        const int time = candidates.time();
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, start);
        QVERIFY(!viewLines.isEmpty());

        QProcess cli;
        // The command is asked for the same document, motive and time the press used.
        cli.start(MELVANE_CLI, {"candidates", example(qPrintable(document)), "--motive", QString::number(motive), "--at",
                                QString::number(time)});
        // Up to 30 s for the command; it must exit with 0.
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QStringList printed = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!printed.isEmpty());
        // The first line is a header; only its end, " after " and the previous chord or "none", is
        // checked, and the other lines must equal the view's.
        const QString first = printed.takeFirst();
        QVERIFY2(first.endsWith(" after " + after), qPrintable(first));
        QCOMPARE(printed, viewLines);
    }
};

QTEST_MAIN(CandidatesViewTest)
#include "candidatesview_test.moc"
