/*
 * Wraps a FluidSynth synthesizer as a TSynthEngine, either for live playback through an audio
 * driver or for offline rendering into a buffer. The constructor builds the settings, the
 * synthesizer and, when live, the first audio driver that opens. A failure leaves the later
 * pointers null, and newFluidEngine turns a missing synthesizer into a null result. Built without
 * FluidSynth, newFluidEngine always returns null and fluidVersion returns an empty string.
 */
#include <string_view>

#include "sound.h"

#ifdef MELVANE_HAVE_FLUIDSYNTH
#include <fluidsynth.h>

#include "playback/soundfontsubset.h"
#include "subsetloader.h"

namespace {

class TFluidEngine final : public TSynthEngine {
public:
    explicit TFluidEngine(const TSynthSettings& wanted) : settings_(new_fluid_settings()), live_(wanted.live)
    {
        // Without settings, or below without a synthesizer, the constructor stops early and
        // usable() is false.
        if (settings_ == nullptr)
            return;
        fluid_settings_setnum(settings_, "synth.gain", 0.5);
        if (wanted.live) {
            // Samples load as a program first needs them: the program plays a handful of the soundfont's
            // instruments, and the whole General MIDI set is a hundred megabytes and more.
            fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
        } else {
            // Only offline engines set their own sample rate and turn off FluidSynth's thread-safe
            // API.
            fluid_settings_setnum(settings_, "synth.sample-rate", wanted.sampleRate);
            fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
        }
        synth_ = new_fluid_synth(settings_);
        if (synth_ == nullptr)
            return;
        // The subset loader is added right after the synthesizer exists, before any soundfont can
        // be loaded.
        sound::addSubsetLoader(settings_, synth_);
        if (!wanted.live)
            return;
        // The desktop's sound server first, then the sound card directly, then a running JACK server.
        for (const char* driver : {"pulseaudio", "alsa", "jack"}) {
            // JACK is tried only when a server is already running, and then with autoconnect on.
            // When no driver opens, driver_ stays null: the engine is still usable, but
            // hasAudioOutput() is false.
            if (std::string_view(driver) == "jack") {
                if (!sound::jackServerRunning())
                    continue;
                fluid_settings_setint(settings_, "audio.jack.autoconnect", 1);
            }
            fluid_settings_setstr(settings_, "audio.driver", driver);
            driver_ = new_fluid_audio_driver(settings_, synth_);
            if (driver_ != nullptr)
                break;
        }
    }
    ~TFluidEngine() override
    {
        // Teardown runs in the reverse order of creation: driver, then synthesizer, then settings.
        if (driver_ != nullptr)
            delete_fluid_audio_driver(driver_);
        if (synth_ != nullptr)
            delete_fluid_synth(synth_);
        if (settings_ != nullptr)
            delete_fluid_settings(settings_);
    }
    TFluidEngine(const TFluidEngine&) = delete;
    TFluidEngine& operator=(const TFluidEngine&) = delete;

    [[nodiscard]] bool usable() const { return synth_ != nullptr; }
    bool hasAudioOutput() const override { return driver_ != nullptr; }
    bool loadSoundfont(const std::string& path, const std::vector<TSoundfontPreset>& presets) override
    {
        // A soundfont whose structure the subset does not understand is read whole.
        const int selectDefaults = live_ ? 0 : 1;
        // An empty subset name also falls back to the whole file; false means the whole file
        // failed to load as well.
        if (const std::string subset = TSoundfontSubset::nameOf(path, presets);
            !subset.empty() && fluid_synth_sfload(synth_, subset.c_str(), selectDefaults) != FLUID_FAILED)
            return true;
        return fluid_synth_sfload(synth_, path.c_str(), selectDefaults) != FLUID_FAILED;
    }
    void programChange(int channel, int program) noexcept override
    {
        fluid_synth_program_change(synth_, channel, program);
    }
    void noteOn(int channel, int key, int velocity) noexcept override
    {
        fluid_synth_noteon(synth_, channel, key, velocity);
    }
    void noteOff(int channel, int key) noexcept override { fluid_synth_noteoff(synth_, channel, key); }
    void controlChange(int channel, int controller, int value) noexcept override
    {
        fluid_synth_cc(synth_, channel, controller, value);
    }
    void writeStereo(std::int16_t* out, int frames) noexcept override
    {
        // Left samples go to offsets 0, 2, 4 and onward, and right samples to 1, 3, 5 and onward,
        // of the same buffer, so `frames` frames fill 2 * frames interleaved values.
        fluid_synth_write_s16(synth_, frames, out, 0, 2, out, 1, 2);
    }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    bool live_ = true;
};

}  // namespace

namespace sound {

std::unique_ptr<TSynthEngine> newFluidEngine(const TSynthSettings& settings)
{
    auto engine = std::make_unique<TFluidEngine>(settings);
    if (!engine->usable())
        return nullptr;
    return engine;
}

std::string fluidVersion() { return std::string("FluidSynth ") + fluid_version_str(); }

}  // namespace sound

#else

namespace sound {
std::unique_ptr<TSynthEngine> newFluidEngine(const TSynthSettings&) { return nullptr; }
std::string fluidVersion() { return {}; }
}  // namespace sound

#endif
