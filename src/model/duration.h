#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonconsts.h"

// The text of a duration: one of the eight names, else decimal text.
[[nodiscard]] std::string durationText(int ticks);

// Reads a duration text: "" is 0, the eight names (exact case), else a decimal integer whose low 16 bits form the
// value. nullopt for any other text.
[[nodiscard]] std::optional<DURATION> parseDuration(std::string_view text);

// A decimal integer: an optional sign and ASCII digits that fit a signed 32-bit value. nullopt for anything else,
// the empty text included.
[[nodiscard]] std::optional<int> parseDecimal(std::string_view text);

// Appends the rests (negative values) that fill a gap of `gap` ticks starting at `start`. A gap that crosses a bar
// line is split at the last bar line strictly inside it and each part is filled greedily from the longest rest down;
// a remainder below a sixteenth is dropped.
void appendRests(std::vector<DURATION>& out, int start, int gap, int measureLength);
