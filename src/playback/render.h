#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "playback/midifile.h"
#include "playback/playunit.h"

class TPeriodData;

class TRenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user stopped a render before it was done.
class TRenderCancelled : public TRenderError {
public:
    TRenderCancelled() : TRenderError("the rendering was cancelled") {}
};

struct TRenderOptions {
    bool clicks = true;
    std::string soundfont;  // empty: the system's General MIDI soundfont
    int sampleRate = 44100;
    int tailMilliseconds = 2000;  // after the last event, for the notes to die away
    // Told the share done (0..1) as the render goes on, from the rendering thread; false stops it with
    // TRenderCancelled.
    std::function<bool(double done)> progress;
};

// Plays the events into the built-in synthesizer offline, at the pace of the live timer (event time t is sent on
// timer tick ceil(t / 15), one tick every 200 - temp ms), and returns a 16-bit stereo WAV file. Throws TRenderError
// when FluidSynth cannot be set up or the soundfont cannot be loaded.
[[nodiscard]] TBytes renderWav(const std::vector<TPlayUnit>& events, int temp, const TRenderOptions& options);
// The live event list of the period (with the click track unless options.clicks is clear).
[[nodiscard]] TBytes renderPeriodWav(const TPeriodData& period, const TRenderOptions& options);
