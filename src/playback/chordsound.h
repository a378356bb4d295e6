#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "playback/soundfontsubset.h"

class TChord;
class TKey;
class TPlayer;

// Channels of the port.
inline constexpr int MELODY_CHANNEL = 0;
inline constexpr int CHORD_CHANNEL = 1;  // soprano, alto, tenor (and the whole chord of a preview)
inline constexpr int BASS_CHANNEL = 2;
inline constexpr int CLICK_CHANNEL = 9;  // the click track (note previews sound on the melody channel)
// The channels a period plays on, one bit each.
inline constexpr unsigned PLAYBACK_CHANNELS =
    1U << MELODY_CHANNEL | 1U << CHORD_CHANNEL | 1U << BASS_CHANNEL | 1U << CLICK_CHANNEL;

struct TProgramChange {
    int channel;
    int program;
};

// The instruments of a freshly opened device, in the order they are sent: the chord channels (89 for the upper
// voices, 32 for the bass), then the melody and channel 4.
inline constexpr std::array<TProgramChange, 4> STARTUP_PROGRAMS{
    {{CHORD_CHANNEL, 89}, {BASS_CHANNEL, 32}, {MELODY_CHANNEL, 1}, {4, 93}}};
// The first entries of STARTUP_PROGRAMS are those of the chord channels.
inline constexpr std::size_t CHORD_PROGRAM_COUNT = 2;

// The soundfont presets the program ever selects: those of STARTUP_PROGRAMS, the piano of a channel that never had
// a program change, and the drum kit of the percussion channel.
[[nodiscard]] std::vector<TSoundfontPreset> soundfontPresets();

// Programs of the chord channels.
void preparePlayer(TPlayer& player);

// Every program change of STARTUP_PROGRAMS.
void sendStartupPrograms(TPlayer& player);

// A chord preview: its four voices on the chord channel, soprano, alto, tenor, bass, with velocities 100, 80, 80 and
// 120; soundOff releases them with the same velocities. A chord without a voicing sends nothing; a voice outside the
// pitch table is skipped.
void soundOn(const TChord& chord, TPlayer& player, const TKey& key);
void soundOff(const TChord& chord, TPlayer& player, const TKey& key);
