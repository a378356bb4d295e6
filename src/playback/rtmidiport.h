#pragma once
#include <memory>
#include <string>
#include <vector>

#include "playback/player.h"
#include "playback/soundmodule.h"

// The ALSA sequencer ports, then the JACK MIDI ports. A system that is not there lists nothing; without the sound
// module nothing is listed and a notice says why.
[[nodiscard]] std::vector<TExternalPortInfo> externalOutputPorts();

// Opens the port (found again by its name, since ports come and go). Throws TMidiError naming it.
[[nodiscard]] std::unique_ptr<TMidiPort> openExternalPort(const TExternalPortInfo& info);
