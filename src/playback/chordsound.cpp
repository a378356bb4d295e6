/*
 * Sets up a player's instruments and sounds chord previews. The program-change functions send or
 * list entries of STARTUP_PROGRAMS. soundOn and soundOff share forEachVoice, which maps each valid
 * voicing pitch through the key to a MIDI note and pairs it with its voice's velocity.
 */
#include "playback/chordsound.h"

#include "model/chords.h"
#include "model/key.h"
#include "playback/player.h"

namespace {

constexpr int PREVIEW_VELOCITIES[4] = {100, 80, 80, 120};

template <typename Send>
void forEachVoice(const TChord& chord, const TKey& key, Send send)
{
    if (!chord.hasVoicing())
        return;
    for (int voice = 0; voice < 4; ++voice) {
        // The range check keeps the key's pitch table from being indexed with an unvoiced or
        // out-of-range pitch.
        const int pitch = chord.voicing()[static_cast<std::size_t>(voice)];
        if (pitch >= 0 && pitch < TKey::PITCH_COUNT)
            send(key.midiNote(pitch), PREVIEW_VELOCITIES[voice]);
    }
}

}  // namespace

std::vector<TSoundfontPreset> soundfontPresets()
{
    constexpr int PERCUSSION_BANK = 128;
    // The two fixed presets come first, then one bank-0 preset per startup program, in table
    // order.
    std::vector<TSoundfontPreset> presets{{0, 0}, {PERCUSSION_BANK, 0}};
    for (const TProgramChange& change : STARTUP_PROGRAMS)
        presets.push_back({0, change.program});
    return presets;
}

void preparePlayer(TPlayer& player)
{
    // Only the first CHORD_PROGRAM_COUNT entries, so the melody channel and channel 4 are left
    // untouched.
    for (std::size_t i = 0; i < CHORD_PROGRAM_COUNT; ++i)
        player.programChange(STARTUP_PROGRAMS[i].channel, STARTUP_PROGRAMS[i].program);
}

void sendStartupPrograms(TPlayer& player)
{
    for (const TProgramChange& change : STARTUP_PROGRAMS)
        player.programChange(change.channel, change.program);
}

void soundOn(const TChord& chord, TPlayer& player, const TKey& key)
{
    forEachVoice(chord, key, [&](int note, int velocity) { player.noteOn(CHORD_CHANNEL, note, velocity); });
}

void soundOff(const TChord& chord, TPlayer& player, const TKey& key)
{
    forEachVoice(chord, key, [&](int note, int velocity) { player.noteOff(CHORD_CHANNEL, note, velocity); });
}
