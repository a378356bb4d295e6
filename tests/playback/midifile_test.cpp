// The Standard MIDI File writer: exact bytes, checked again by midicsv and mido.
#include <gtest/gtest.h>

#include "model/composition.h"
#include "playback/midifile.h"
#include "playback/motiveplayer.h"
#include "support.h"

using support::chordAt;
using support::motive;

namespace {

// Format 1, four tracks, division 0x0078 = 120 ticks per quarter note.
TBytes header() { return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 4, 0, 0x78}; }

// A track chunk: the tag, the data length as four big-endian bytes, then the data.
TBytes chunk(const TBytes& data)
{
    TBytes out = {'M', 'T', 'r', 'k'};
    const auto length = bigEndian32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), length.begin(), length.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Time signature (nn, dd as a power of two, 24 clocks per click, 8 thirty-seconds per quarter),
// key signature (sf, second byte 0) and tempo (three bytes of microseconds per quarter), each at
// delta 0, then End of Track.
TBytes conductor(std::uint8_t nn, std::uint8_t dd, std::uint8_t sf, std::array<std::uint8_t, 3> tempo)
{
    return chunk({0x00, 0xFF, 0x58, 0x04, nn, dd, 0x18, 0x08, 0x00, 0xFF, 0x59, 0x02, sf, 0x00, 0x00, 0xFF, 0x51, 0x03,
                  tempo[0], tempo[1], tempo[2], 0x00, 0xFF, 0x2F, 0x00});
}

