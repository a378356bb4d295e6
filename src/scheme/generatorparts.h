#pragma once
// Pieces of the scheme generator shared by its rhythm and pitch halves; not part of the public interface.
#include <vector>

#include "model/measure.h"
#include "model/random.h"

class TScheme;

namespace schemegen {

// Picks k distinct values from `candidates` (k <= size) by drawing from the indices still left, in draw order.
template <typename T>
std::vector<T> pickDistinct(const std::vector<T>& candidates, int k)
{
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i)
        indices.push_back(i);
    std::vector<T> picked;
    for (int n = 0; n < k && !indices.empty(); ++n) {
        const int at = rng::draw(static_cast<int>(indices.size()));
        picked.push_back(candidates[static_cast<std::size_t>(indices[static_cast<std::size_t>(at)])]);
        indices.erase(indices.begin() + at);
    }
    return picked;
}

// A value drawn from a non-empty list.
template <typename T>
T drawFrom(const std::vector<T>& values)
{
    return values[static_cast<std::size_t>(rng::draw(static_cast<int>(values.size())))];
}

int generateRhythm(int id, TScheme& scheme, const TMeasure& measure, bool inOrder);
int generatePitch(int id, TScheme& scheme, bool inOrder);

}  // namespace schemegen
