#pragma once
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "playback/player.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_audio_driver_t;

// The General MIDI soundfont of the system: FluidR3_GM, else TimGM6mb; "" when neither is installed.
[[nodiscard]] std::string defaultSoundfont();

// Device 0: FluidSynth with the General MIDI soundfont, playing through the desktop's audio. The soundfont loads in
// the background so that opening returns at once; what is sent before it is ready is dropped, except program
// changes, which are applied once it is. Where no audio output exists the port stays silent and says so once per
// process.
class TSynthPort : public TMidiPort {
public:
    // Throws TMidiError when there is no soundfont or FluidSynth cannot be set up.
    explicit TSynthPort(const std::string& soundfont = {});
    ~TSynthPort() override;

    void send(const std::uint8_t* bytes, std::size_t size) noexcept override;
    bool waitReady(std::chrono::milliseconds timeout) override;
    // Without an audio output, or once the soundfont has failed to load.
    [[nodiscard]] bool silent() const override { return driver_ == nullptr || loadFailed_.load(); }

private:
    void load(std::string soundfont);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_audio_driver_t* driver_ = nullptr;
    std::mutex programMutex_;  // orders program changes against the loader applying the kept ones
    std::array<std::atomic<int>, 16> programs_{};  // -1 while a channel keeps its default
    std::atomic<bool> ready_{false};
    std::atomic<bool> loadFailed_{false};
    std::mutex readyMutex_;
    std::condition_variable readyChanged_;
    bool loadDone_ = false;
    std::thread loader_;
};