TBytes concat(std::initializer_list<TBytes> parts)
{
    TBytes out;
    for (const TBytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// u.on is stored as 1 or 0.
TPlayUnit event(int time, int channel, int note, int velocity, bool on)
{
    TPlayUnit u;
    u.time = time;
    u.channel = channel;
    u.note = note;
    u.velocity = velocity;
    u.on = on ? 1 : 0;
    return u;
}

// Writes the bytes to a file and has midicsv and mido read it.
std::string checked(const TBytes& bytes)
{
    support::TTempDir dir;
    const auto path = dir.file("out.mid");
    support::writeFile(path, bytes);
    // The file lives only as long as dir; the returned text is midicsv's reading.
    return support::checkWithOutsideReaders(path);
}

// The three note tracks of a period without notes: one program change each (channel 0 program 1,
// channel 1 program 0x59, channel 2 program 0x20) and End of Track.
const TBytes EMPTY_NOTE_TRACKS = concat({chunk({0x00, 0xC0, 0x01, 0x00, 0xFF, 0x2F, 0x00}),
                                         chunk({0x00, 0xC1, 0x59, 0x00, 0xFF, 0x2F, 0x00}),
                                         chunk({0x00, 0xC2, 0x20, 0x00, 0xFF, 0x2F, 0x00})});

}  // namespace

TEST(MidiFileTest, VariableLengthQuantities)
{
    // Seven bits per byte, high bit set on all but the last: 180 = 1 × 128 + 52 gives 0x81 0x34;
    // 0x0FFFFFFF is the largest value that fits in four bytes.
    const std::vector<std::pair<std::uint32_t, TBytes>> cases = {
        {0, {0x00}},          {127, {0x7F}},       {128, {0x81, 0x00}},
        {180, {0x81, 0x34}},  {16383, {0xFF, 0x7F}}, {16384, {0x81, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [value, expected] : cases) {
        TBytes out;
        appendVariableLength(out, value);
        EXPECT_EQ(out, expected) << value;
    }
    // Most significant byte first.
    EXPECT_EQ(bigEndian32(0x0A2C2B0F), (std::array<std::uint8_t, 4>{0x0A, 0x2C, 0x2B, 0x0F}));
}

TEST(MidiFileTest, TheWorkedExampleTrack)
{
    const TBytes file = midiFileBytes({event(0, 0, 67, 110, true), event(120, 0, 67, 110, false)}, TMeasure(2, 120),
                                      TKey(0, false), 100);
    // Length 0x0F counts the 15 data bytes: program change, note-on 67 velocity 110, delta 0x78 =
    // 120, note-off, End of Track.
    const TBytes melody = {'M', 'T', 'r', 'k', 0x00, 0x00, 0x00, 0x0F, 0x00, 0xC0, 0x01, 0x00, 0x90,
                           0x43, 0x6E, 0x78, 0x80, 0x43, 0x6E, 0x00, 0xFF, 0x2F, 0x00};
    const TBytes expected = concat({header(), conductor(2, 2, 0, {0x0A, 0x2C, 0x2B}), melody,
                                    chunk({0x00, 0xC1, 0x59, 0x00, 0xFF, 0x2F, 0x00}),
                                    chunk({0x00, 0xC2, 0x20, 0x00, 0xFF, 0x2F, 0x00})});
    EXPECT_EQ(file, expected);
    const std::string csv = checked(file);
    // midicsv numbers tracks from 1, so track 2 is the melody after the conductor.
    EXPECT_NE(csv.find("2, 0, Note_on_c, 0, 67, 110"), std::string::npos) << csv;
    EXPECT_NE(csv.find("2, 120, Note_off_c, 0, 67, 110"), std::string::npos) << csv;
}

TEST(MidiFileTest, ConductorTrackStatesMetreKeyAndTempo)
{
    struct TCase {
        TMeasure measure;
        int sign;
        int temp;
        TBytes expected;
    };
    // dd follows the beat length at 120 ticks a quarter: 120 gives 2, 60 gives 3, 240 gives 1, 30
    // gives 4; sf is the sign as a two's-complement byte, -2 becoming 0xFE. Tempo bytes: temp 100
    // is 666667 µs, 50 is 1000000, 150 is 333333.
    const std::vector<TCase> cases = {
        {TMeasure(2, 120), -2, 100, conductor(2, 2, 0xFE, {0x0A, 0x2C, 0x2B})},
        {TMeasure(3, 120), 0, 50, conductor(3, 2, 0x00, {0x0F, 0x42, 0x40})},
        {TMeasure(4, 120), -4, 150, conductor(4, 2, 0xFC, {0x05, 0x16, 0x15})},
        {TMeasure(3, 60), 7, 100, conductor(3, 3, 0x07, {0x0A, 0x2C, 0x2B})},
        {TMeasure(6, 60), -7, 100, conductor(6, 3, 0xF9, {0x0A, 0x2C, 0x2B})},
        {TMeasure(2, 240), 1, 100, conductor(2, 1, 0x01, {0x0A, 0x2C, 0x2B})},
        {TMeasure(4, 30), 0, 100, conductor(4, 4, 0x00, {0x0A, 0x2C, 0x2B})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.measure.beatsPerMeasure() << "/" << c.measure.beatValue() << " sign "
                                        << c.sign << " temp " << c.temp);
        // A period without motives: four tracks all the same, the note tracks holding only their programs.
        TPeriodData period;
        period.setMeasure(c.measure);
        period.setKey(TKey(c.sign, true));
        period.assignTemp(c.temp);
        const TBytes file = midiFileBytes(period);
        EXPECT_EQ(file, concat({header(), c.expected, EMPTY_NOTE_TRACKS}));
        // Run only for the outside readers; the text is not inspected.
        checked(file);
    }
}

TEST(MidiFileTest, RunningStatusAndDeltas)
{
    // Two note-ons in a row share a status byte; a note-off after a note-on repeats it; an event earlier than the
    // one before it is written with delta 0; channels other than 0..2 are left out.
    const TBytes file = midiFileBytes({event(0, 1, 60, 90, true), event(0, 1, 64, 90, true), event(0, 9, 62, 100, true),
                                       event(16384, 1, 60, 90, false), event(16384, 1, 64, 90, false),
                                       event(100, 1, 67, 90, true), event(227, 1, 67, 90, false)},
                                      TMeasure(2, 120), TKey(0, false), 100);
    // 0x81 0x80 0x00 is delta 16384; the events at 100 and 227 lie before 16384 and get delta 0,
    // and the note-on at 100 restates 0x91 after the note-offs.
    const TBytes chords = chunk({0x00, 0xC1, 0x59, 0x00, 0x91, 0x3C, 0x5A, 0x00, 0x40, 0x5A,
                                 0x81, 0x80, 0x00, 0x81, 0x3C, 0x5A, 0x00, 0x40, 0x5A,
                                 0x00, 0x91, 0x43, 0x5A, 0x00, 0x81, 0x43, 0x5A, 0x00, 0xFF, 0x2F, 0x00});
    const TBytes expected = concat({header(), conductor(2, 2, 0, {0x0A, 0x2C, 0x2B}),
                                    chunk({0x00, 0xC0, 0x01, 0x00, 0xFF, 0x2F, 0x00}), chords,
                                    chunk({0x00, 0xC2, 0x20, 0x00, 0xFF, 0x2F, 0x00})});
    EXPECT_EQ(file, expected);
    checked(file);
}

TEST(MidiFileTest, APeriodBecomesItsOfflinePlayList)
{
    // Sentences of phrases of motives are read in order; the held last chord ends the chord tracks.
    TPeriodData period;
    period.setKey(TKey(0, false));
    period.setMeasure(TMeasure(2, 120));
    TSentenceData sentence;
    TPhraseData phrase;
    phrase.appendMotive(motive(0, {chordAt(0, {24, 22, 20, 13})}, {TNote(0, 24, 120), TNote(120, 22, 120)}));
    phrase.appendMotive(motive(0, {chordAt(0, {25, 23, 21, 11})}, {TNote(0, 21, 240)}));
    sentence.appendPhrase(phrase);
    period.appendSentence(sentence);
    const TBytes file = midiFileBytes(period);
    // 0x78 is 120 ticks and 0x81 0x70 is 240: 67 and 64 hold 120 ticks each, then 62 holds 240
    // with velocity 110.
    const TBytes melody = chunk({0x00, 0xC0, 0x01, 0x00, 0x90, 67, 110, 0x78, 0x80, 67, 110, 0x00, 0x90, 64, 105,
                                 0x78, 0x80, 64, 105, 0x00, 0x90, 62, 110, 0x81, 0x70, 0x80, 62, 110, 0x00, 0xFF, 0x2F,
                                 0x00});
    // Channel 1 holds 67, 64, 60 for the first motive, then 69, 65, 62 for the second, each chord
    // 240 ticks.
    const TBytes upper = chunk({0x00, 0xC1, 0x59, 0x00, 0x91, 67, 90, 0x00, 64, 90, 0x00, 60, 90,
                                0x81, 0x70, 0x81, 67, 90, 0x00, 64, 90, 0x00, 60, 90,
                                0x00, 0x91, 69, 90, 0x00, 65, 90, 0x00, 62, 90,
                                0x81, 0x70, 0x81, 69, 90, 0x00, 65, 90, 0x00, 62, 90, 0x00, 0xFF, 0x2F, 0x00});
    // Channel 2 carries the bass, 48 then 45, 240 ticks each.
    const TBytes bass = chunk({0x00, 0xC2, 0x20, 0x00, 0x92, 48, 110, 0x81, 0x70, 0x82, 48, 110, 0x00, 0x92, 45, 110,
                               0x81, 0x70, 0x82, 45, 110, 0x00, 0xFF, 0x2F, 0x00});
    EXPECT_EQ(file, concat({header(), conductor(2, 2, 0, {0x0A, 0x2C, 0x2B}), melody, upper, bass}));
    checked(file);
}
