// Offline rendering through the built-in synthesizer, measured with sox.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/composition.h"
#include "playback/render.h"
#include "playback/synthport.h"
#include "support.h"

using support::chordAt;
using support::motive;

namespace {

// A small General MIDI soundfont. Each test is skipped when it is not installed.
const char* SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

TPeriodData shortPeriod()
{
    TPeriodData period;
    period.setMeasure(TMeasure(2, 120));
    period.assignTemp(150);  // a quarter lasts 400 ms
    TSentenceData sentence;
    TPhraseData phrase;
    phrase.appendMotive(motive(0, {chordAt(0, {24, 22, 20, 13})}, {TNote(0, 24, 120), TNote(120, 22, 120)}));
    phrase.appendMotive(motive(0, {chordAt(0, {25, 23, 21, 11})}, {TNote(0, 21, 240)}));
    sentence.appendPhrase(phrase);
    period.appendSentence(sentence);
    return period;
}

// sox writes its stat report to stderr, hence 2>&1. The number after the colon that follows the
// field label is parsed. A missing field records a failure and gives 0.
double soxValue(const std::filesystem::path& wav, const std::string& field)
{
    const std::string out = support::run("sox '" + wav.string() + "' -n stat 2>&1");
    const auto at = out.find(field);
    EXPECT_NE(at, std::string::npos) << out;
    return at == std::string::npos ? 0.0 : std::stod(out.substr(out.find(':', at) + 1));
}

std::uint32_t little32(const TBytes& bytes, std::size_t at)
{
    // Reads a little-endian 32-bit value. The top byte is widened to unsigned before the 24-bit
    // shift, because a byte of 128 or more shifted that far does not fit in int.
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

class RenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(SMALL_SOUNDFONT))
            GTEST_SKIP() << "TimGM6mb soundfont not installed";
    }
};

}  // namespace

TEST_F(RenderTest, APeriodRendersToAudibleStereoAtTheLiveTempo)
{
    TRenderOptions options;
    options.soundfont = SMALL_SOUNDFONT;
    const TBytes wav = renderPeriodWav(shortPeriod(), options);
    // 44 bytes is the size of the header checked below, so the file must hold some samples.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size at offset 4 covers the file minus its first 8 bytes. The data size at offset
    // 40 is everything after byte 44, so the samples follow a plain 44-byte header directly.
    EXPECT_EQ(little32(wav, 4), wav.size() - 8);
    EXPECT_EQ(little32(wav, 40), wav.size() - 44);
    support::TTempDir dir;
    const auto path = dir.file("period.wav");
    support::writeFile(path, wav);
    // soxi prints one value per query: two channels, 16 bits a sample, 44100 Hz.
    EXPECT_EQ(support::run("soxi -c '" + path.string() + "'"), "2\n");
    EXPECT_EQ(support::run("soxi -b '" + path.string() + "'"), "16\n");
    EXPECT_EQ(support::run("soxi -r '" + path.string() + "'"), "44100\n");
    // Two measures of 2/4 at 400 ms a quarter, then the two seconds of dying away.
    EXPECT_NEAR(soxValue(path, "Length (seconds)"), 1.6 + 2.0, 0.05);
    EXPECT_GT(soxValue(path, "RMS     amplitude"), 0.01);
}

// A period of one empty motive is audible only through the click track, which is on unless
// options.clicks is set to false.
TEST_F(RenderTest, TheClickTrackIsOptional)
{
    TRenderOptions options;
    options.soundfont = SMALL_SOUNDFONT;
    options.tailMilliseconds = 500;  // without clicks: half a second of silence
    TPeriodData clicksOnly;
    clicksOnly.setMeasure(TMeasure(2, 120));
    TSentenceData sentence;
    TPhraseData phrase;
    phrase.appendMotive(motive(0, {}, {}));
    sentence.appendPhrase(phrase);
    clicksOnly.appendSentence(sentence);
    support::TTempDir dir;
    support::writeFile(dir.file("clicks.wav"), renderPeriodWav(clicksOnly, options));
    EXPECT_GT(soxValue(dir.file("clicks.wav"), "RMS     amplitude"), 0.001);
    options.clicks = false;
    support::writeFile(dir.file("silent.wav"), renderPeriodWav(clicksOnly, options));
    EXPECT_LT(soxValue(dir.file("silent.wav"), "Maximum amplitude"), 0.0005);  // dither only
}

TEST_F(RenderTest, AMissingSoundfontIsAnError)
{
    TRenderOptions options;
    options.soundfont = "/nonexistent/none.sf2";
    // The cast discards the returned bytes, since only the throw matters.
    EXPECT_THROW((void)renderPeriodWav(shortPeriod(), options), TRenderError);
}
