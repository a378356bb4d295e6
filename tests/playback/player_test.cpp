// The MIDI output: message layout, closed ports, device numbers, and the chord's sounding operations.
#include <gtest/gtest.h>

#include "model/chords.h"
#include "playback/chordsound.h"
#include "playback/player.h"
#include "playback/soundsystem.h"
#include "support.h"

namespace {

using TBytesList = std::vector<std::vector<std::uint8_t>>;

// Turns every message the record holds into its raw bytes, in the order sent, so a test can
// compare the whole stream with one literal list.
TBytesList bytes(support::TRecord& record)
{
    TBytesList out;
    for (const auto& m : record.snapshot())
        out.push_back(m.bytes());
    return out;
}

// Every test starts with the player attached to a recording port as device 3, so each byte the
// player sends can be read back from record.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override { player.attach(std::make_unique<support::TRecordingPort>(record), 3); }

    // Declared before player, so it is built first and destroyed last, after the player it was
    // handed to.
    support::TRecord record;
    TPlayer player;
};

}  // namespace

// Each status byte is the message type in the high nibble and the channel in the low one. For
// example, note-on on channel 1 is 0x91, note-off on channel 2 is 0x82, and program change on
// channel 9 is 0xC9. A program change carries one data byte, so it is two bytes long.
TEST_F(PlayerTest, SendsShortMessagesWithTheChannelInTheStatusByte)
{
    EXPECT_EQ(player.deviceNumber(), 3);
    EXPECT_FALSE(player.silent());
    player.noteOn(1, 60, 100);
    player.noteOff(2, 48, 110);
    player.programChange(9, 89);
    player.noteOn(0, 200, 300);  // out-of-range data bytes keep the stream valid
    // The last message shows the data bytes masked to seven bits: 200 & 0x7F = 72 (0x48) and 300 &
    // 0x7F = 44 (0x2C), so no data byte has its top bit set.
    EXPECT_EQ(bytes(record), (TBytesList{{0x91, 0x3C, 0x64}, {0x82, 0x30, 0x6E}, {0xC9, 0x59}, {0x90, 0x48, 0x2C}}));
}

// When the player leaves a port, it sends All Notes Off (controller 123, value 0) to each channel
// that had a note-on. The expected channels come out in ascending order, 0, 2, 9, not in the order
// they were struck, 2, 9, 0. Channel 2 is included although its note was already released.
TEST_F(PlayerTest, AllNotesOffGoesToEveryChannelANoteWasStruckOnAtADeviceChangeAndAtClose)
{
    // An output that dropped a note-off is silenced anyway when the player leaves it.
    player.noteOn(2, 45, 120);
    player.noteOff(2, 45, 120);
    player.programChange(5, 1);  // no note: no All Notes Off on channel 5
    player.noteOn(9, 60, 80);
    player.noteOn(0, 72, 100);
    support::TRecord next;
    // Attaching a second port makes the silencing go to the first port; the new port starts with
    // no channels struck.
    player.attach(std::make_unique<support::TRecordingPort>(next), 4);
    EXPECT_EQ(bytes(record), (TBytesList{{0x92, 45, 120}, {0x82, 45, 120}, {0xC5, 1}, {0x99, 60, 80}, {0x90, 72, 100},
                                         {0xB0, 123, 0}, {0xB2, 123, 0}, {0xB9, 123, 0}}));
    player.noteOn(1, 60, 90);
    player.allNotesOff();
    player.allNotesOff();  // once to a channel struck since the last time
    player.noteOn(3, 61, 90);
    // Close silences only channel 3, because channel 1 was already cleared by the first
    // allNotesOff.
    player.close();
    EXPECT_EQ(bytes(next), (TBytesList{{0x91, 60, 90}, {0xB1, 123, 0}, {0x93, 61, 90}, {0xB3, 123, 0}}));
}

