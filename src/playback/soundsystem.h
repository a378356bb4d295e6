#pragma once
#include <functional>
#include <string>

// Keeps the sound libraries (FluidSynth, ALSA, JACK) from printing their own diagnostics: failures are reported
// through our errors and notices instead. The sound module does so as it loads, so this has nothing left to do;
// it stays for callers written before the module.
void quietSoundLibraries();

// Whether a JACK server is running (false without the sound module). Asking never starts one.
[[nodiscard]] bool jackServerRunning();

// Where notices about sound go. The desktop program shows them; by default one line goes to standard error.
using TSoundNoticeHandler = std::function<void(const std::string&)>;
void setSoundNoticeHandler(TSoundNoticeHandler handler);
// Passes a notice on; each distinct notice at most once per process.
void soundNotice(const std::string& text);
