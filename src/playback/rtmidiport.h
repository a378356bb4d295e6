#pragma once
#include <memory>
#include <string>
#include <vector>

#include "playback/player.h"

// An output port of another program or device, reached through RtMidi.
struct TExternalPortInfo {
    int api = 0;  // RtMidi::Api
    std::string name;  // as listed to the user, "ALSA: ..." or "JACK: ..."
    std::string portName;  // as RtMidi names it
};

// The ALSA sequencer ports, then the JACK MIDI ports. A system that is not there lists nothing.
[[nodiscard]] std::vector<TExternalPortInfo> externalOutputPorts();

// Opens the port (found again by its name, since ports come and go). Throws TMidiError naming it.
[[nodiscard]] std::unique_ptr<TMidiPort> openExternalPort(const TExternalPortInfo& info);
