/*
 * Runs the built-in synthesizer port. The constructor checks for a soundfont and the module, then
 * starts a loader thread that runs setUp and, once the soundfont is in, stays in serveChannels.
 * Senders never load instruments: a program change marks a channel bare, holdNote parks that
 * channel's notes, and wantChannels wakes the loader, which sets the program, plays the parked
 * notes and clears the bit. Progress is published under readyMutex_ through readyChanged_, which
 * waitReady, prepareChannels and silent wait on.
 */
#include "playback/synthport.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "playback/chordsound.h"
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

TSynthPort::TSynthPort(const std::string& soundfont) : TSynthPort(nullptr, soundfont) {}

TSynthPort::TSynthPort(std::unique_ptr<TSynthEngine> engine, const std::string& soundfont)
{
    // -1 marks a channel with no program change yet; serveChannels turns it into program 0.
    for (auto& program : programs_)
        program.store(-1);
    const std::string path = soundfont.empty() ? defaultSoundfont() : soundfont;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        throw TMidiError(std::string(OPEN_ERROR) + ": no General MIDI soundfont found");
    // An engine from the caller needs no module, so only the module path checks for the file here
    // and throws rather than going silent later.
    if (std::string missing; engine == nullptr && !soundModuleFound(&missing))
        throw TMidiError(std::string(OPEN_ERROR) + ": " + missing);
    try {
        loader_ = std::thread(&TSynthPort::setUp, this, path, std::move(engine));
    } catch (const std::system_error&) {
        setUp(path, std::move(engine));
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
    // setUpDone_ releases silent() and loadDone_ releases waitReady; both are only ever set to
    // true.
    setUpDone_ = true;
    audible_ = audible;
    loadDone_ = loadDone;
    readyChanged_.notify_all();
}

void TSynthPort::setUp(const std::string& soundfont, std::unique_ptr<TSynthEngine> engine)
{
    std::string error;
    // With a caller's engine the module is never touched.
    TSoundBackend* backend = engine != nullptr ? nullptr : soundBackend(&error);
    if (engine == nullptr && backend != nullptr)
        engine = backend->newSynth({});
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
    // Audible is published before the soundfont loads, so silent() answers without waiting for the
    // load.
    publish(true, false);
    if (!engine_->loadSoundfont(soundfont, soundfontPresets())) {
        loadFailed_.store(true);
        soundNotice("The soundfont " + soundfont + " could not be loaded: the built-in synthesizer is silent");
        publish(true, true);
        return;
    }
    // ready_ is set before publish, so a waitReady woken by loadDone_ sees it. send reads engine_
    // only after seeing ready_.
    ready_.store(true);
    publish(true, true);
#ifdef __GLIBC__
    // Reading the soundfont leaves freed parsing memory that malloc would otherwise keep.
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
        // All wanted bits are taken at once and the lock is dropped, so senders can ask for more
        // while instruments load; those wake the next round.
        const std::uint16_t wanted = std::exchange(wanted_, std::uint16_t{0});
        lock.unlock();
        for (int channel = 0; channel < 16; ++channel) {
            const auto bit = static_cast<std::uint16_t>(1u << channel);
            if ((wanted & bit) == 0)
                continue;
            std::lock_guard programs(programMutex_);
            // A channel can be asked for twice before it is served; once its bit is clear, the
            // later request is skipped.
            if ((bare_.load() & bit) == 0)
                continue;
            // Program 0 is the default: the drum kit on the percussion channel, the piano elsewhere.
            engine_->programChange(channel, std::max(0, programs_[static_cast<std::size_t>(channel)].load()));
            // The bit is cleared under programMutex_, so holdNote either parks a note before this
            // and it is played below, or sees the bit clear and the note goes straight to the
            // engine.
            bare_.fetch_and(static_cast<std::uint16_t>(~bit));
            THeldNotes& held = held_[static_cast<std::size_t>(channel)];
            for (std::size_t i = 0; i < held.count; ++i)
                engine_->noteOn(channel, held.notes[i].key, held.notes[i].velocity);
            held.count = 0;
        }
        {
            // Taking readyMutex_ orders the bare_ change before the notify, so a prepareChannels
            // waiter checking bare_ under that lock cannot miss it.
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

bool TSynthPort::holdNote(int channel, int key, int velocity) noexcept
{
    const auto bit = static_cast<std::uint16_t>(1u << channel);
    std::lock_guard lock(programMutex_);
    if ((bare_.load() & bit) == 0)
        return false;
    THeldNotes& held = held_[static_cast<std::size_t>(channel)];
    const auto end = held.notes.begin() + static_cast<std::ptrdiff_t>(held.count);
    // A note-off removes every parked note-on of that key and counts as handled, so it never
    // reaches the engine and does not wake the loader.
    if (velocity == 0) {
        held.count = static_cast<std::size_t>(
            std::remove_if(held.notes.begin(), end, [&](const auto& note) { return note.key == key; }) -
            held.notes.begin());
        return true;
    }
    // Past 16 parked notes a note-on is dropped, but the loader is still asked for the instrument.
    if (held.count < held.notes.size())
        held.notes[held.count++] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(velocity)};
    wantChannels(bit);
    return true;
}

void TSynthPort::send(const std::uint8_t* bytes, std::size_t size) noexcept
{
    if (size < 2)
        return;
    const int channel = bytes[0] & 0x0F;
    const auto bit = static_cast<std::uint16_t>(1u << channel);
    switch (bytes[0] & 0xF0) {
    case 0xC0: {
        std::lock_guard lock(programMutex_);
        // The program is stored even before the soundfont is in, and the loader reads the latest
        // one when it serves the channel.
        const int before = programs_[static_cast<std::size_t>(channel)].exchange(bytes[1]);
        // Only the loader loads an instrument, never the thread that sends: a channel without one gets this one
        // with its first note, a channel that has one gets it now, its notes held meanwhile.
        if (ready_.load() && (bare_.load() & bit) == 0 && before != bytes[1]) {
            bare_.fetch_or(bit);
            wantChannels(bit);
        }
        return;
    }
    case 0x90:
    case 0x80: {
        if (size < 3 || !ready_.load())
            return;
        // Both a note-off and a note-on of velocity 0 end up with velocity 0, and so as a
        // note-off.
        const int velocity = (bytes[0] & 0xF0) == 0x80 ? 0 : bytes[2];
        // bare_ is checked again under programMutex_ in holdNote; if the instrument came in
        // between, the note goes straight to the engine.
        if ((bare_.load() & bit) != 0 && holdNote(channel, bytes[1], velocity))
            return;
        if (velocity == 0)
            engine_->noteOff(channel, bytes[1]);
        else
            engine_->noteOn(channel, bytes[1], velocity);
        return;
    }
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
    // loadDone_ is set on failure too, so ready_ decides success afterwards.
    readyChanged_.wait_until(lock, deadline, [this] { return loadDone_; });
    if (!ready_.load())
        return false;
    lock.unlock();
    // Whoever waits means to play at once: every channel gets its instrument now, so that no first note is late.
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
    // The loader is woken while readyMutex_ is held, so its notify after serving cannot come
    // before this wait begins.
    wantChannels(bare);
    readyChanged_.wait_for(lock, timeout, [&] { return (bare_.load() & bare) == 0; });
}

bool TSynthPort::silent() const
{
    std::unique_lock lock(readyMutex_);
    // Blocks until setUp has published once, which happens before any soundfont load.
    readyChanged_.wait(lock, [this] { return setUpDone_; });
    return !audible_ || loadFailed_.load();
}
