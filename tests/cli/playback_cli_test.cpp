// melvane-cli export, render, play and devices, run as the user runs them.
#include <gtest/gtest.h>

#include <chrono>

#include "../playback/filecheck.h"

namespace {

namespace fs = std::filesystem;

const fs::path EXAMPLES = MELVANE_EXAMPLES;
// The render test is skipped when this soundfont is not installed.
const char* SMALL_SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct TResult {
    int status = -1;
    // Both streams end up here because cli appends 2>&1 to the command.
    std::string out;  // standard output and standard error
};

// Runs the command line through the shell. `arguments` is pasted in as it stands, so callers quote
// each path with q.
TResult cli(const std::string& arguments)
{
    TResult result;
    // The program path is wrapped in single quotes so that a build folder with spaces stays one
    // shell word.
    result.out = support::run(std::string("'") + MELVANE_CLI + "' " + arguments + " 2>&1", &result.status);
    return result;
}

// Wraps a path in single quotes so the shell sees it as one word.
std::string q(const fs::path& path) { return "'" + path.string() + "'"; }

// Where the command line is linked statically, the sound commands run in this program beside it.
const fs::path SOUND_PROGRAM = fs::path(MELVANE_CLI).parent_path() / "melvane-cli-sound";

}  // namespace

TEST(PlaybackCliTest, ExportReproducesTheReferenceFileByteForByte)
{
    support::TTempDir dir;
    const fs::path out = dir.file("composed.mid");
    const TResult result = cli("export " + q(EXAMPLES / "composed-default.ptt") + " -o " + q(out));
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(support::readFile(out), support::readFile(EXAMPLES / "composed-default.mid"));
    // Besides matching the reference, the written file must also pass the outside MIDI readers.
    support::checkWithOutsideReaders(out);
}

TEST(PlaybackCliTest, AFailedExportLeavesTheOldFileWhole)
{
    support::TTempDir dir;
    const fs::path out = dir.file("old.mid");
    // The three bytes are no valid MIDI file, so any write over them would show up as a change.
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    support::writeFile(out, old);
    support::writeFile(dir.file("broken.ptt"), {'<', 'P', 'E', 'R'});
    // The cases are a missing input, a truncated document, no -o (a wrong call, so status 2) and
    // an output in a folder that does not exist.
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {"export " + q(dir.file("missing.ptt")) + " -o " + q(out), 1},
        {"export " + q(dir.file("broken.ptt")) + " -o " + q(out), 1},
        {"export " + q(EXAMPLES / "composed-default.ptt"), 2},
        {"export " + q(EXAMPLES / "composed-default.ptt") + " -o " + q(dir.file("no/such/folder.mid")), 1},
    };
    for (const auto& c : cases) {
        const TResult result = cli(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments << "\n" << result.out;
        // Every failure must print a reason, even when its status differs.
        EXPECT_FALSE(result.out.empty()) << "a failure says why";
        EXPECT_EQ(support::readFile(out), old);
    }
    // The failed export must not create the missing folder on its way.
    EXPECT_FALSE(fs::exists(dir.file("no")));
}

TEST(PlaybackCliTest, RenderWritesAudibleSoundWithOrWithoutTheClicks)
{
    // The test is skipped rather than failed where the soundfont package is absent.
    if (!fs::exists(SMALL_SOUNDFONT))
        GTEST_SKIP() << "TimGM6mb soundfont not installed";
    support::TTempDir dir;
    for (const std::string flag : {"", " --no-click"}) {
        // flag.size() is 0 for the plain run and 11 for " --no-click", giving composed0.wav and
        // composed11.wav, so the two runs never share a file.
        const fs::path out = dir.file("composed" + std::to_string(flag.size()) + ".wav");
        const TResult result = cli("render " + q(EXAMPLES / "composed-default.ptt") + " -o " + q(out) +
                                   " --soundfont " + SMALL_SOUNDFONT + flag);
        ASSERT_EQ(result.status, 0) << result.out;
        const std::string stat = support::run("sox " + q(out) + " -n stat 2>&1");
        // The label is 18 characters long, three letters plus five spaces plus "amplitude:", so at
        // + 18 points at the number. stod skips the spaces before it.
        const auto at = stat.find("RMS     amplitude:");
        ASSERT_NE(at, std::string::npos) << stat;
        // An RMS amplitude above 0.01 tells sound from silence.
        EXPECT_GT(std::stod(stat.substr(at + 18)), 0.01) << flag << "\n" << stat;
    }
    // A soundfont that does not exist is a failed run, status 1, and it must leave no partial WAV
    // behind.
    const TResult missing = cli("render " + q(EXAMPLES / "composed-default.ptt") + " -o " + q(dir.file("x.wav")) +
                                " --soundfont " + q(dir.file("none.sf2")));
    EXPECT_EQ(missing.status, 1) << missing.out;
    EXPECT_FALSE(fs::exists(dir.file("x.wav")));
}

