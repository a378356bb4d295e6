#include "playback/synthport.h"

#include <filesystem>
#include <system_error>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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
    {
        std::lock_guard lock(wantedMutex_);
        closing_ = true;
    }
    wantedChanged_.notify_all();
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
    if (!engine_->loadSoundfont(soundfont)) {
        loadFailed_.store(true);
        soundNotice("The soundfont " + soundfont + " could not be loaded: the built-in synthesizer is silent");
        publish(true, true);
        return;
    }
    {
        // Program changes that came while loading were kept; apply them (loading their samples) before any note
        // can sound. The other channels let go of the instrument the soundfont gave them until they are used.
        std::lock_guard lock(programMutex_);
        std::uint16_t bare = 0;
        for (int channel = 0; channel < 16; ++channel) {
            if (const int program = programs_[static_cast<std::size_t>(channel)].load(); program >= 0) {
                engine_->programChange(channel, program);
            } else {
                engine_->releaseProgram(channel);
                bare = static_cast<std::uint16_t>(bare | (1u << channel));
            }
        }
        bare_.store(bare);
        ready_.store(true);
    }
    publish(true, true);
#ifdef __GLIBC__
    // Reading the soundfont leaves megabytes of freed parsing memory that malloc would otherwise keep.
    malloc_trim(0);
#endif
    serveChannels();
}

void TSynthPort::serveChannels()
{
    std::unique_lock lock(wantedMutex_);
    for (;;) {
        wantedChanged_.wait(lock, [this] { return closing_ || wanted_ != 0; });
        if (closing_)
            return;
        const std::uint16_t wanted = std::exchange(wanted_, std::uint16_t{0});
        lock.unlock();
        for (int channel = 0; channel < 16; ++channel) {
            const auto bit = static_cast<std::uint16_t>(1u << channel);
            if ((wanted & bit) == 0)
                continue;
            std::lock_guard programs(programMutex_);
            // A program change may have come first and given the channel its instrument.
            if ((bare_.load() & bit) != 0) {
                // Program 0 is the default: the drum kit on the percussion channel, the piano elsewhere.
                engine_->programChange(channel, 0);
                bare_.fetch_and(static_cast<std::uint16_t>(~bit));
            }
        }
        {
            std::lock_guard ready(readyMutex_);
        }
        readyChanged_.notify_all();
        lock.lock();
    }
}

void TSynthPort::wantChannels(std::uint16_t channels) noexcept
{
    {
        std::lock_guard lock(wantedMutex_);
        wanted_ = static_cast<std::uint16_t>(wanted_ | channels);
    }
    wantedChanged_.notify_one();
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
        if (ready_.load()) {
            engine_->programChange(channel, bytes[1]);
            bare_.fetch_and(static_cast<std::uint16_t>(~(1u << channel)));
        }
        return;
    }
    case 0x90:
        if (size >= 3 && ready_.load()) {
            if (bytes[2] != 0 && (bare_.load() & (1u << channel)) != 0) {
                wantChannels(static_cast<std::uint16_t>(1u << channel));
                return;
            }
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
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(readyMutex_);
    readyChanged_.wait_until(lock, deadline, [this] { return loadDone_; });
    if (!ready_.load())
        return false;
    lock.unlock();
    // Whoever waits means to play at once: every channel gets its instrument now, so that no first note is lost.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    prepareChannels(0xFFFF, left);
    return true;
}

void TSynthPort::prepareChannels(std::uint16_t channels, std::chrono::milliseconds timeout)
{
    if (!ready_.load())
        return;
    const auto bare = static_cast<std::uint16_t>(bare_.load() & channels);
    if (bare == 0)
        return;
    std::unique_lock lock(readyMutex_);
    wantChannels(bare);
    readyChanged_.wait_for(lock, timeout, [&] { return (bare_.load() & bare) == 0; });
}

bool TSynthPort::silent() const
{
    std::unique_lock lock(readyMutex_);
    readyChanged_.wait(lock, [this] { return setUpDone_; });
    return !audible_ || loadFailed_.load();
}
