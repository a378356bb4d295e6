#pragma once
#include <optional>

#include "model/motives.h"
#include "schemetypes.h"

// Reads a motive's melody as turns. The notes are walked in time order and cut into groups, each from a chord tone
// up to and including the next chord tone of the same measure part (a note's part is its time divided by the measure
// length); each group is classified as one turn.
//
// The strict analysis fails (nullopt) on a group that opens with a non-chord note or matches no turn. The lenient
// one never fails: such a group becomes one turn per interval. Lone notes (TURN_LONE_NOTE) are kept in the result.
[[nodiscard]] std::optional<turn_dir_vector> analyseTurns(const TMotive& motive, bool strict);