TEST(PlaybackCliTest, DevicesListTheBuiltInSynthesizerFirst)
{
    const TResult result = cli("devices");
    ASSERT_EQ(result.status, 0) << result.out;
    // rfind with position 0 is a starts-with test. The built-in synthesizer must be the first line
    // and carry index 0.
    EXPECT_EQ(result.out.rfind("0 Built-in synthesizer (FluidSynth)\n", 0), 0u) << result.out;
}

TEST(PlaybackCliTest, PlayStopsOnInterruptAndNamesADeviceItCannotOpen)
{
    // Interrupted three seconds in (the period lasts some fifteen seconds), it stops at once and reports success.
    // The delay leaves a loaded machine time to start the program and take over the signal.
    const auto start = std::chrono::steady_clock::now();
    TResult interrupted;
    // timeout sends SIGINT after three seconds, and --preserve-status returns the program's own
    // exit status rather than timeout's. A status of 0 means the interrupt counts as a normal
    // stop.
    interrupted.out = support::run("timeout --preserve-status -s INT 3 '" + std::string(MELVANE_CLI) + "' play " +
                                       q(EXAMPLES / "composed-default.ptt") + " 2>&1",
                                   &interrupted.status);
    EXPECT_EQ(interrupted.status, 0) << interrupted.out;
    // Ten seconds is well short of the period's length, so a run that ignored the signal would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    const TResult wrong = cli("play " + q(EXAMPLES / "composed-default.ptt") + " --device 999");
    // An index that parses but names no device is a runtime failure (1). A non-number is a wrong
    // call (2).
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.out.find("MIDI device 999"), std::string::npos) << wrong.out;
    EXPECT_EQ(cli("play " + q(EXAMPLES / "composed-default.ptt") + " --device x").status, 2);
}

namespace {

// The shared objects a run of the command line loads, as the dynamic loader reports them.
std::string loadedLibraries(const std::string& arguments, const support::TTempDir& dir)
{
    const fs::path logs = dir.file("loader");
    fs::create_directories(logs);
    int status = -1;
    // LD_DEBUG=files makes the glibc loader log every shared object it opens. LD_DEBUG_OUTPUT
    // writes one file per process, named after its pid, so a helper program started by the CLI
    // leaves its own log too.
    const std::string out = support::run("LD_DEBUG=files LD_DEBUG_OUTPUT=" + q(logs / "run") + " '" + MELVANE_CLI + "' " +
                                             arguments + " 2>&1",
                                         &status);
    EXPECT_EQ(status, 0) << arguments << "\n" << out;
    std::string libraries;
    // The logs of all processes are joined, so a library loaded by any child process counts.
    for (const auto& entry : fs::directory_iterator(logs)) {
        const std::vector<std::uint8_t> text = support::readFile(entry.path());
        libraries.append(text.begin(), text.end());
    }
    // The folder is removed so the next call starts with no old logs.
    fs::remove_all(logs);
    return libraries;
}

bool loadsAudio(const std::string& libraries)
{
    // A plain substring match: any of these names anywhere in the log means audio was loaded.
    for (const char* name : {"fluidsynth", "rtmidi", "libjack", "libasound", "libpulse", "melvane-sound"})
        if (libraries.find(name) != std::string::npos)
            return true;
    return false;
}

}  // namespace

