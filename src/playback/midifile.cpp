/*
 * Encodes a period's play events as a Standard MIDI File. midiFileBytes writes the header, then a
 * conductor track built from the metre, key and tempo, then one note track per channel.
 * appendChunk wraps each track with its big-endian length. Note tracks turn absolute event times
 * into variable-length deltas and use running status.
 */
#include "playback/midifile.h"

#include <algorithm>

#include "model/composition.h"
#include "playback/motiveplayer.h"

namespace {

// Indexed by channel, so noteTrack's channel doubles as the index; only channels 0 to 2 have
// entries.
constexpr std::uint8_t TRACK_PROGRAMS[3] = {1, 89, 32};  // melody, upper chord voices, bass

void appendBytes(TBytes& out, std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); }

void appendChunk(TBytes& out, const char* tag, const TBytes& data)
{
    out.insert(out.end(), tag, tag + 4);
    const auto length = bigEndian32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), data.begin(), data.end());
}

// Delta time 0, then the end-of-track meta event.
void appendEndOfTrack(TBytes& track) { appendBytes(track, {0x00, 0xFF, 0x2F, 0x00}); }

// The MIDI denominator, a power of two, of a beat value: 2 for quarters (120 ticks), 3 for eighths and so on.
// A beat value that is no such note value is written as quarters.
std::uint8_t denominatorPower(int beatValue)
{
    switch (beatValue) {
    case 30: return 4;
    case 60: return 3;
    case 120: return 2;
    case 240: return 1;
    case 480: return 0;
    default: return 2;
    }
}

TBytes conductorTrack(const TMeasure& measure, const TKey& key, int temp)
{
    TBytes track;
    // Clamped so the numerator fits the single byte the time-signature event gives it.
    const auto numerator = static_cast<std::uint8_t>(std::clamp(measure.beatsPerMeasure(), 1, 255));
    // The last two bytes are 24 MIDI clocks per click and eight 32nds per quarter.
    appendBytes(track, {0x00, 0xFF, 0x58, 0x04, numerator, denominatorPower(measure.beatValue()), 0x18, 0x08});
    // Clamped to -7..7, then kept as a two's-complement byte: three flats, -3, is written as 0xFD.
    const auto sharpsOrFlats = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(key.sign(), -7, 7)));
    appendBytes(track, {0x00, 0xFF, 0x59, 0x02, sharpsOrFlats, 0x00});
    // Microseconds per quarter: a quarter lasts 8 timer periods, stated here at 2/3 of that.
    const auto micros = static_cast<std::uint32_t>(static_cast<std::int64_t>(timerPeriodOfTempo(temp)) * 666667 / 100);
    // The tempo event holds three bytes, so bits above 23 are dropped.
    appendBytes(track, {0x00, 0xFF, 0x51, 0x03, static_cast<std::uint8_t>(micros >> 16),
                        static_cast<std::uint8_t>(micros >> 8), static_cast<std::uint8_t>(micros)});
    appendEndOfTrack(track);
    return track;
}

TBytes noteTrack(const std::vector<TPlayUnit>& events, int channel)
{
    TBytes track;
    track.reserve(events.size() * 4 / 3 + 16);
    auto status = static_cast<std::uint8_t>(0xC0 | channel);
    // The program change at delta 0 sets the starting status; the first note event still writes
    // its own status, since it differs.
    appendBytes(track, {0x00, status, TRACK_PROGRAMS[channel]});
    std::int64_t previousTime = 0;
    for (const TPlayUnit& u : events) {
        if (u.channel != channel)
            continue;
        // An event earlier than the one before it is written at the same time.
        const std::int64_t delta = std::max<std::int64_t>(0, u.time - previousTime);
        // Clamped to the largest value four variable-length bytes can hold.
        appendVariableLength(track, static_cast<std::uint32_t>(std::min<std::int64_t>(delta, 0x0FFFFFFF)));
        // Measuring from the latest time so far keeps an early event from pulling later deltas
        // back.
        previousTime = std::max<std::int64_t>(previousTime, u.time);
        const auto eventStatus = static_cast<std::uint8_t>((u.on ? 0x90 : 0x80) | channel);
        // Running status: for example, two note-ons in a row share one status byte.
        if (eventStatus != status)
            track.push_back(eventStatus);
        status = eventStatus;
        // Data bytes must have bit 7 clear.
        track.push_back(static_cast<std::uint8_t>(u.note & 0x7F));
        track.push_back(static_cast<std::uint8_t>(u.velocity & 0x7F));
    }
    appendEndOfTrack(track);
    return track;
}

}  // namespace

// Collects 7-bit groups, least significant first, and emits them in reverse. For example, 200
// gives the groups 0x48 and 0x01 and is written as 0x81 0x48.
void appendVariableLength(TBytes& out, std::uint32_t value)
{
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

std::array<std::uint8_t, 4> bigEndian32(std::uint32_t value)
{
    return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
            static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

TBytes midiFileBytes(const std::vector<TPlayUnit>& events, const TMeasure& measure, const TKey& key, int temp)
{
    TBytes file;
    // Header chunk: length 6, format 1, four tracks, 120 ticks per quarter.
    appendBytes(file, {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 4, 0, 120});
    appendChunk(file, "MTrk", conductorTrack(measure, key, temp));
    // Only channels 0 to 2 get tracks, so click-channel events are dropped.
    for (int channel = 0; channel < 3; ++channel)
        appendChunk(file, "MTrk", noteTrack(events, channel));
    return file;
}

TBytes midiFileBytes(const TPeriodData& period)
{
    // Events come from periodEvents without clicks, which throws TPlayClockError for a period too
    // long to schedule.
    return midiFileBytes(periodEvents(period), period.measure(), period.key(), period.temp());
}
