#include "diapason.h"

#include <algorithm>
#include <array>

const std::vector<int>& figureOfTurn(TURN_ROUND turn)
{
    // By turn code: lone note, repeat, next, second and third chord tone, neighbour, passing, changing note, leap to
    // a non-chord tone, step then leap.
    static const std::array<std::vector<int>, TURN_COUNT> FIGURES = {{
        {0},
        {0, 0},
        {0, 2},
        {0, 4},
        {0, 7},
        {0, 1, 0},
        {0, 1, 2},
        {0, 1, -1, 0},
        {0, 3, 2},
        {0, 1, 4},
    }};
    return FIGURES[turn < TURN_COUNT ? turn : TURN_LONE_NOTE];
}

TTurnContour contourOfTurns(const turn_dir_vector& turns)
{
    TTurnContour contour;
    int start = 0;
    for (const TTurnRoundWithDir& t : turns) {
        std::vector<int> notes;
        for (int step : figureOfTurn(t.turn)) {
            const int note = start + (t.up ? step : -step);
            notes.push_back(note);
            contour.diapason.low = std::min(contour.diapason.low, note);
            contour.diapason.high = std::max(contour.diapason.high, note);
        }
        start = notes.back();
        contour.figures.push_back(std::move(notes));
    }
    return contour;
}

std::set<int> notesOfRhythmElement(const dur_vector& row, int element)
{
    if (element < 0 || element >= static_cast<int>(row.size()) || row[static_cast<std::size_t>(element)] <= 0)
        return {};
    // Every note gives one duration of the row; rests fill the gaps between them.
    int note = 0;
    for (int i = 0; i < element; ++i)
        if (row[static_cast<std::size_t>(i)] > 0)
            ++note;
    return {note};
}

std::set<int> notesOfTurn(const turn_dir_vector& turns, int element, int noteCount)
{
    std::set<int> notes;
    int start = 0;
    for (int j = 0; j < static_cast<int>(turns.size()) && j <= element; ++j) {
        const int span = std::max(2, static_cast<int>(turns[static_cast<std::size_t>(j)].noteCount));
        if (j == element)
            for (int n = start; n < start + span && n < noteCount; ++n)
                notes.insert(n);
        start += span - 1;
    }
    return notes;
}
