#pragma once
#include <cstdint>

// The one process-wide pseudo-random generator. Every random choice of the program goes through it, in the
// order the algorithms make them, so that a run with the same seed repeats exactly.
namespace rng {

inline constexpr std::uint32_t DEFAULT_SEED = 1;

// Sets the state; the command line may call it before any draw. The program itself never reseeds.
void seed(std::uint32_t value);

// The next value 0..32767 (bits 16..30 of the new state).
[[nodiscard]] int next();

// A draw from n choices: next() modulo n. With no choices (n <= 0) nothing is drawn and 0 is returned.
[[nodiscard]] int draw(int n);

}  // namespace rng
