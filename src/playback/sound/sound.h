#pragma once
// Inside the sound module: the parts its backend puts together.
#include <memory>
#include <string>
#include <vector>

#include "playback/soundmodule.h"

namespace sound {

// Keeps FluidSynth, ALSA and JACK from printing their own diagnostics: the program reports failures itself.
void quietLibraries();
[[nodiscard]] bool alsaSequencerPresent();
// Asking never starts a server (libjack would otherwise try one with the machine's default settings, which takes
// seconds and fails where there is no sound card).
[[nodiscard]] bool jackServerRunning();

[[nodiscard]] std::unique_ptr<TSynthEngine> newFluidEngine(const TSynthSettings& settings);
[[nodiscard]] std::string fluidVersion();

[[nodiscard]] std::vector<TExternalPortInfo> rtMidiOutputPorts();
[[nodiscard]] std::unique_ptr<TMidiPort> openRtMidiPort(const TExternalPortInfo& info, std::string& error);
[[nodiscard]] std::string rtMidiVersion();

}  // namespace sound