// After close the device number is -1 and every later send is dropped; record stays empty although
// the fixture had attached it.
TEST_F(PlayerTest, SendsNothingOnceClosed)
{
    player.close();
    EXPECT_EQ(player.deviceNumber(), -1);
    EXPECT_FALSE(player.isOpen());
    player.noteOn(1, 60, 100);
    player.programChange(1, 1);
    EXPECT_TRUE(bytes(record).empty());
}

// Both -1 and one past the last listed device are out of range. The error text must name the
// device number. Afterwards the player is closed, even though the fixture had device 3 open before
// the failed open.
TEST_F(PlayerTest, OpeningANonexistentDeviceFailsByNameAndLeavesThePlayerClosed)
{
    const int past = static_cast<int>(outputDeviceNames().size());
    for (int device : {-1, past}) {
        try {
            player.open(device);
            ADD_FAILURE() << "device " << device << " opened";
        } catch (const TMidiError& error) {
            EXPECT_NE(std::string(error.what()).find("MIDI device " + std::to_string(device)), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(player.deviceNumber(), -1);
    }
}

// The chord goes to channel 1 with velocities 100, 80, 80, 120 from soprano to bass, and note-offs
// repeat those velocities. preparePlayer sends programs 89 and 32 to channels 1 and 2;
// sendStartupPrograms sends those two and also 1 to channel 0 and 93 to channel 4.
TEST_F(PlayerTest, ChordPreviewSoundsItsFourVoicesOnTheChordChannel)
{
    const TKey key(0, false);
    TChord chord = TChord::dominantThreeChord();
    chord.setVoicing(25, 23, 21, 11);  // 69 65 62 45
    soundOn(chord, player, key);
    soundOff(chord, player, key);
    chord.clearVoicing();
    soundOn(chord, player, key);  // no voicing: nothing
    preparePlayer(player);
    sendStartupPrograms(player);
    EXPECT_EQ(bytes(record), (TBytesList{{0x91, 69, 100}, {0x91, 65, 80}, {0x91, 62, 80}, {0x91, 45, 120},
                                         {0x81, 69, 100}, {0x81, 65, 80}, {0x81, 62, 80}, {0x81, 45, 120},
                                         {0xC1, 89}, {0xC2, 32},
                                         {0xC1, 89}, {0xC2, 32}, {0xC0, 1}, {0xC4, 93}}));
}

// Device 0 must be the built-in synthesizer. Opening it twice in a row on the same player must
// work each time.
TEST(DeviceTest, TheBuiltInSynthesizerIsDeviceZeroAndOpensWithoutSoundHardware)
{
    const auto names = outputDeviceNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], "Built-in synthesizer (FluidSynth)");
    std::vector<std::string> notices;
    setSoundNoticeHandler([&](const std::string& text) { notices.push_back(text); });
    TPlayer player;
    for (int round = 0; round < 2; ++round) {
        player.open(0);
        EXPECT_EQ(player.deviceNumber(), 0);
        // The audio output is looked for in the background; silent() waits until it is known, notice included.
        const bool silent = player.silent();
        // silent() is true exactly when a notice about the missing audio output was given.
        EXPECT_EQ(silent, !notices.empty());
        sendStartupPrograms(player);
        player.noteOn(0, 60, 100);  // silent where there is no audio output, never an error
        player.noteOff(0, 60, 100);
    }
    player.close();
    // A closed player reports silent.
    EXPECT_TRUE(player.silent());
    EXPECT_LE(notices.size(), 1u) << "the missing audio output is reported once";
    setSoundNoticeHandler(nullptr);
}

// soundNotice passes the same text to the handler only the first time.
TEST(DeviceTest, EachNoticeIsGivenOnce)
{
    int count = 0;
    setSoundNoticeHandler([&](const std::string&) { ++count; });
    soundNotice("test notice");
    soundNotice("test notice");
    setSoundNoticeHandler(nullptr);
    EXPECT_EQ(count, 1);
}
