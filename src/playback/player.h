#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// A MIDI output device could not be opened or listed.
class TMidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One open MIDI output. send() runs on the timer thread: it must neither allocate nor throw.
class TMidiPort {
public:
    virtual ~TMidiPort() = default;
    virtual void send(const std::uint8_t* bytes, std::size_t size) noexcept = 0;
    // Waits until the port really sounds (the built-in synthesizer loads its soundfont in the background).
    virtual bool waitReady(std::chrono::milliseconds) { return true; }
    // Gives these channels (one bit each) their instruments before notes come, waiting at most the timeout: the
    // built-in synthesizer loads a channel's instrument with its first note, which then sounds late.
    virtual void prepareChannels(std::uint16_t, std::chrono::milliseconds) {}
    // Whether the port is known to make no sound (the built-in synthesizer without an audio output).
    [[nodiscard]] virtual bool silent() const { return false; }
};

// The name of device 0.
inline constexpr const char* BUILT_IN_SYNTH_NAME = "Built-in synthesizer (FluidSynth)";

// The names of the MIDI output devices, by device number: 0 is the built-in synthesizer, then the ALSA sequencer
// ports, then the JACK MIDI ports. A MIDI system that is not there adds no names.
[[nodiscard]] std::vector<std::string> outputDeviceNames();

// The open MIDI output device. Sending is safe from the timer thread while another thread sends too.
class TPlayer {
public:
    TPlayer() = default;
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;
    ~TPlayer() { close(); }

    // The names of the output devices, by device number.
    [[nodiscard]] static std::vector<std::string> deviceNames() { return outputDeviceNames(); }

    // Closes any open port, then opens device `device`. On failure the player stays closed and a TMidiError naming
    // the device is thrown.
    void open(int device);
    // Takes a port built by the caller as device `device` (a recording port in tests and benchmarks).
    void attach(std::unique_ptr<TMidiPort> port, int device);
    void close();
    [[nodiscard]] int deviceNumber() const { return device_.load(); }
    [[nodiscard]] bool isOpen() const { return device_.load() != -1; }
    bool waitReady(std::chrono::milliseconds timeout);
    void prepareChannels(std::uint16_t channels, std::chrono::milliseconds timeout);
    // No device is open, or the open one is known to make no sound.
    [[nodiscard]] bool silent() const;

    // One short message each; nothing is sent while no device is open.
    void noteOn(int channel, int key, int velocity) noexcept;
    void noteOff(int channel, int key, int velocity) noexcept;
    void programChange(int channel, int program) noexcept;
    // All Notes Off (controller 123) on every channel a note was struck on since the last call, so that an output
    // that dropped a note-off is silenced anyway. Sent on stop after the note-offs, and to the old device when
    // another is opened, the device is closed or the player ends.
    void allNotesOff() noexcept;

private:
    void send(const std::uint8_t* bytes, std::size_t size) noexcept;
    void allNotesOffLocked() noexcept;
    void replacePort(std::unique_ptr<TMidiPort> port, int device);

    mutable std::mutex mutex_;  // guards port_ against a close while the timer thread sends
    std::shared_ptr<TMidiPort> port_;  // shared so that waitReady can wait without holding the lock
    std::atomic<int> device_{-1};
    std::atomic<std::uint16_t> usedChannels_{0};  // bit n: a note was struck on channel n
};
