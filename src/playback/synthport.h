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
// notes sent before the soundfont is in are dropped, program changes are kept. Where no audio output exists the
// port stays silent and says so once per process.
// Only the soundfont's presets the program uses are read, and a channel's instrument (megabytes of samples: the
// piano seven, the drum kit ten) is loaded when the channel's first note comes, off the caller's thread. Its notes
// wait meanwhile and sound once it is in; prepareChannels loads instruments ahead, and waitReady loads them all.
class TSynthPort : public TMidiPort {
public:
    // Throws TMidiError when there is no soundfont or no sound module.
    explicit TSynthPort(const std::string& soundfont = {});
    // With an engine of the caller's, which has an audio output.
    TSynthPort(std::unique_ptr<TSynthEngine> engine, const std::string& soundfont);
    ~TSynthPort() override;

    void send(const std::uint8_t* bytes, std::size_t size) noexcept override;
    // Waits for the soundfont and then for the instruments of every channel.
    bool waitReady(std::chrono::milliseconds timeout) override;
    // Does not wait for the soundfont: until it is in, every note is dropped anyway.
    void prepareChannels(std::uint16_t channels, std::chrono::milliseconds timeout) override;
    // Without an audio output, or once setting up has failed. Waits for the audio output to be found.
    [[nodiscard]] bool silent() const override;

private:
    void setUp(const std::string& soundfont, std::unique_ptr<TSynthEngine> engine);
    void publish(bool audible, bool loadDone);
    // The loader, once the soundfont is in: gives the channels asked for their instruments until the port closes.
    void serveChannels();
    void wantChannels(std::uint16_t channels) noexcept;
    // A note for a channel whose instrument is not in yet: kept (a note-off drops its note-on) and the loader is
    // sent for the instrument. False when the instrument came meanwhile.
    bool holdNote(int channel, int key, int velocity) noexcept;

    // Notes waiting for their channel's instrument.
    struct THeldNotes {
        struct TNote {
            std::uint8_t key = 0;
            std::uint8_t velocity = 0;
        };
        std::array<TNote, 16> notes{};
        std::size_t count = 0;
    };

    std::unique_ptr<TSynthEngine> engine_;  // set before ready_, by the loader
    std::mutex programMutex_;  // orders program changes and held notes against the loader
    std::array<std::atomic<int>, 16> programs_{};  // -1 while a channel keeps its default
    std::array<THeldNotes, 16> held_{};  // guarded by programMutex_
    std::atomic<bool> ready_{false};
    std::atomic<bool> loadFailed_{false};
    mutable std::mutex readyMutex_;
    mutable std::condition_variable readyChanged_;
    bool audible_ = false;  // guarded by readyMutex_, known once setUpDone_
    bool setUpDone_ = false;
    bool loadDone_ = false;
    std::atomic<std::uint16_t> bare_{0xFFFF};  // channels without their instrument, one bit each
    std::mutex wantedMutex_;
    std::condition_variable wantedChanged_;
    std::uint16_t wanted_ = 0;  // bare channels asked for; guarded by wantedMutex_
    bool closing_ = false;      // guarded by wantedMutex_
    std::thread loader_;
};
