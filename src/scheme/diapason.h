#pragma once
#include <set>
#include <vector>

#include "schemetypes.h"

// The lowest and the highest step of a pitch range, in pitch positions.
struct TDiapasonPair {
    int low = 0;
    int high = 0;

    [[nodiscard]] int span() const { return high - low; }
    friend bool operator==(const TDiapasonPair&, const TDiapasonPair&) = default;
};

// The notes of a turn's figure as steps from the chord tone it starts on, upwards, over a triad in root position
// (the start itself first). A picture of the figure, not the notes a generation writes: those depend on the chord.
[[nodiscard]] const std::vector<int>& figureOfTurn(TURN_ROUND turn);

// A row of turns with their directions laid end to end: each figure starts where the previous one ended.
struct TTurnContour {
    // Per turn, its notes in steps from the start of the row.
    std::vector<std::vector<int>> figures;
    // The range every note of the row spans (0..0 for an empty row).
    TDiapasonPair diapason;
};
[[nodiscard]] TTurnContour contourOfTurns(const turn_dir_vector& turns);

// The notes of a motive that an element of its rhythm row or of its analysed turns stands for, as indices into
// the motive's notes in time order. A rest stands for none; a turn for the notes of its group (two where it came
// from a single interval), sharing its first note with the turn before. Indices stop below `noteCount`.
[[nodiscard]] std::set<int> notesOfRhythmElement(const dur_vector& row, int element);
[[nodiscard]] std::set<int> notesOfTurn(const turn_dir_vector& turns, int element, int noteCount);
