/*
 * Lists MIDI output devices and owns the one open port, through which notes, program changes and
 * All Notes Off go out. Device 0 builds the built-in synthesizer, and device n builds external
 * port n-1 from a freshly listed set. Open, attach and close all go through replacePort, which
 * silences the old port under mutex_ before swapping. Messages are sent with the lock held, while
 * usedChannels_ remembers which channels need an All Notes Off.
 */
#include "playback/player.h"

#include "playback/rtmidiport.h"
#include "playback/synthport.h"

std::vector<std::string> outputDeviceNames()
{
    std::vector<std::string> names;
    // Device 0 is always the synthesizer, so external port i gets number i+1, which matches the
    // device - 1 index in open().
    names.emplace_back(BUILT_IN_SYNTH_NAME);
    for (const TExternalPortInfo& info : externalOutputPorts())
        names.push_back(info.name);
    return names;
}

void TPlayer::open(int device)
{
    close();
    if (device < 0)
        throw TMidiError("Unable to open MIDI device " + std::to_string(device) + ": there is no such device");
    std::unique_ptr<TMidiPort> port;
    if (device == 0) {
        port = std::make_unique<TSynthPort>();
    } else {
        const std::vector<TExternalPortInfo> ports = externalOutputPorts();
        // Device numbers past the list are refused: with two ports, device 2 opens ports[1] and
        // device 3 throws.
        if (static_cast<std::size_t>(device) > ports.size())
            throw TMidiError("Unable to open MIDI device " + std::to_string(device) + ": there is no such device");
        port = openExternalPort(ports[static_cast<std::size_t>(device - 1)]);
    }
    replacePort(std::move(port), device);
}

void TPlayer::attach(std::unique_ptr<TMidiPort> port, int device)
{
    close();
    // A null port is recorded as device -1, so isOpen() reports false.
    const int number = port ? device : -1;
    replacePort(std::move(port), number);
}

void TPlayer::close()
{
    replacePort(nullptr, -1);
}

void TPlayer::replacePort(std::unique_ptr<TMidiPort> port, int device)
{
    std::shared_ptr<TMidiPort> old;
    {
        std::lock_guard lock(mutex_);
        allNotesOffLocked();  // nothing the old device was told to play may go on sounding
        old = std::move(port_);
        port_ = std::move(port);
        device_.store(port_ ? device : -1);
    }
    // The old port is closed outside the lock: closing may wait for its own threads.
}

bool TPlayer::waitReady(std::chrono::milliseconds timeout)
{
    std::shared_ptr<TMidiPort> port;
    {
        std::lock_guard lock(mutex_);
        port = port_;
    }
    // The port is waited on after the lock is released, so senders are not blocked meanwhile; with
    // no port the result is false.
    return port && port->waitReady(timeout);
}

void TPlayer::prepareChannels(std::uint16_t channels, std::chrono::milliseconds timeout)
{
    std::shared_ptr<TMidiPort> port;
    {
        std::lock_guard lock(mutex_);
        port = port_;
    }
    if (port)
        port->prepareChannels(channels, timeout);
}

bool TPlayer::silent() const
{
    std::lock_guard lock(mutex_);
    return !port_ || port_->silent();
}

void TPlayer::send(const std::uint8_t* bytes, std::size_t size) noexcept
{
    std::lock_guard lock(mutex_);
    if (port_)
        port_->send(bytes, size);
}

void TPlayer::noteOn(int channel, int key, int velocity) noexcept
{
    // The channel bit is set before sending. Key and velocity keep only their low 7 bits, so key
    // 130 is sent as 2.
    usedChannels_.fetch_or(static_cast<std::uint16_t>(1u << (channel & 0x0F)));
    const std::uint8_t message[3] = {static_cast<std::uint8_t>(0x90 | (channel & 0x0F)),
                                     static_cast<std::uint8_t>(key & 0x7F), static_cast<std::uint8_t>(velocity & 0x7F)};
    send(message, 3);
}

void TPlayer::noteOff(int channel, int key, int velocity) noexcept
{
    const std::uint8_t message[3] = {static_cast<std::uint8_t>(0x80 | (channel & 0x0F)),
                                     static_cast<std::uint8_t>(key & 0x7F), static_cast<std::uint8_t>(velocity & 0x7F)};
    send(message, 3);
}

void TPlayer::programChange(int channel, int program) noexcept
{
    const std::uint8_t message[2] = {static_cast<std::uint8_t>(0xC0 | (channel & 0x0F)),
                                     static_cast<std::uint8_t>(program & 0x7F)};
    send(message, 2);
}

void TPlayer::allNotesOff() noexcept
{
    std::lock_guard lock(mutex_);
    allNotesOffLocked();
}

void TPlayer::allNotesOffLocked() noexcept
{
    // The bits are cleared even when no port is open. A used value of 0b101 sends controller 123
    // with value 0 on channels 0 and 2 only.
    const std::uint16_t used = usedChannels_.exchange(0);
    if (!port_)
        return;
    for (int channel = 0; channel < 16; ++channel) {
        if ((used & (1u << channel)) == 0)
            continue;
        const std::uint8_t message[3] = {static_cast<std::uint8_t>(0xB0 | channel), 123, 0};
        port_->send(message, 3);
    }
}
