#include <atomic>
#include <chrono>
#include <thread>

#include "sound.h"

#ifdef MELVANE_HAVE_RTMIDI
#include <rtmidi/RtMidi.h>

namespace {

constexpr const char* CLIENT_NAME = "Melvane";

// RtMidi reports errors through this callback instead of throwing (and instead of printing warnings).
void recordError(RtMidiError::Type type, const std::string&, void* data)
{
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING && data != nullptr)
        static_cast<std::atomic<bool>*>(data)->store(true);
}

class TRtMidiPort final : public TMidiPort {
public:
    TRtMidiPort(RtMidi::Api api, const TExternalPortInfo& info) : out_(api, CLIENT_NAME)
    {
        out_.setErrorCallback(recordError, &failed_);
        const unsigned count = out_.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            if (out_.getPortName(i) == info.portName) {
                out_.openPort(i, "out");
                if (!out_.isPortOpen() || failed_.load())
                    break;
                // A new JACK connection takes effect some cycles later; what is sent before would go nowhere.
                if (api == RtMidi::UNIX_JACK)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                opened_ = true;
                return;
            }
        }
    }

    ~TRtMidiPort() override
    {
        // JACK carries what was sent at its next cycles; a port closed at once would drop the last note-offs and
        // the All Notes Off sent just before, and leave notes sounding.
        if (out_.getCurrentApi() == RtMidi::UNIX_JACK && out_.isPortOpen())
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    [[nodiscard]] bool opened() const { return opened_; }

    void send(const std::uint8_t* bytes, std::size_t size) noexcept override
    {
        if (failed_.load())
            return;  // RtMidi's state after an error is undefined: send nothing more
        try {
            out_.sendMessage(bytes, size);
        } catch (...) {
            failed_.store(true);
        }
    }

private:
    RtMidiOut out_;
    std::atomic<bool> failed_{false};
    bool opened_ = false;
};

void listPorts(RtMidi::Api api, const char* prefix, std::vector<TExternalPortInfo>& out)
{
    try {
        std::atomic<bool> failed{false};
        RtMidiOut probe(api, CLIENT_NAME);
        probe.setErrorCallback(recordError, &failed);
        const unsigned count = probe.getPortCount();
        for (unsigned i = 0; i < count && !failed.load(); ++i) {
            std::string portName = probe.getPortName(i);
            if (portName.empty())
                continue;
            out.push_back({static_cast<int>(api), std::string(prefix) + portName, portName});
        }
    } catch (const RtMidiError&) {
        // That MIDI system is not usable here: it lists no ports.
    }
}

}  // namespace

namespace sound {

std::vector<TExternalPortInfo> rtMidiOutputPorts()
{
    std::vector<TExternalPortInfo> ports;
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    for (RtMidi::Api api : apis) {
        if (api == RtMidi::LINUX_ALSA && alsaSequencerPresent())
            listPorts(api, "ALSA: ", ports);
        else if (api == RtMidi::UNIX_JACK && jackServerRunning())
            listPorts(api, "JACK: ", ports);
    }
    return ports;
}

std::unique_ptr<TMidiPort> openRtMidiPort(const TExternalPortInfo& info, std::string& error)
{
    try {
        auto port = std::make_unique<TRtMidiPort>(static_cast<RtMidi::Api>(info.api), info);
        if (port->opened())
            return port;
    } catch (const RtMidiError& failure) {
        error = failure.getMessage();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    return nullptr;
}

std::string rtMidiVersion() { return "RtMidi " + RtMidi::getVersion(); }

}  // namespace sound

#else

namespace sound {
std::vector<TExternalPortInfo> rtMidiOutputPorts() { return {}; }
std::unique_ptr<TMidiPort> openRtMidiPort(const TExternalPortInfo&, std::string&) { return nullptr; }
std::string rtMidiVersion() { return {}; }
}  // namespace sound

#endif
