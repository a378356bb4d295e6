/*
 * Converts durations to text and back, reads range-checked decimals and fills gaps with rests.
 * durationText names a length only when it is a whole number of sixteenths within the named range,
 * and parseDuration tries the names before parseDecimal. appendRests splits a gap at a bar line
 * and passes each part to appendGreedy.
 */
#include "duration.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {
// Longest first, so appendGreedy takes as many of each length as fit before trying a shorter one.
constexpr std::array<int, 9> REST_LENGTHS = {480, 240, 210, 180, 150, 120, 90, 60, 30};

void appendGreedy(std::vector<DURATION>& out, int gap)
{
    for (int length : REST_LENGTHS) {
        // Whatever is left below the shortest length is dropped: a gap of 100 takes 90 and loses
        // 10.
        while (gap >= length) {
            out.push_back(static_cast<DURATION>(-length));
            gap -= length;
        }
    }
}
}  // namespace

std::string durationText(int ticks)
{
    if (ticks > 0 && ticks % SIXTEENTH_TICKS == 0 && ticks / SIXTEENTH_TICKS <= DURATION_COUNT)
        return std::string(DURATION_NAMES[static_cast<std::size_t>(ticks / SIXTEENTH_TICKS - 1)]);
    return std::to_string(ticks);
}

std::optional<int> parseDecimal(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t pos = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        pos = 1;
    }
    if (pos == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so the 64-bit value cannot overflow. The bound is one above
        // int max so that a minus sign can still reach int min.
        if (value > static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<DURATION> parseDuration(std::string_view text)
{
    if (text.empty())
        return DURATION{0};
    for (std::size_t i = 0; i < DURATION_NAMES.size(); ++i)
        if (DURATION_NAMES[i] == text)
            return durationOfIndex(static_cast<int>(i));
    const auto value = parseDecimal(text);
    if (!value)
        return std::nullopt;
    // Only the low 16 bits are kept: "65566" gives 30.
    return static_cast<DURATION>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(*value) & 0xFFFFu));
}

void appendRests(std::vector<DURATION>& out, int start, int gap, int measureLength)
{
    if (gap <= 0)
        return;
    const int end = start + gap;
    if (measureLength > 0) {
        // The last bar line strictly inside (start, end).
        int bar = (end - 1) / measureLength * measureLength;
        if (end - 1 < 0)
            bar = -1;
        if (bar > start) {
            appendGreedy(out, bar - start);
            appendGreedy(out, end - bar);
            return;
        }
    }
    appendGreedy(out, gap);
}
