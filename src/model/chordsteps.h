#pragma once
#include <array>

// Steps between neighbouring chord tones, in pitch indices, shared by the chord-tone searches and the
// arrangement builder. Tone k is 0 root, 1 third, 2 fifth, 3 seventh.
namespace chordsteps {

inline constexpr std::array<int, 4> TRIAD_UP = {2, 2, 3, 0};
inline constexpr std::array<int, 4> TRIAD_DOWN = {3, 2, 2, 0};
inline constexpr std::array<int, 4> SEVENTH_UP = {2, 2, 2, 1};
inline constexpr std::array<int, 4> SEVENTH_DOWN = {1, 2, 2, 2};

// Only triads and seventh chords have chord tones; a chord of no kind has none.
[[nodiscard]] constexpr bool validToneCount(int toneCount) { return toneCount == 3 || toneCount == 4; }

// From tone k up to the next chord tone.
[[nodiscard]] constexpr const std::array<int, 4>& upSteps(int toneCount)
{
    return toneCount == 4 ? SEVENTH_UP : TRIAD_UP;
}

// From tone k down to the chord tone below.
[[nodiscard]] constexpr const std::array<int, 4>& downSteps(int toneCount)
{
    return toneCount == 4 ? SEVENTH_DOWN : TRIAD_DOWN;
}

// Scale degree 1..7 of tone k of a chord on degree `base`.
[[nodiscard]] constexpr int degreeOfTone(int base, int k) { return (base - 1 + 2 * k) % 7 + 1; }

}  // namespace chordsteps