TEST(PlaybackCliTest, OnlyTheSoundCommandsLoadAudioLibraries)
{
    support::TTempDir dir;
    const std::string in = q(EXAMPLES / "composed-default.ptt");
    const std::string out = q(dir.file("out.ptt"));
    for (const std::string& command :
         {"export " + in + " -o " + q(dir.file("out.mid")), "compose " + in + " -o " + out, "show " + in,
          "check " + in, "new -o " + out, "scheme " + in + " 0", "develop " + in + " --motive 0 --way repeat -o " + out}) {
        const std::string libraries = loadedLibraries(command, dir);
        // A statically linked command line starts no loader at all, so it reports nothing.
        if (!fs::exists(SOUND_PROGRAM)) {
            // With a dynamically linked single program, finding libc proves the log was actually
            // read. Without that check, an empty report would pass every command.
            EXPECT_NE(libraries.find("libc.so"), std::string::npos) << "the loader's report was read";
        }
        EXPECT_FALSE(loadsAudio(libraries)) << command << "\n" << libraries;
    }
    // Listing devices must pull in audio, whether through the sound module or the separate sound
    // program.
    EXPECT_TRUE(loadsAudio(loadedLibraries("devices", dir))) << "the sound module opens when a device is asked for";
}

TEST(PlaybackCliTest, AMissingSoundModuleIsAClearError)
{
    support::TTempDir dir;
    const fs::path empty = dir.file("empty");
    fs::create_directory(empty);
    // Pointing the module folder at an empty directory makes the sound module impossible to find.
    const std::string env = "MELVANE_SOUND_MODULE_DIR=" + q(empty) + " '" + MELVANE_CLI + "' ";
    int status = -1;
    const std::string play = support::run(env + "play " + q(EXAMPLES / "composed-default.ptt") + " 2>&1", &status);
    EXPECT_EQ(status, 1) << play;
    // play reports which device failed, device 0, as well as the missing module.
    EXPECT_NE(play.find("MIDI device 0"), std::string::npos) << play;
    EXPECT_NE(play.find("the sound module melvane-sound.so was not found"), std::string::npos) << play;

    const std::string render = support::run(env + "render " + q(EXAMPLES / "composed-default.ptt") + " -o " +
                                                q(dir.file("out.wav")) + " 2>&1",
                                            &status);
    EXPECT_EQ(status, 1) << render;
    EXPECT_NE(render.find("the sound module melvane-sound.so was not found"), std::string::npos) << render;
    EXPECT_FALSE(fs::exists(dir.file("out.wav")));

    // The built-in synthesizer is still listed: it is opening it that fails.
    const std::string devices = support::run(env + "devices 2>/dev/null", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(devices, "0 Built-in synthesizer (FluidSynth)\n");
}

TEST(PlaybackCliTest, ASoundCommandWithoutItsProgramIsAClearError)
{
    // This runs only where the sound commands live in a separate program beside the CLI.
    if (!fs::exists(SOUND_PROGRAM))
        GTEST_SKIP() << "one program runs every command";
    support::TTempDir dir;
    const fs::path alone = dir.file("melvane-cli");
    // The copy sits in a folder without melvane-cli-sound, so starting the sound program must
    // fail.
    fs::copy_file(MELVANE_CLI, alone);
    int status = -1;
    const std::string devices = support::run(q(alone) + " devices 2>&1", &status);
    EXPECT_EQ(status, 1) << devices;
    EXPECT_NE(devices.find("melvane-cli devices: the sound program melvane-cli-sound could not be started"),
              std::string::npos)
        << devices;
    // The file commands need it not.
    EXPECT_EQ(support::run(q(alone) + " export " + q(EXAMPLES / "composed-default.ptt") + " -o " +
                               q(dir.file("out.mid")) + " 2>&1",
                           &status),
              "");
    // An export from the lone copy must succeed silently, since it needs no sound program.
    EXPECT_EQ(status, 0);
}
