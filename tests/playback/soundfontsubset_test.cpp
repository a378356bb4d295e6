// Soundfont subsets: the presets the program plays sound exactly as from the whole soundfont, and a file whose
// structure does not hold together is refused (it is then read whole).
#include <gtest/gtest.h>

#include <filesystem>

#include "filecheck.h"
#include "playback/chordsound.h"
#include "playback/soundfontsubset.h"
#include "playback/soundmodule.h"

namespace {

// Each test uses whichever of these soundfonts are installed.
const char* const SOUNDFONTS[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

// Two seconds of every instrument the program uses, and of a channel that keeps its default, as 16-bit stereo.
std::vector<std::int16_t> play(const std::string& soundfont, const std::vector<TSoundfontPreset>& presets)
{
    // Without a sound backend or a loadable soundfont the result is empty, which the caller's
    // ASSERT reports.
    TSoundBackend* backend = soundBackend();
    if (backend == nullptr)
        return {};
    TSynthSettings settings;
    settings.live = false;
    const std::unique_ptr<TSynthEngine> synth = backend->newSynth(settings);
    if (synth == nullptr || !synth->loadSoundfont(soundfont, presets))
        return {};
    for (const TProgramChange& change : STARTUP_PROGRAMS)
        synth->programChange(change.channel, change.program);
    // Two seconds of 16-bit stereo at 44100 Hz: each writeStereo call below fills 44100 frames,
    // 88200 samples, one second.
    std::vector<std::int16_t> out(2 * 88200);
    // Channels 4 and 5 get no startup program, so they keep the default. Three keys per channel
    // reach low, middle and high sample zones.
    for (const int channel : {MELODY_CHANNEL, CHORD_CHANNEL, BASS_CHANNEL, 4, 5, CLICK_CHANNEL})
        for (const int key : {36, 60, 76})
            synth->noteOn(channel, key, 100);
    synth->writeStereo(out.data(), 44100);
    // The click channel gets no note-off here. The second second records the release of the other
    // channels.
    for (const int channel : {MELODY_CHANNEL, CHORD_CHANNEL, BASS_CHANNEL, 4, 5})
        for (const int key : {36, 60, 76})
            synth->noteOff(channel, key);
    synth->writeStereo(out.data() + 88200, 44100);
    return out;
}

}  // namespace

// For each installed soundfont, the subset must hold exactly the program's presets and be under a
// third of the file size. Rendering must also match sample for sample with and without the preset
// restriction.
TEST(SoundfontSubset, ThePresetsInUseSoundAsFromTheWholeSoundfont)
{
    int tried = 0;
    for (const char* soundfont : SOUNDFONTS) {
        if (!std::filesystem::exists(soundfont))
            continue;
        ++tried;
        const auto subset = TSoundfontSubset::build(soundfont, soundfontPresets());
        ASSERT_NE(subset, nullptr) << soundfont;
        EXPECT_EQ(subset->presetCount(), soundfontPresets().size()) << soundfont;
        EXPECT_LT(subset->size(), std::filesystem::file_size(soundfont) / 3) << soundfont;

        const std::vector<std::int16_t> whole = play(soundfont, {});
        ASSERT_FALSE(whole.empty()) << "the sound module cannot render";
        // The render must not be all zeros, or the equality check below would prove nothing.
        EXPECT_NE(std::count(whole.begin(), whole.end(), 0), static_cast<long>(whole.size()));
        EXPECT_TRUE(whole == play(soundfont, soundfontPresets())) << soundfont;
    }
    if (tried == 0)
        GTEST_SKIP() << "no General MIDI soundfont installed";
}

// Each damaged file must give nullptr: empty, a wrong RIFF tag, cut to half, or missing its last
// 100 bytes.
TEST(SoundfontSubset, AFileThatIsNoSoundfontOrLacksThePresetsIsRefused)
{
    if (!std::filesystem::exists(SOUNDFONTS[0]))
        GTEST_SKIP() << "TimGM6mb soundfont not installed";
    support::TTempDir dir;
    const std::vector<std::uint8_t> original = support::readFile(SOUNDFONTS[0]);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", {'R', 'I', 'F', 'X', 4, 0, 0, 0, 's', 'f', 'b', 'k'}},
        {"cut short", {original.begin(), original.begin() + static_cast<long>(original.size() / 2)}},
        {"preset data cut short", {original.begin(), original.end() - 100}},
    };
    for (const auto& c : cases) {
        support::writeFile(dir.file("bad.sf2"), c.bytes);
        EXPECT_EQ(TSoundfontSubset::build(dir.file("bad.sf2").string(), soundfontPresets()), nullptr) << c.name;
    }
    // A preset the soundfont does not contain, or a file that does not exist, also gives nullptr.
    EXPECT_EQ(TSoundfontSubset::build(SOUNDFONTS[0], {{7, 77}}), nullptr);
    EXPECT_EQ(TSoundfontSubset::build(dir.file("missing.sf2").string(), soundfontPresets()), nullptr);
}

// parseName returns the presets sorted and with duplicates removed: {128,0},{0,89},{0,89} comes
// back as {0,89},{128,0}. An empty preset list gives an empty name. A path with no preset list, an
// empty list, a non-number or a preset without its colon part is not a subset name.
TEST(SoundfontSubset, ANameCarriesThePathAndThePresets)
{
    const std::string name = TSoundfontSubset::nameOf("/a/b.sf2", {{128, 0}, {0, 89}, {0, 89}});
    const auto parsed = TSoundfontSubset::parseName(name);
    ASSERT_TRUE(parsed.has_value()) << name;
    EXPECT_EQ(parsed->path, "/a/b.sf2");
    EXPECT_EQ(parsed->presets, (std::vector<TSoundfontPreset>{{0, 89}, {128, 0}}));
    EXPECT_EQ(TSoundfontSubset::nameOf("/a/b.sf2", {}), "");
    for (const char* ordinary : {"/a/b.sf2", "/a/b.sf2#presets=", "/a/b.sf2#presets=0:x", "/a/b.sf2#presets=0"})
        EXPECT_FALSE(TSoundfontSubset::parseName(ordinary).has_value()) << ordinary;
}
