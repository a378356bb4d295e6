#pragma once
#include <string>

#include "model/chords.h"
#include "model/key.h"

// What the cells of the variant view are called for screen readers: a chord by its function sign and figure, a
// pitch by its letter, accidental and octave.
namespace variantnames {

// "I", "I6", "V7", "V6/5", "K6/4", "II6" ...; empty for a chord of no known kind.
[[nodiscard]] std::string chordSymbol(const TChord& chord);
// The pitch index in the key, in scientific notation: "G4", "F#4", "Bb3"; empty outside the pitch table.
[[nodiscard]] std::string pitchName(const TKey& key, int pitch);

}  // namespace variantnames
