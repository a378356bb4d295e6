/*
 * Tests the scheme and develop commands, and compose's --command option, all run on the composed
 * example. The fixture shadows run so that it returns only the exit status and keeps the standard
 * output in out_; tests first assert the status and then compare out_. scheme takes a period,
 * optional scheme settings and a list of command numbers, and prints one line per number followed
 * by the rhythm and pitch modes. develop adds material built from one motive in a named way,
 * writes it with -o, and is checked by reading the result back with check.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path EXAMPLES = MELVANE_EXAMPLES;
const std::string COMPOSED = (EXAMPLES / "composed-default.ptt").string();

using namespace testsupport;

class DevelopmentCliTest : public TCliTest {
protected:
    // Runs melvane-cli; returns the exit status and keeps standard output in out_.
    int run(const std::vector<std::string>& args)
    {
        const TCliRun result = TCliTest::run(args);
        out_ = result.out;
        return result.status;
    }

    std::string out_;
};

TEST_F(DevelopmentCliTest, SchemeCommandsReproduceTheWorkedExample)
{
    // Command numbers 0 and 24 with seed 1 must print exactly the worked example in the
    // scheme-default text file.
    ASSERT_EQ(run({"scheme", COMPOSED, "--seed", "1", "0", "24"}), 0);
    EXPECT_EQ(out_, slurp(EXAMPLES / "scheme-default.txt"));
}

TEST_F(DevelopmentCliTest, SequenceUpReproducesTheWorkedExample)
{
    const std::string out = file("out.ptt").string();
    // The sequence up way on motive 1 is pinned byte for byte; the other ways are only checked to
    // read back, further down.
    ASSERT_EQ(run({"develop", COMPOSED, "--motive", "1", "--way", "sequence up", "-o", out}), 0);
    EXPECT_EQ(slurp(out), slurp(EXAMPLES / "develop-sequence-up.ptt"));
}

TEST_F(DevelopmentCliTest, SchemeCommandsRunInTheModeOfTheirScheme)
{
    // Cleared schemes print nothing after their mode.
    ASSERT_EQ(run({"scheme", COMPOSED, "3", "23"}), 0);
    // Each command number is echoed with a value, then comes one line per scheme giving its mode.
    EXPECT_EQ(out_, "3 -1\n23 -1\nrhythm free\npitch free\n");
    ASSERT_EQ(run({"scheme", COMPOSED, "--rhythm", "240,120,60", "--rhythm-in-order", "--pitch", "5,1", "15", "2"}), 0);
    EXPECT_EQ(out_.substr(0, 10), "15 -1\n2 0\n");  // the current rhythm counts as long
    EXPECT_NE(out_.find("rhythm in-order "), std::string::npos);
    // The pitch list given on the command line is printed after the pitch scheme's mode.
    EXPECT_NE(out_.find("pitch free 5,1\n"), std::string::npos);
    ASSERT_EQ(run({"scheme", COMPOSED, "--contrast", "0", "38"}), 0);
    EXPECT_EQ(out_.substr(0, 5), "38 36");  // the first motive has several turns: one turn is generated
}

TEST_F(DevelopmentCliTest, WrongCallsExitWithTwoAndWriteNothing)
{
    const std::string out = file("out.ptt").string();
    // These calls are refused with 2: command numbers 40, -1 and x, contrast 8, and the pitch list
    // 0,1. develop is refused with motive 8 (the composed example has 8 motives), with a way
    // spelled with a capital letter or not among the ways, and with --motive, --way or -o missing.
    const std::vector<std::vector<std::string>> calls = {
        {"scheme", COMPOSED, "40"},
        {"scheme", COMPOSED, "-1"},
        {"scheme", COMPOSED, "x"},
        {"scheme", COMPOSED, "--contrast", "8", "2"},
        {"scheme", COMPOSED, "--pitch", "0,1", "20"},
        {"develop", COMPOSED, "--motive", "8", "--way", "repeat", "-o", out},
        {"develop", COMPOSED, "--motive", "0", "--way", "Repeat", "-o", out},
        {"develop", COMPOSED, "--motive", "0", "--way", "scheme", "-o", out},
        {"develop", COMPOSED, "--way", "repeat", "-o", out},
        {"develop", COMPOSED, "--motive", "0", "-o", out},
        {"develop", COMPOSED, "--motive", "0", "--way", "repeat"},
    };
    for (const auto& call : calls) {
        // call[2] is the third word of each call, used only to label a failure.
        EXPECT_EQ(run(call), 2) << call[2];
        EXPECT_FALSE(fs::exists(out));
    }
    // A missing input is a read failure, so both commands exit with 1 rather than 2.
    EXPECT_EQ(run({"develop", file("missing.ptt").string(), "--motive", "0", "--way", "repeat", "-o", out}), 1);
    EXPECT_EQ(run({"scheme", file("missing.ptt").string(), "0"}), 1);
}

TEST_F(DevelopmentCliTest, ComposeRunsSchemeCommandsFirst)
{
    const std::string defaults = (EXAMPLES / "default.ptt").string();
    const std::string plain = file("plain.ptt").string();
    const std::string out = file("out.ptt").string();
    // The plain compose output is the baseline that the --command runs below are compared with.
    ASSERT_EQ(run({"compose", defaults, "-o", plain}), 0);
    // Restoring the default schemes draws nothing: the same period comes out.
    ASSERT_EQ(run({"compose", defaults, "--command", "7", "--command", "27", "-o", out}), 0);
    EXPECT_EQ(slurp(out), slurp(plain));

    // With the pitch scheme cleared every note repeats the first pitch of its measure part.
    ASSERT_EQ(run({"compose", defaults, "--command", "23", "-o", out}), 0);
    ASSERT_EQ(run({"show", out}), 0);
    std::istringstream lines(out_);
    std::string line;
    int notes = 0;
    // This holds the first pitch seen in each measure part of the current motive; -1 means no note
    // seen yet, and a MOTIVE line resets both parts.
    int partPitch[2] = {-1, -1};
    while (std::getline(lines, line)) {
        if (line == "MOTIVE:")
            partPitch[0] = partPitch[1] = -1;
        int time = 0;
        int pitch = 0;
        // Lines that do not parse as a note with a time and pitch are skipped.
        if (std::sscanf(line.c_str(), "Note: time:%d pitch:%d", &time, &pitch) != 2)
            continue;
        // Times below the bar line at 240 belong to the anacrusis part and the rest to the
        // following part; every note must repeat its part's first pitch.
        int& first = partPitch[time < 240 ? 0 : 1];
        if (first < 0)
            first = pitch;
        EXPECT_EQ(pitch, first) << line;
        ++notes;
    }
    // More than 8 matched notes shows that the parsing actually found notes, so the loop is not
    // passing with nothing checked.
    EXPECT_GT(notes, 8);

    // The command number that scheme refuses is refused by compose too, with 2.
    EXPECT_EQ(run({"compose", defaults, "--command", "40", "-o", out}), 2);
}

TEST_F(DevelopmentCliTest, EveryWayWritesADocumentThatReadsBack)
{
    // Sequence up is left out because its output is pinned above.
    for (const std::string way : {"sequence down", "repeat", "variation", "rhythm", "piece", "other",
                                  "rel. sequence up", "rel. sequence down", "rel. repeat", "rel. variation",
                                  "rel. rhythm", "rel. piece", "rel. other"}) {
        const std::string out = file("out.ptt").string();
        ASSERT_EQ(run({"develop", COMPOSED, "--motive", "3", "--way", way, "-o", out}), 0) << way;
        ASSERT_EQ(run({"check", out}), 0) << way;
        // Each way makes the period one sentence, one phrase and four motives larger: from 2, 4
        // and 8 to 3, 5 and 12.
        EXPECT_EQ(out_, "sentences 3, phrases 5, motives 12, key -2 minor, metre 2/4, zatakt 60, tempo 100\n") << way;
        // The same seed gives the same bytes.
        const std::string first = slurp(out);
        ASSERT_EQ(run({"develop", COMPOSED, "--motive", "3", "--way", way, "-o", out}), 0);
        EXPECT_EQ(slurp(out), first) << way;
    }
}

}  // namespace
