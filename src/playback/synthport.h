#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "playback/player.h"

class TSynthEngine;

// The General MIDI soundfont of the system: FluidR3_GM, else TimGM6mb; "" when neither is installed.
[[nodiscard]] std::string defaultSoundfont();

// Device 0: FluidSynth with the General MIDI soundfont, playing through the desktop's audio. Everything slow (the
// sound module, the audio output, the soundfont) is set up in the background so that opening returns at once;
// what is sent before it is ready is dropped, except program changes, which are applied once it is. Where no
// audio output exists the port stays silent and says so once per process.
// A channel that was never given a program holds no instrument (the soundfont's drum kit alone is megabytes): its
// first note sends the loader for the channel's default instrument, and its notes are dropped until that is in
// (waitReady gives every channel its instrument first).
class TSynthPort : public TMidiPort {
public:
    // Throws TMidiError when there is no soundfont or no sound module.
    explicit TSynthPort(const std::string& soundfont = {});
    ~TSynthPort() override;

    void send(const std::uint8_t* bytes, std::size_t size) noexcept override;
    // Waits for the soundfont and then for the instruments of every channel.
    bool waitReady(std::chrono::milliseconds timeout) override;
    // Does not wait for the soundfont: until it is in, every note is dropped anyway.
    void prepareChannels(std::uint16_t channels, std::chrono::milliseconds timeout) override;
    // Without an audio output, or once setting up has failed. Waits for the audio output to be found.
    [[nodiscard]] bool silent() const override;

private:
    void setUp(const std::string& soundfont);
    void publish(bool audible, bool loadDone);
    // The loader, once the soundfont is in: gives the channels asked for their default instruments until the port
    // closes.
    void serveChannels();
    void wantChannels(std::uint16_t channels) noexcept;

    std::unique_ptr<TSynthEngine> engine_;  // set before ready_, by the loader
    std::mutex programMutex_;  // orders program changes against the loader applying the kept ones
    std::array<std::atomic<int>, 16> programs_{};  // -1 while a channel keeps its default
    std::atomic<bool> ready_{false};
    std::atomic<bool> loadFailed_{false};
    mutable std::mutex readyMutex_;
    mutable std::condition_variable readyChanged_;
    bool audible_ = false;  // guarded by readyMutex_, known once setUpDone_
    bool setUpDone_ = false;
    bool loadDone_ = false;
    std::atomic<std::uint16_t> bare_{0};  // channels without an instrument, one bit each
    std::mutex wantedMutex_;
    std::condition_variable wantedChanged_;
    std::uint16_t wanted_ = 0;  // bare channels that got a note; guarded by wantedMutex_
    bool closing_ = false;      // guarded by wantedMutex_
    std::thread loader_;
};
