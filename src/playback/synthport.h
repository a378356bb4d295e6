#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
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
class TSynthPort : public TMidiPort {
public:
    // Throws TMidiError when there is no soundfont or no sound module.
    explicit TSynthPort(const std::string& soundfont = {});
    ~TSynthPort() override;

    void send(const std::uint8_t* bytes, std::size_t size) noexcept override;
    bool waitReady(std::chrono::milliseconds timeout) override;
    // Without an audio output, or once setting up has failed. Waits for the audio output to be found.
    [[nodiscard]] bool silent() const override;

private:
    void setUp(const std::string& soundfont);
    void publish(bool audible, bool loadDone);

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
    std::thread loader_;
};
