#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "formats/document.h"
#include "scheme/scheme.h"
#include "scheme/variantcandidates.h"
#include "scheme/canvasedits.h"
#include "scheme/variantpress.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;
using TRun = TCliRun;

const fs::path EXAMPLES = MELVANE_EXAMPLES;

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The first word of every candidate line.
std::vector<std::string> chordNames(const std::string& text)
{
    std::vector<std::string> result;
    const std::vector<std::string> all = lines(text);
    for (std::size_t i = 1; i < all.size(); ++i)
        result.push_back(all[i].substr(0, all[i].find(' ')));
    return result;
}

bool hasLine(const std::string& text, const std::string& start)
{
    for (const std::string& line : lines(text))
        if (line.starts_with(start))
            return true;
    return false;
}

const std::vector<std::string> ALL_BY_ORDER = {
    "TONIC_THREE_CHORD",    "TONIC_SIXTH_CHORD",      "TONIC_FOUR_CHORD",           "TOPM_THREE_CHORD",
    "TOPM_FOUR_CHORD",      "SUBDOMINANT_THREE_CHORD", "SUBDOMINANT_SIXTH_CHORD",   "SUBDOMINANT_FOUR_CHORD",
    "LOWINTRO_THREE_CHORD", "LOWINTRO_SIXTH_CHORD",   "LOWINTRO_FOUR_CHORD",        "K_SIXTH_FOURTH_CHORD",
    "LOWM_THREE_CHORD",     "LOWM_FOUR_CHORD",        "DOMINANT_THREE_CHORD",       "LOWM_SIXTH_CHORD",
    "DOMINANT_SIXTH_CHORD", "DOMINANT_FOUR_CHORD",    "DOMINANT_SIXTH_FIFTH_CHORD", "TOPINTRO_SIXTH_CHORD",
    "TOPINTRO_FOUR_CHORD"};

class VariantsCliTest : public TCliTest {
protected:
    // A period of C major without anacrusis: one sentence of one phrase of two empty motives.
    std::string plainPeriod()
    {
        const std::string path = file("plain.ptt").string();
        const TRun r = run({"new", "--phrases", "1", "--motives", "2", "--letters", "A", "--key", "0", "--major",
                            "--zatakt", "0", "-o", path});
        EXPECT_EQ(r.status, 0) << r.err;
        return path;
    }
};

}  // namespace

