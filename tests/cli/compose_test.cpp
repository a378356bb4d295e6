/*
 * Tests the compose command, which reads a period, writes notes into its motives and saves the
 * result with -o. The --rhythm and --pitch lists, their in-order flags and --seed shape what is
 * written. Some tests compare the output bytes with fixtures; others read the output back with
 * readPeriodFile and check note times, durations and pitches motive by motive. In 2/4 a bar line
 * falls at time 240, so the 60-tick anacrusis and the following measure part are checked
 * separately.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/document.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path EXAMPLES = MELVANE_EXAMPLES;

using namespace testsupport;
using TRun = TCliRun;

class ComposeCliTest : public TCliTest {
protected:
    // The extra options go after -o, so the parser has to accept options in any position. EXPECT
    // rather than ASSERT lets the file be read back even when the run fails.
    TPeriodData compose(const std::vector<std::string>& options) const
    {
        std::vector<std::string> args = {"compose", (EXAMPLES / "default.ptt").string(), "-o", file("out.ptt").string()};
        args.insert(args.end(), options.begin(), options.end());
        const TRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        TPeriodData period;
        readPeriodFile(file("out.ptt"), period);
        return period;
    }
};

TEST_F(ComposeCliTest, ComposesTheDefaultPeriodByteForByte)
{
    // Without a seed the result equals composed-default.ptt, and show on it equals the show
    // fixture, which ties the compose output to the show format.
    const TRun r = run({"compose", (EXAMPLES / "default.ptt").string(), "-o", file("out.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(slurp(file("out.ptt")), slurp(EXAMPLES / "composed-default.ptt"));

    const TRun shown = run({"show", file("out.ptt").string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, slurp(EXAMPLES / "composed-default.show.txt"));
}

// Seed 1 gives the same bytes as no seed, which makes 1 the default seed. Two runs with 99 must
// agree with each other, and 99 must give a different period from 1.
TEST_F(ComposeCliTest, TheSeedDecides)
{
    const std::string in = (EXAMPLES / "default.ptt").string();
    ASSERT_EQ(run({"compose", in, "--seed", "1", "-o", file("one.ptt").string()}).status, 0);
    ASSERT_EQ(run({"compose", in, "--seed", "99", "-o", file("a.ptt").string()}).status, 0);
    ASSERT_EQ(run({"compose", in, "--seed", "99", "-o", file("b.ptt").string()}).status, 0);
    EXPECT_EQ(slurp(file("one.ptt")), slurp(EXAMPLES / "composed-default.ptt"));
    EXPECT_EQ(slurp(file("a.ptt")), slurp(file("b.ptt")));
    EXPECT_NE(slurp(file("a.ptt")), slurp(file("one.ptt")));
}

// In 2/4 with an eighth of anacrusis: the 60 ticks before the bar line cut the first 120 (which starts the next
// part again), the 180 after it take 120 and a cut 60. Next chord tones climb from each part's start pitch.
TEST_F(ComposeCliTest, InOrderSchemesFromTheOptions)
{
    // Traced: the anacrusis note runs from 180 for 60 ticks to the bar line at 240, the 120 runs
    // from 240 to 360, and the cut 60 from 360 to 420. The third pitch is the chord tone one step
    // above the second under the second chord.
    const TPeriodData period = compose({"--rhythm", "120", "--rhythm-in-order", "--pitch", "2", "--pitch-in-order"});
    for (const TMotive* motive : period.motivesInOrder()) {
        ASSERT_TRUE(motive->isHarmonyComplete());
        ASSERT_EQ(motive->notes().size(), 3u);
        const TNoteList& n = motive->notes();
        EXPECT_EQ(std::make_pair(n[0].time(), n[0].duration()), std::make_pair(180, 60));
        EXPECT_EQ(std::make_pair(n[1].time(), n[1].duration()), std::make_pair(240, 120));
        EXPECT_EQ(std::make_pair(n[2].time(), n[2].duration()), std::make_pair(360, 60));
        EXPECT_EQ(n[2].pitch(), motive->chords()[1].chordToneAbove(n[1].pitch(), 1, motive->key()));
    }

    // Rests make gaps: the anacrusis is one rest, after the bar line a note, a rest and a note.
    const TPeriodData rests = compose({"--rhythm", "-60,60", "--rhythm-in-order"});
    for (const TMotive* motive : rests.motivesInOrder()) {
        ASSERT_EQ(motive->notes().size(), 2u);
        EXPECT_EQ(motive->notes()[0].time(), 240);
        EXPECT_EQ(motive->notes()[1].time(), 360);
    }
}

// An empty list is an empty scheme: with no durations each measure part is one note, with no turns every note
// repeats the part's start pitch.
TEST_F(ComposeCliTest, EmptyListsGiveEmptySchemes)
{
    // An empty rhythm list is given both as a separate empty argument and as --rhythm=, once
    // without and once with in-order mode. Either way each part becomes one note: 180 for 60 ticks
    // and 240 for 180 ticks, ending at 420.
    for (const std::vector<std::string>& rhythm : {std::vector<std::string>{"--rhythm", ""},
                                                   std::vector<std::string>{"--rhythm=", "--rhythm-in-order"}}) {
        const TPeriodData period = compose(rhythm);
        for (const TMotive* motive : period.motivesInOrder()) {
            ASSERT_EQ(motive->notes().size(), 2u);
            EXPECT_EQ(std::make_pair(motive->notes()[0].time(), motive->notes()[0].duration()), std::make_pair(180, 60));
            EXPECT_EQ(std::make_pair(motive->notes()[1].time(), motive->notes()[1].duration()), std::make_pair(240, 180));
        }
    }
    for (const char* mode : {"--pitch-in-order", "--rhythm-in-order"}) {
        // With 30-tick notes the anacrusis holds 60/30 = 2 notes and the next part 180/30 = 6,
        // giving 8 per motive. This holds whether the in-order flag belongs to the pitch or the
        // rhythm scheme.
        const TPeriodData period = compose({"--pitch", "", "--rhythm", "30", mode});
        for (const TMotive* motive : period.motivesInOrder()) {
            const TNoteList& n = motive->notes();
            ASSERT_EQ(n.size(), 8u);
            for (std::size_t i = 1; i < n.size(); ++i) {
                // The note at 240 starts the second part and takes that part's own start pitch, so
                // it is the one note not compared with the note before it.
                if (n[i].time() != 240) {
                    EXPECT_EQ(n[i].pitch(), n[i - 1].pitch());
                }
            }
        }
    }
}

TEST_F(ComposeCliTest, KeepsCompleteHarmony)
{
    // The composed example is complete everywhere: composing it again keeps every chord and writes new notes.
    const TRun r = run({"compose", (EXAMPLES / "composed-default.ptt").string(), "--pitch", "1", "--pitch-in-order",
                        "-o", file("again.ptt").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    TPeriodData before;
    TPeriodData after;
    readPeriodFile(EXAMPLES / "composed-default.ptt", before);
    readPeriodFile(file("again.ptt"), after);
    const auto a = before.motivesInOrder();
    const auto b = after.motivesInOrder();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->chords().size(), b[i]->chords().size());
        for (std::size_t c = 0; c < a[i]->chords().size(); ++c) {
            EXPECT_EQ(a[i]->chords()[c].name(), b[i]->chords()[c].name());
            EXPECT_EQ(a[i]->chords()[c].voicing(), b[i]->chords()[c].voicing());
        }
        // Repeats only: each measure part holds its start pitch.
        const TNoteList& notes = b[i]->notes();
        for (std::size_t n = 1; n < notes.size(); ++n) {
            // The part boundary is taken from the motive's measure length rather than the literal
            // 240, so the check follows the file's metre.
            if (notes[n].time() != b[i]->measure().length()) {
                EXPECT_EQ(notes[n].pitch(), notes[n - 1].pitch());
            }
        }
    }
}

TEST_F(ComposeCliTest, WrongCallsAndUnreadableInput)
{
    const std::string in = (EXAMPLES / "default.ptt").string();
    const std::string out = file("out.ptt").string();
    // Each call here is refused with 2: a missing -o, a missing input, pitch steps 0 and 10, an
    // empty item in a list, a rhythm that is not a number or is 40000, and a value given to a
    // flag.
    const std::vector<std::vector<std::string>> wrong = {
        {"compose", in},
        {"compose", "-o", out},
        {"compose", in, "--pitch", "0", "-o", out},
        {"compose", in, "--pitch", "10", "-o", out},
        {"compose", in, "--pitch", "1,,2", "-o", out},
        {"compose", in, "--rhythm", "quarter", "-o", out},
        {"compose", in, "--rhythm", "40000", "-o", out},
        {"compose", in, "--rhythm-in-order=yes", "-o", out},
    };
    for (const auto& call : wrong) {
        const TRun r = run(call);
        // The argument count is the only label here, so a failure shows which call failed only by
        // its length.
        EXPECT_EQ(r.status, 2) << call.size();
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(fs::exists(out));
    }

    // The temporary stream is closed at the end of the statement, so both files are complete
    // before the command runs.
    std::ofstream(file("broken.ptt")) << "<PERIOD><SENTENCE>";
    std::ofstream(out) << "keep me";
    const TRun r = run({"compose", file("broken.ptt").string(), "-o", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.empty());
    // Reading fails with 1, and the output that was already there must be left as it was.
    EXPECT_EQ(slurp(out), "keep me");
}

}  // namespace
