#include "scheme/diapason.h"

#include <gtest/gtest.h>

namespace {

TTurnRoundWithDir turn(TURN_ROUND t, bool up, int noteCount = 0)
{
    return {t, up, noteCount, true};
}

}  // namespace

TEST(DiapasonTest, FiguresFollowOneAnotherAndSpanTheirRange)
{
    struct TCase {
        turn_dir_vector turns;
        std::vector<std::vector<int>> figures;
        TDiapasonPair diapason;
    };
    const TCase cases[] = {
        {{}, {}, {0, 0}},
        {{turn(TURN_REPEAT, true)}, {{0, 0}}, {0, 0}},
        // Up a third, then down a passing run, then a neighbour below the end.
        {{turn(TURN_NEXT_CHORD_TONE, true), turn(TURN_PASSING, false), turn(TURN_NEIGHBOUR, false)},
         {{0, 2}, {2, 1, 0}, {0, -1, 0}},
         {-1, 2}},
        // The changing note goes both ways round its start; a leap to a non-chord tone passes its end.
        {{turn(TURN_CHANGING, true), turn(TURN_LEAP_TO_NONCHORD, false)}, {{0, 1, -1, 0}, {0, -3, -2}}, {-3, 1}},
        {{turn(TURN_THIRD_CHORD_TONE, true), turn(TURN_STEP_THEN_LEAP, true)}, {{0, 7}, {7, 8, 11}}, {0, 11}},
    };
    for (const TCase& c : cases) {
        const TTurnContour contour = contourOfTurns(c.turns);
        EXPECT_EQ(contour.figures, c.figures);
        EXPECT_EQ(contour.diapason, c.diapason);
    }
}

TEST(DiapasonTest, ElementsStandForTheirNotes)
{
    // A rest stands for no note; the notes around it keep their order.
    const dur_vector row = {60, -60, 120, 60};
    EXPECT_EQ(notesOfRhythmElement(row, 0), std::set<int>{0});
    EXPECT_TRUE(notesOfRhythmElement(row, 1).empty());
    EXPECT_EQ(notesOfRhythmElement(row, 3), std::set<int>{2});
    EXPECT_TRUE(notesOfRhythmElement(row, 4).empty());
    // A passing group of three, then an interval: they share the group's last note.
    const turn_dir_vector turns = {turn(TURN_PASSING, true, 3), turn(TURN_NEXT_CHORD_TONE, false)};
    EXPECT_EQ(notesOfTurn(turns, 0, 4), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(notesOfTurn(turns, 1, 4), (std::set<int>{2, 3}));
    EXPECT_EQ(notesOfTurn(turns, 1, 3), std::set<int>{2});
    EXPECT_TRUE(notesOfTurn(turns, 2, 4).empty());
}
