#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "playback/playunit.h"

class TKey;
class TMeasure;
class TPeriodData;

using TBytes = std::vector<std::uint8_t>;

// A Standard MIDI File variable-length quantity: 7 bits to a byte, most significant first, bit 7 set on all but
// the last byte.
void appendVariableLength(TBytes& out, std::uint32_t value);
[[nodiscard]] std::array<std::uint8_t, 4> bigEndian32(std::uint32_t value);

// The period as a Standard MIDI File (format 1, division 120): a conductor track with the metre, key and tempo,
// then one track each for the melody (channel 0), the upper chord voices (1) and the bass (2), with running status.
// The events are those of an offline motive player, in its play order.
[[nodiscard]] TBytes midiFileBytes(const TPeriodData& period);
// The same from an event list; events of other channels are left out.
[[nodiscard]] TBytes midiFileBytes(const std::vector<TPlayUnit>& events, const TMeasure& measure, const TKey& key,
                                   int temp);
