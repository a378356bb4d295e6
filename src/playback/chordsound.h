#pragma once

class TChord;
class TKey;
class TPlayer;

// Channels of the port.
inline constexpr int MELODY_CHANNEL = 0;
inline constexpr int CHORD_CHANNEL = 1;  // soprano, alto, tenor (and the whole chord of a preview)
inline constexpr int BASS_CHANNEL = 2;
inline constexpr int CLICK_CHANNEL = 9;  // click track and note previews

// Programs of the chord channels: 89 for the upper voices, 32 for the bass.
void preparePlayer(TPlayer& player);

// The program changes sent when a device is opened at start-up: the chord channels, then melody 1 and channel 4 93.
void sendStartupPrograms(TPlayer& player);

// A chord preview: its four voices on the chord channel, soprano, alto, tenor, bass, with velocities 100, 80, 80 and
// 120; soundOff releases them with the same velocities. A chord without a voicing sends nothing; a voice outside the
// pitch table is skipped.
void soundOn(const TChord& chord, TPlayer& player, const TKey& key);
void soundOff(const TChord& chord, TPlayer& player, const TKey& key);
