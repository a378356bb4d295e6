#pragma once
// Lets a synthesizer open soundfont subsets (playback/soundfontsubset.h) by their names; other names stay with
// FluidSynth's own loader.
#include <fluidsynth.h>

namespace sound {

void addSubsetLoader(fluid_settings_t* settings, fluid_synth_t* synth);

}  // namespace sound
