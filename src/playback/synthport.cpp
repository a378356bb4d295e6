#include "playback/synthport.h"

#include <filesystem>
#include <system_error>

#include "playback/soundmodule.h"
#include "playback/soundsystem.h"

namespace {

constexpr const char* OPEN_ERROR = "Unable to open MIDI device 0 (Built-in synthesizer (FluidSynth))";

}  // namespace

std::string defaultSoundfont()
{
    static constexpr const char* candidates[] = {
        "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/soundfonts/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/soundfonts/TimGM6mb.sf2",
    };
    std::error_code error;
    for (const char* path : candidates)
        if (std::filesystem::is_regular_file(path, error))
            return path;
    return {};
}

TSynthPort::TSynthPort(const std::string& soundfont)
{
    for (auto& program : programs_)
        program.store(-1);
    const std::string path = soundfont.empty() ? defaultSoundfont() : soundfont;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        throw TMidiError(std::string(OPEN_ERROR) + ": no General MIDI soundfont found");
    if (std::string missing; !soundModuleFound(&missing))
        throw TMidiError(std::string(OPEN_ERROR) + ": " + missing);
    try {
        loader_ = std::thread(&TSynthPort::setUp, this, path);
    } catch (const std::system_error&) {
        setUp(path);
    }
}

TSynthPort::~TSynthPort()
{
    if (loader_.joinable())
        loader_.join();
}

void TSynthPort::publish(bool audible, bool loadDone)
{
    std::lock_guard lock(readyMutex_);
    setUpDone_ = true;
    audible_ = audible;
    loadDone_ = loadDone;
    readyChanged_.notify_all();
}

void TSynthPort::setUp(const std::string& soundfont)
{
    std::string error;
    TSoundBackend* backend = soundBackend(&error);
    std::unique_ptr<TSynthEngine> engine = backend != nullptr ? backend->newSynth({}) : nullptr;
    if (engine == nullptr) {
        loadFailed_.store(true);
        soundNotice(std::string(OPEN_ERROR) + ": " + (backend != nullptr ? "FluidSynth cannot be set up" : error) +
                    "; the built-in synthesizer is silent");
        publish(false, true);
        return;
    }
    if (!engine->hasAudioOutput()) {
        soundNotice("No audio output was found (PulseAudio, ALSA or JACK): the built-in synthesizer is silent");
        publish(false, true);  // nothing to load for: stays silent
        return;
    }
    engine_ = std::move(engine);
    publish(true, false);
    if (engine_->loadSoundfont(soundfont)) {
        // Program changes that came while loading were kept; apply them (loading their samples) before any note
        // can sound.
        std::lock_guard lock(programMutex_);
        for (int channel = 0; channel < 16; ++channel)
            if (const int program = programs_[static_cast<std::size_t>(channel)].load(); program >= 0)
                engine_->programChange(channel, program);
        ready_.store(true);
    } else {
        loadFailed_.store(true);
        soundNotice("The soundfont " + soundfont + " could not be loaded: the built-in synthesizer is silent");
    }
    publish(true, true);
}

void TSynthPort::send(const std::uint8_t* bytes, std::size_t size) noexcept
{
    if (size < 2)
        return;
    const int channel = bytes[0] & 0x0F;
    switch (bytes[0] & 0xF0) {
    case 0xC0: {
        std::lock_guard lock(programMutex_);
        programs_[static_cast<std::size_t>(channel)].store(bytes[1]);
        if (ready_.load())
            engine_->programChange(channel, bytes[1]);
        return;
    }
    case 0x90:
        if (size >= 3 && ready_.load()) {
            if (bytes[2] == 0)
                engine_->noteOff(channel, bytes[1]);
            else
                engine_->noteOn(channel, bytes[1], bytes[2]);
        }
        return;
    case 0x80:
        if (size >= 3 && ready_.load())
            engine_->noteOff(channel, bytes[1]);
        return;
    case 0xB0:
        if (size >= 3 && ready_.load())
            engine_->controlChange(channel, bytes[1], bytes[2]);
        return;
    default:
        return;
    }
}

bool TSynthPort::waitReady(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(readyMutex_);
    readyChanged_.wait_for(lock, timeout, [this] { return loadDone_; });
    return ready_.load();
}

bool TSynthPort::silent() const
{
    std::unique_lock lock(readyMutex_);
    readyChanged_.wait(lock, [this] { return setUpDone_; });
    return !audible_ || loadFailed_.load();
}
