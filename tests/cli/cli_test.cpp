/*
 * Tests the melvane-cli entry point by running it through TCliTest::run, which hands back the exit
 * status and the standard output and error text; file() names paths for a test's own files, slurp
 * reads a file's bytes and spit writes them. The tests pin the exit codes: 0 on success, 2 when
 * the arguments are wrong, and 1 when a document cannot be read or written. Successful runs are
 * compared byte for byte with files in the examples folder. Failing runs are also checked to leave
 * the output file missing or unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;
using TRun = TCliRun;

class CliTest : public TCliTest {};

const fs::path EXAMPLES = MELVANE_EXAMPLES;

// The default.ptt example is the exact expected output of a bare new, so changing the default
// outline or the writer's layout means updating that file; new also prints nothing on success.
TEST_F(CliTest, NewWritesTheDefaultPeriodByteForByte)
{
    const TRun r = run({"new", "-o", file("out.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(file("out.ptt")), slurp(EXAMPLES / "default.ptt"));
    EXPECT_EQ(r.out, "");
}

// Each option can be traced into the expected text: phrases 1,0 gives one sentence with one phrase
// and a second empty sentence, motives 3 gives three empty motives, letters C1 becomes SUFFIX,
// metre 3/8 becomes BEATS_PER_MEASURE 3 with BEAT_VALUE EIGHTH, zatakt 45 is written as
// MOTIVE_TYPE and tempo 50 as TEMP.
TEST_F(CliTest, NewWithEveryOptionGivesThatOutline)
{
    const TRun r = run({"new", "--phrases", "1,0", "--motives", "3", "--letters", "C1", "--key", "-7", "--major",
                        "--metre", "3/8", "--zatakt", "45", "--tempo", "50", "-o", file("out.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string motive =
        "            <MOTIVE>\n                <CHORDS>\n                </CHORDS>\n"
        "                <NOTES>\n                </NOTES>\n            </MOTIVE>\n";
    EXPECT_EQ(slurp(file("out.ptt")),
              "<PERIOD>\n"
              "    <MEASURE BEATS_PER_MEASURE=\"3\" BEAT_VALUE=\"EIGHTH\"/>\n"
              "    <KEY LAD=\"MAJOR\" SIGN=\"-7\"/>\n"
              "    <TEMP VALUE=\"50\"/>\n"
              "    <MOTIVE_TYPE VALUE=\"45\"/>\n"
              "    <SENTENCE>\n"
              "        <PHRASE SUFFIX=\"C1\">\n" +
                  motive + motive + motive +
                  "        </PHRASE>\n"
                  "    </SENTENCE>\n"
                  "    <SENTENCE>\n"
                  "    </SENTENCE>\n"
                  "</PERIOD>");
}

// Every call must be refused before anything is written, so out must still be absent after each
// one, including calls that name it with -o.
TEST_F(CliTest, WrongCallsExitWithTwoAndWriteNothing)
{
    const std::string out = file("out.ptt").string();
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"frobnicate"},
        {"new"},
        {"new", "-o"},
        {"new", "--bogus", "-o", out},
        {"new", "--key", "8", "-o", out},
        {"new", "--key", "two", "-o", out},
        {"new", "--major", "--minor", "-o", out},
        {"new", "--phrases", "3", "-o", out},                   // four default letters for three phrases
        {"new", "--phrases", "2,2", "--motives", "2,2", "-o", out},
        {"new", "--letters", "A,B,A1,Z", "-o", out},
        {"new", "--letters", "A,,A1,B1", "-o", out},
        {"new", "--metre", "3/5", "-o", out},
        {"new", "--metre", "0/4", "-o", out},
        {"new", "--metre", "1/16", "-o", out},                  // the default zatakt of 60 does not fit
        {"new", "--zatakt", "211", "-o", out},
        {"new", "--zatakt", "-30", "-o", out},
        {"new", "--tempo", "151", "-o", out},
        {"new", "--seed", "x", "-o", out},
        {"new", "--major=yes", "-o", out},
        {"new", "extra", "-o", out},
        {"show"},
        {"show", "a.ptt", "b.ptt"},
        {"check", (EXAMPLES / "default.ptt").string(), "-o"},
    };
    for (const auto& call : calls) {
        // The words are joined only to label a failing expectation with the call that caused it.
        std::string text;
        for (const auto& word : call)
            text += word + " ";
        const TRun r = run(call);
        EXPECT_EQ(r.status, 2) << text;
        EXPECT_FALSE(r.err.empty()) << text;
        EXPECT_FALSE(fs::exists(out)) << text;
    }
}

TEST_F(CliTest, HelpGoesToStandardOutput)
{
    // rfind with position 0 matches only at the start, so each command's help must begin with its
    // usage line and be printed on standard output with status 0.
    for (const std::string command : {"new", "show", "check"}) {
        const TRun r = run({command, "--help"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: melvane-cli " + command, 0), 0u) << r.out;
    }
    // The top-level help has no fixed first line to check; it only has to mention the check
    // command.
    const TRun overview = run({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_NE(overview.out.find("check"), std::string::npos);
}

TEST_F(CliTest, ShowPrintsEveryMotiveInReadingOrder)
{
    const TRun r = run({"show", (EXAMPLES / "composed-default.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, slurp(EXAMPLES / "composed-default.show.txt"));
}

// check prints a one-line summary of counts and settings, and its -o copy of the composed example
// must match the input byte for byte.
TEST_F(CliTest, CheckSummarisesAndWritesBackTheSameBytes)
{
    const TRun r = run({"check", (EXAMPLES / "composed-default.ptt").string(), "-o", file("back.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sentences 2, phrases 4, motives 8, key -2 minor, metre 2/4, zatakt 60, tempo 100\n");
    EXPECT_EQ(slurp(file("back.ptt")), slurp(EXAMPLES / "composed-default.ptt"));
}

// The input differs from the program's layout in several ways: an XML declaration, CRLF line ends,
// a SONG root, attributes in another order, a numeric BEAT_VALUE and a self-closed PHRASE. It also
// has no TEMP or MOTIVE_TYPE, which are read as 100 and 0. check must still read it and write it
// in the program's own layout, with the BEAT_VALUE coming back as EIGHTH.
TEST_F(CliTest, CheckWritesAForeignLayoutInTheProgramsOwn)
{
    spit(file("in.ptt"), "<?xml version=\"1.0\"?>\r\n<SONG><KEY SIGN=\"3\" LAD=\"MAJOR\"/><MEASURE BEAT_VALUE=\"60\" "
                         "BEATS_PER_MEASURE=\"6\"/><SENTENCE><PHRASE SUFFIX=\"E1\"/></SENTENCE></SONG>\r\n");
    const TRun r = run({"check", file("in.ptt").string(), "-o", file("out.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sentences 1, phrases 1, motives 0, key 3 major, metre 6/8, zatakt 0, tempo 100\n");
    EXPECT_EQ(slurp(file("out.ptt")),
              "<PERIOD>\n"
              "    <MEASURE BEATS_PER_MEASURE=\"6\" BEAT_VALUE=\"EIGHTH\"/>\n"
              "    <KEY LAD=\"MAJOR\" SIGN=\"3\"/>\n"
              "    <TEMP VALUE=\"100\"/>\n"
              "    <MOTIVE_TYPE VALUE=\"0\"/>\n"
              "    <SENTENCE>\n"
              "        <PHRASE SUFFIX=\"E1\">\n"
              "        </PHRASE>\n"
              "    </SENTENCE>\n"
              "</PERIOD>");
}

TEST_F(CliTest, UnreadableDocumentsExitWithOneAndLeaveTheOutputAlone)
{
    // A file with earlier contents at the output path shows that a failed read leaves the output
    // untouched, not just uncreated.
    spit(file("out.ptt"), "old");
    spit(file("bad.ptt"), "<PERIOD><SENTENCE><PHRASE><MOTIVE><NOTES><NOTE PITCH=\"42\"/></NOTES></MOTIVE></PHRASE>"
                          "</SENTENCE></PERIOD>");
    spit(file("broken.ptt"), "<PERIOD><SENTENCE>");
    // The inputs cover a missing file, a bad attribute value and XML cut off mid-element. check
    // and show must both exit with 1, print nothing on standard output, and name the input in the
    // error.
    for (const std::string input : {"missing.ptt", "bad.ptt", "broken.ptt"}) {
        const TRun check = run({"check", file(input).string(), "-o", file("out.ptt").string()});
        EXPECT_EQ(check.status, 1) << input;
        EXPECT_NE(check.err.find(input), std::string::npos) << check.err;
        EXPECT_EQ(check.out, "");
        const TRun show = run({"show", file(input).string()});
        EXPECT_EQ(show.status, 1) << input;
        EXPECT_EQ(show.out, "");
    }
    EXPECT_EQ(slurp(file("out.ptt")), "old");
    // The error for a bad value names the element, the attribute and the quoted value.
    EXPECT_NE(run({"show", file("bad.ptt").string()}).err.find("element NOTE, attribute PITCH, value \"42\""),
              std::string::npos);
}

TEST_F(CliTest, AnUnwritableOutputExitsWithOne)
{
    // The folder does not exist, so writing fails after a successful build; this gives exit 1 and
    // an error naming the path.
    const TRun r = run({"new", "-o", file("no/such/folder/out.ptt").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no/such/folder"), std::string::npos) << r.err;
}

}  // namespace
