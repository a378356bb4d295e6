#pragma once
#include <functional>
#include <string>

// Keeps the sound libraries (FluidSynth, ALSA, JACK) from printing their own diagnostics: failures are reported
// through our errors and notices instead. Safe to call more than once.
void quietSoundLibraries();

// Whether an ALSA sequencer can be opened. RtMidi prints and throws where there is none.
[[nodiscard]] bool alsaSequencerPresent();

// Whether a JACK server is running. Asking never starts one (libjack would otherwise try to start a server with
// the machine's default settings, which takes seconds and fails where there is no sound card).
[[nodiscard]] bool jackServerRunning();

// Where notices about sound go. The desktop program shows them; by default one line goes to standard error.
using TSoundNoticeHandler = std::function<void(const std::string&)>;
void setSoundNoticeHandler(TSoundNoticeHandler handler);
// Passes a notice on; each distinct notice at most once per process.
void soundNotice(const std::string& text);
