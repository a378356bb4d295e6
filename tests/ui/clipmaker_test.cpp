#include <QtTest>

#include "ui/variantviewcomp/clipmaker.h"

class ClipMakerTest : public QObject {
    Q_OBJECT

    // Two cells side by side: 0..33 and 34..67, 30 high.
    static void twoCells(TClipMaker& clips)
    {
        clips.add({0, 0, 34, 30}, 7);
        clips.add({34, 0, 68, 30}, 8);
    }

private slots:
    void aPointerNearTheEdgeItMovesTowardsCrossesIt()
    {
        TClipMaker clips;
        twoCells(clips);
        QList<int> told;
        clips.addListener([&told](int owner) { told << owner; });
        QCOMPARE(clips.guide({20, 10}), QPoint(20, 10));
        QCOMPARE(clips.currentOwner(), 7);
        // Moving right, within two pixels of the right edge (33): two pixels across into the neighbour.
        QCOMPARE(clips.guide({32, 10}), QPoint(35, 10));
        QCOMPARE(clips.currentOwner(), 8);
        QCOMPARE(told, (QList<int>{7, 8}));
        // Moving right again, away from the edge just crossed: left alone.
        QCOMPARE(clips.guide({36, 10}), QPoint(36, 10));
    }

    void anEdgeWithoutNeighbourPutsThePointerOnePixelBack()
    {
        TClipMaker clips;
        twoCells(clips);
        QCOMPARE(clips.guide({50, 10}), QPoint(50, 10));
        QCOMPARE(clips.guide({67, 10}), QPoint(66, 10));
        QCOMPARE(clips.guide({10, 10}), QPoint(10, 10));
        QCOMPARE(clips.guide({0, 10}), QPoint(1, 10));
        QCOMPARE(clips.currentOwner(), 7);
    }

    void outsideEveryClipThereIsNoOwner()
    {
        TClipMaker clips;
        twoCells(clips);
        QCOMPARE(clips.guide({100, 100}), QPoint(100, 100));
        QCOMPARE(clips.currentOwner(), -1);
        QVERIFY(TRectWithCheck({0, 0, 34, 30}).contains(33, 29));
        QVERIFY(!TRectWithCheck({0, 0, 34, 30}).contains(34, 29));
    }
};

QTEST_MAIN(ClipMakerTest)
#include "clipmaker_test.moc"
