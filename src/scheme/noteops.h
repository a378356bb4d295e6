#pragma once
// Note-group operations shared by the ways of development; not part of the public interface.
#include <utility>
#include <vector>

#include "model/motives.h"
#include "model/random.h"
#include "scheme.h"

namespace noteops {

[[nodiscard]] inline bool inRange(int pitch) { return inMelodyRange(pitch); }

// The shared shuffle: for i from 1 on, element i is swapped with one drawn from 0..i.
template <typename T>
void shuffle(std::vector<T>& values)
{
    for (std::size_t i = 1; i < values.size(); ++i)
        std::swap(values[i], values[static_cast<std::size_t>(rng::draw(static_cast<int>(i) + 1))]);
}

// The measure parts of a motive.
[[nodiscard]] std::vector<TMeasurePart> partsOf(const TMotive& motive);
// The motive's notes sorted by time and split by measure part, one list per part.
[[nodiscard]] std::vector<TNoteList> notesByPart(const TMotive& motive);
// Joins part lists back into one note list.
[[nodiscard]] TNoteList joinParts(const std::vector<TNoteList>& parts);

// A group's durations from its first note on, a rest before each gap.
[[nodiscard]] dur_vector rhythmOfGroup(const TNoteList& group);
// A part's rhythm from its start to its end: gaps and the tail become rests.
[[nodiscard]] dur_vector rhythmOfPart(const TNoteList& notes, int start, int end, int measureLength);
// Lays a rhythm row out from `start`: each note value gives the next note its time and duration.
void layOut(TNoteList& notes, const dur_vector& row, int start);

void rhythmRetrograde(TNoteList& group);
void pitchRetrograde(TNoteList& group);
void rhythmShuffle(TNoteList& group);
void pitchShuffle(TNoteList& group);

// Marks every note a chord tone, and with `resign` gives every note its sign in the key again.
void finishSimple(TMotive& motive, bool resign);
void resign(TMotive& motive);

}  // namespace noteops