// g minor, 2/4, an eighth of anacrusis; the composed example's chords (soprano, alto, tenor, bass) are, motive by
// motive: D5 25,23,21,7 and T5 24,21,19,10 | T5 again and T6 24,24,21,12 | ... | S5 24,22,20,13 and D6 28,21,18,9
// (motive 3) | D6 again (motive 4 opens the second sentence) ...
TEST_F(VariantsCliTest, ChordCandidatesAtTellingPositions)
{
    const std::string composed = (EXAMPLES / "composed-default.ptt").string();
    const std::string empty = (EXAMPLES / "default.ptt").string();
    const std::string plain = plainPeriod();

    // Link 0: the opening anacrusis of an empty period aims at a dominant (order 15 and later) or the tonic.
    TRun r = run({"candidates", empty, "--motive", "0", "--at", "180"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).front(), "link 0 after none");
    EXPECT_EQ(chordNames(r.out),
              (std::vector<std::string>{"DOMINANT_THREE_CHORD", "LOWM_SIXTH_CHORD", "DOMINANT_SIXTH_CHORD",
                                        "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD", "TOPINTRO_SIXTH_CHORD",
                                        "TOPINTRO_FOUR_CHORD", "TONIC_THREE_CHORD", "TONIC_SIXTH_CHORD",
                                        "TONIC_FOUR_CHORD", "TOPM_THREE_CHORD"}));

    // Link 1: the first motive without anacrusis takes every kind, by order. The tonic's first arrangement is
    // the close position on soprano 13 over the one bass C (6); on soprano 34 the bass options 27, 20, 13 keep
    // two within two octaves of the tenor E (29), and the lowest of them, 20, is taken.
    r = run({"candidates", plain, "--motive", "0", "--at", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).front(), "link 1 after none");
    EXPECT_EQ(chordNames(r.out), ALL_BY_ORDER);
    EXPECT_TRUE(hasLine(r.out, "TONIC_THREE_CHORD 13,10,8,6 15,13,10,6 15,10,6,6 "));
    EXPECT_NE(lines(r.out)[1].find(" 34,31,29,20 "), std::string::npos);

    // Link 3: after a motive whose harmony is incomplete, no predecessor.
    r = run({"candidates", plain, "--motive", "1", "--at", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).front(), "link 3 after none");
    EXPECT_EQ(chordNames(r.out), ALL_BY_ORDER);

    // Link 4: the motive's second measure follows its anacrusis chord, the tonic (order 1): everything may follow.
    r = run({"candidates", composed, "--motive", "1", "--at", "240"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).front(), "link 4 after TONIC_THREE_CHORD 24,21,19,10");
    EXPECT_TRUE(hasLine(r.out, "TOPINTRO_SIXTH_CHORD "));
    // The held tonic is no candidate voicing: no voice would move.
    EXPECT_EQ(lines(r.out)[1].find(" 24,21,19,10"), std::string::npos);

    // Raw: the notes D (21) and E flat (22) in the measure do not fit over F sharp, A, C.
    r = run({"candidates", composed, "--motive", "1", "--at", "240", "--raw"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).front(), "link 4 after TONIC_THREE_CHORD 24,21,19,10");
    EXPECT_FALSE(hasLine(r.out, "TOPINTRO_SIXTH_CHORD "));
    EXPECT_TRUE(hasLine(r.out, "TONIC_THREE_CHORD "));

    // Eight candidates (two rows of the view: seven and one): after the dominant of motive 0, the raw filter
    // keeps five of the main list and three of the tonic list under the notes D (21) and A (25).
    r = run({"candidates", composed, "--motive", "0", "--at", "240", "--raw"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(chordNames(r.out),
              (std::vector<std::string>{"DOMINANT_THREE_CHORD", "LOWM_SIXTH_CHORD", "DOMINANT_SIXTH_CHORD",
                                        "DOMINANT_FOUR_CHORD", "DOMINANT_SIXTH_FIFTH_CHORD", "TONIC_THREE_CHORD",
                                        "TONIC_SIXTH_CHORD", "TONIC_FOUR_CHORD"}));

    // Link 2: the second sentence opens with the anacrusis repeating D6; threshold 0 puts the tonic first, and the
    // arrangements are still led on from D6.
    r = run({"candidates", composed, "--motive", "4", "--at", "240"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out).front(), "link 2 after DOMINANT_SIXTH_CHORD 28,21,18,9");
    EXPECT_EQ(chordNames(r.out).front(), "TONIC_THREE_CHORD");
    EXPECT_EQ(chordNames(r.out).size(), 19u);
    EXPECT_FALSE(hasLine(r.out, "DOMINANT_SIXTH_CHORD 28,21,18,9"));
}

// What the command prints is what the variant view holds after the same press.
TEST_F(VariantsCliTest, TheCommandPrintsWhatTheViewHolds)
{
    const fs::path composed = EXAMPLES / "composed-default.ptt";
    struct Case {
        int motive;
        int time;
        TPressMode mode;
    };
    for (const Case& c : {Case{2, 180, TPressMode::NEW_CHORD}, Case{5, 300, TPressMode::CHORD_UNDER_NOTES},
                          Case{6, 270, TPressMode::NOTE}}) {
        SCOPED_TRACE(c.motive);
        TPeriodData period;
        readPeriodFile(composed, period);
        TScheme scheme;
        // A press in a chord mode starts the harmony anew from the measure pressed.
        if (c.mode != TPressMode::NOTE)
            canvas::dropChordsFrom(*period.motivesInOrder()[static_cast<std::size_t>(c.motive)], c.time);
        const TVariantPress press = setUpPressInPeriod(period, c.motive, c.mode, scheme.chords());
        std::string expected;
        std::vector<std::string> args = {"candidates", composed.string(), "--motive", std::to_string(c.motive),
                                         "--at", std::to_string(c.time)};
        if (c.mode == TPressMode::NOTE) {
            TNoteCandidates notes;
            ASSERT_TRUE(notes.fill(*press.model, scheme, c.time));
            ASSERT_FALSE(notes.isEmpty());
            for (const TNote& n : notes.notes())
                expected += std::to_string(n.time()) + " " + std::to_string(n.pitch()) + " " +
                            std::to_string(n.duration()) + "\n";
            args.push_back("--notes");
        } else {
            TChordCandidates chords;
            ASSERT_TRUE(chords.fill(*press.model, c.time, scheme.chords()));
            const TChord* q = chords.previous();
            ASSERT_NE(q, nullptr);
            auto text = [](const TVoicing& v) {
                return " " + std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
                       std::to_string(v[3]);
            };
            expected = "link " + std::to_string(press.model->linkKind()) + " after " + q->name() + text(q->voicing()) + "\n";
            for (std::size_t i = 0; i < chords.chords().size(); ++i) {
                expected += chords.chords()[i].name();
                for (const TShownArrangement& s : chords.arrangements(static_cast<int>(i)))
                    expected += text(s.voicing);
                expected += "\n";
            }
            if (c.mode == TPressMode::CHORD_UNDER_NOTES)
                args.push_back("--raw");
        }
        const TRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
}

TEST_F(VariantsCliTest, NoteCandidatesAfterTheNotesBefore)
{
    // Motive 1 holds D (21) from 240 for 150 ticks; at 390 the schemes offer the notes around it for the 30
    // ticks left, lowest first.
    const TRun r = run({"candidates", (EXAMPLES / "composed-default.ptt").string(), "--motive", "1", "--at", "390",
                        "--notes"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> all = lines(r.out);
    ASSERT_FALSE(all.empty());
    int last = 0;
    for (const std::string& line : all) {
        int time = 0, pitch = 0, duration = 0;
        std::istringstream in(line);
        ASSERT_TRUE(in >> time >> pitch >> duration) << line;
        EXPECT_EQ(time, 390);
        EXPECT_EQ(duration, 30);
        EXPECT_GT(pitch, last);
        last = pitch;
    }
}

TEST_F(VariantsCliTest, WrongTimesMotivesAndCalls)
{
    const std::string composed = (EXAMPLES / "composed-default.ptt").string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--motive", "1", "--at", "420"}, 1, "time 420 is outside motive 1, which runs from 180 to 419"},
        {{"--motive", "1", "--at", "179"}, 1, "time 179 is outside motive 1"},
        {{"--motive", "1", "--at", "500", "--notes"}, 1, "outside motive 1"},
        {{"--motive", "8", "--at", "240"}, 2, "--motive: 8 is outside 0..7"},
        {{"--motive", "-1", "--at", "240"}, 2, "--motive"},
        {{"--at", "240"}, 2, "needs --motive"},
        {{"--motive", "1"}, 2, "needs --at"},
        {{"--motive", "1", "--at", "240", "--raw", "--notes"}, 2, "cannot be given together"},
        {{"--motive", "x", "--at", "240"}, 2, "not a whole number"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"candidates", composed};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TRun r = run(args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const TRun missing = run({"candidates", file("none.ptt").string(), "--motive", "0", "--at", "0"});
    EXPECT_EQ(missing.status, 1);
    const TRun lintMissing = run({"lint", file("none.ptt").string()});
    EXPECT_EQ(lintMissing.status, 1);
    EXPECT_EQ(run({"lint"}).status, 2);
}

// Two motives of one sentence, one chord each, in C major (A minor for the augmented second): the move from the
// first chord to the second breaks one rule.
TEST_F(VariantsCliTest, LintNamesEachFaultKindAndExitsWithThree)
{
    struct Case {
        const char* line;
        bool minor;
        TVoicing first;
        TVoicing second;
    };
    const std::vector<Case> cases = {
        {"motive 1 chord 0: parallel fifths tenor-bass", false, {22, 20, 17, 6}, {21, 19, 18, 7}},
        {"motive 1 chord 0: parallel octaves soprano-bass", false, {20, 17, 15, 6}, {21, 17, 14, 7}},
        {"motive 1 chord 0: hidden fifths soprano-bass", false, {20, 17, 15, 6}, {24, 20, 17, 13}},
        {"motive 1 chord 0: hidden octaves soprano-bass", false, {22, 20, 17, 6}, {24, 21, 19, 10}},
        {"motive 1 chord 0: voice crossing alto-tenor", false, {20, 17, 15, 6}, {22, 17, 18, 6}},
        {"motive 1 chord 0: wide spacing soprano-alto", false, {20, 17, 15, 6}, {27, 17, 15, 6}},
        {"motive 1 chord 0: augmented second soprano", true, {23, 20, 18, 9}, {24, 20, 18, 9}},
        {"motive 1 chord 0: tritone bass", false, {20, 18, 16, 9}, {20, 18, 16, 5}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.line);
        TPeriodData period;
        TNewPeriodOutline outline = defaultPeriodOutline();
        outline.phraseCounts = {1};
        outline.motiveCounts = {2};
        outline.letters = {SUFFIX_A};
        outline.key = TKey(0, c.minor);
        outline.zatakt = 0;
        period.buildNew(outline);
        const std::vector<TMotive*> motives = period.motivesInOrder();
        for (int m = 0; m < 2; ++m) {
            const TVoicing& v = m == 0 ? c.first : c.second;
            TChord chord = TChord::tonicThreeChord();
            chord.setVoicing(v[0], v[1], v[2], v[3]);
            motives[static_cast<std::size_t>(m)]->setChords({chord});
        }
        const fs::path path = file("fault.ptt");
        savePeriod(path, period);
        const TRun r = run({"lint", path.string()});
        EXPECT_EQ(r.status, 3);
        const std::vector<std::string> out = lines(r.out);
        ASSERT_EQ(out.size(), 2u) << r.out;
        EXPECT_EQ(out[0], c.line);
        std::string summary = "summary:";
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string line = cases[i].line;
            const std::string kind = line.substr(line.find(": ") + 2, line.rfind(' ') - line.find(": ") - 2);
            summary += (i == 0 ? " " : ", ") + kind + (i == k ? " 1" : " 0");
        }
        EXPECT_EQ(out[1], summary);
    }
}

TEST_F(VariantsCliTest, TheComposedExamplesKeepTheRulesOfVoiceLeading)
{
    for (const char* name : {"composed-default.ptt", "develop-sequence-up.ptt"}) {
        SCOPED_TRACE(name);
        const TRun r = run({"lint", (EXAMPLES / name).string()});
        ASSERT_TRUE(r.status == 0 || r.status == 3) << r.err;
        for (const std::string& line : lines(r.out)) {
            if (line.starts_with("summary:"))
                continue;
            for (const char* kind : {"parallel", "hidden", "crossing", "spacing"})
                EXPECT_EQ(line.find(kind), std::string::npos) << line;
        }
        EXPECT_TRUE(lines(r.out).back().starts_with(
            "summary: parallel fifths 0, parallel octaves 0, hidden fifths 0, hidden octaves 0, voice crossing 0, "
            "wide spacing 0,"));
    }
    // An empty period has nothing to mark.
    const TRun clean = run({"lint", (EXAMPLES / "default.ptt").string()});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(lines(clean.out).size(), 1u);
}

TEST_F(VariantsCliTest, BothCommandsAreListedAndExplained)
{
    const TRun overview = run({"--help"});
    EXPECT_NE(overview.out.find("  candidates "), std::string::npos);
    EXPECT_NE(overview.out.find("  lint "), std::string::npos);
    const TRun candidates = run({"candidates", "--help"});
    EXPECT_EQ(candidates.status, 0);
    EXPECT_TRUE(candidates.out.starts_with("Usage: melvane-cli candidates IN.ptt --motive K --at T [--raw | --notes]\n"));
    const TRun lint = run({"lint", "--help"});
    EXPECT_EQ(lint.status, 0);
    EXPECT_TRUE(lint.out.starts_with("Usage: melvane-cli lint IN.ptt\n"));
}
