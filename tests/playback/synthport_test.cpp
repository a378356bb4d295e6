// The built-in synthesizer's port over an engine that records what it is asked: instruments load with a channel's
// first note, and notes that come meanwhile are neither lost nor left sounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "playback/chordsound.h"
#include "playback/soundmodule.h"
#include "playback/synthport.h"

namespace {

const char* SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct TEngineLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<TSoundfontPreset> presets;

    void add(std::string call)
    {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    std::vector<std::string> snapshot()
    {
        std::lock_guard lock(mutex);
        return calls;
    }
};

class TRecordingEngine final : public TSynthEngine {
public:
    explicit TRecordingEngine(TEngineLog& log) : log_(log) {}
    bool hasAudioOutput() const override { return true; }
    bool loadSoundfont(const std::string&, const std::vector<TSoundfontPreset>& presets) override
    {
        log_.presets = presets;
        log_.add("load");
        return true;
    }
    void programChange(int channel, int program) noexcept override
    {
        log_.add("program " + std::to_string(channel) + " " + std::to_string(program));
    }
    void noteOn(int channel, int key, int velocity) noexcept override
    {
        log_.add("on " + std::to_string(channel) + " " + std::to_string(key) + " " + std::to_string(velocity));
    }
    void noteOff(int channel, int key) noexcept override
    {
        log_.add("off " + std::to_string(channel) + " " + std::to_string(key));
    }
    void controlChange(int channel, int, int) noexcept override { log_.add("control " + std::to_string(channel)); }
    void writeStereo(std::int16_t*, int) noexcept override {}

private:
    TEngineLog& log_;
};

template <typename Condition>
bool waitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool logged(TEngineLog& log, const std::string& call)
{
    const auto calls = log.snapshot();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

class SynthPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(SMALL_SOUNDFONT))
            GTEST_SKIP() << "TimGM6mb soundfont not installed";
        port_.emplace(std::make_unique<TRecordingEngine>(log_), SMALL_SOUNDFONT);
        // A controller change reaches the engine only once the soundfont is in.
        ASSERT_TRUE(waitUntil([&] {
            send({0xB5, 7, 100});
            return logged(log_, "control 5");
        }));
    }

    void send(std::vector<std::uint8_t> bytes) { port_->send(bytes.data(), bytes.size()); }

    TEngineLog log_;
    std::optional<TSynthPort> port_;
};

}  // namespace

TEST_F(SynthPortTest, OnlyThePresetsInUseAreLoadedAndNoInstrumentBeforeItsFirstNote)
{
    EXPECT_EQ(log_.presets, soundfontPresets());
    send({0xC0, 1});  // kept for the channel's first note
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const std::string& call : log_.snapshot())
        EXPECT_EQ(call.rfind("program", 0), std::string::npos) << call;

    send({0x90, 60, 100});
    ASSERT_TRUE(waitUntil([&] { return logged(log_, "on 0 60 100"); }));
    const auto calls = log_.snapshot();
    const auto program = std::find(calls.begin(), calls.end(), "program 0 1");
    ASSERT_NE(program, calls.end());
    EXPECT_LT(program, std::find(calls.begin(), calls.end(), "on 0 60 100"));

    // With its instrument in, the channel plays at once; a new program is loaded by the loader, not here.
    send({0x90, 62, 90});
    EXPECT_TRUE(logged(log_, "on 0 62 90"));
    send({0xC0, 5});
    send({0x90, 64, 90});
    EXPECT_TRUE(waitUntil([&] { return logged(log_, "on 0 64 90"); }));
    const auto later = log_.snapshot();
    EXPECT_LT(std::find(later.begin(), later.end(), "program 0 5"), std::find(later.begin(), later.end(), "on 0 64 90"));
}

TEST_F(SynthPortTest, NotesReleasedWhileTheInstrumentLoadsLeaveNothingSounding)
{
    // However the loader and these messages interleave, every note that sounds is released.
    for (int key = 40; key < 80; ++key) {
        send({0x93, static_cast<std::uint8_t>(key), 100});
        send({0x83, static_cast<std::uint8_t>(key), 0});
    }
    send({0x94, 50, 100});
    send({0x94, 50, 0});  // a note-on with velocity 0 releases too
    port_->prepareChannels(1u << 3 | 1u << 4, std::chrono::seconds(5));
    std::map<std::string, int> sounding;
    for (const std::string& call : log_.snapshot()) {
        if (call.rfind("on ", 0) == 0)
            ++sounding[call.substr(3, call.rfind(' ') - 3)];
        else if (call.rfind("off ", 0) == 0)
            --sounding[call.substr(4)];
    }
    for (const auto& [note, count] : sounding)
        EXPECT_EQ(count, 0) << note;
    EXPECT_TRUE(logged(log_, "program 3 0"));
}

TEST_F(SynthPortTest, WaitingForTheSynthesizerLoadsEveryChannelsInstrument)
{
    send({0xC0, 1});
    ASSERT_TRUE(port_->waitReady(std::chrono::seconds(5)));
    EXPECT_TRUE(logged(log_, "program 0 1"));
    for (int channel = 1; channel < 16; ++channel)
        EXPECT_TRUE(logged(log_, "program " + std::to_string(channel) + " 0")) << channel;
}
