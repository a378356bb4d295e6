/*
 * Reaches external MIDI ports through the sound backend. Listing without a backend gives an empty
 * list and a notice; opening throws TMidiError, adding the backend's error text when there is any.
 */
#include "playback/rtmidiport.h"

#include "playback/soundsystem.h"

std::vector<TExternalPortInfo> externalOutputPorts()
{
    std::string error;
    TSoundBackend* backend = soundBackend(&error);
    if (backend == nullptr) {
        soundNotice("No external MIDI ports are listed: " + error);
        return {};
    }
    return backend->externalOutputPorts();
}

std::unique_ptr<TMidiPort> openExternalPort(const TExternalPortInfo& info)
{
    std::string error;
    TSoundBackend* backend = soundBackend(&error);
    std::unique_ptr<TMidiPort> port = backend != nullptr ? backend->openExternalPort(info, error) : nullptr;
    if (port == nullptr)
        throw TMidiError("Unable to open MIDI device " + info.name + (error.empty() ? "" : ": " + error));
    return port;
}
