/*
 * Checks that building a new period from an outline shapes its sentences, phrases and motives as
 * the outline says and notifies the attached listener in a fixed order. Copying and assigning a
 * period must leave each listener where it was.
 */
#include "model/composition.h"

#include <gtest/gtest.h>

namespace {

// Logs each notification as a string, so the test checks which ones arrive and in what order.
struct TRecorder : TPeriodDataListener {
    std::vector<std::string> calls;
    void periodChanged() override { calls.push_back("period"); }
    void tempChanged(int temp) override { calls.push_back("temp " + std::to_string(temp)); }
    void fileNameChanged(std::string fileName) override { calls.push_back("file " + fileName); }
};

TEST(PeriodTest, NewPeriodBuildsTheOutlineAndTellsTempoFileNameThenPeriod)
{
    TRecorder recorder;
    TPeriodData period;
    period.setFileName("old.ptt");
    period.setListener(&recorder);
    TNewPeriodOutline outline;
    outline.phraseCounts = {2, 0, 1};
    outline.motiveCounts = {3, 0, 1};
    outline.letters = {SUFFIX_B, SUFFIX_C, SUFFIX_A2};
    outline.key = TKey(5, false);
    outline.measure = TMeasure(3, 60);
    outline.zatakt = 30;
    outline.temp = 77;
    // Counts are flattened: sentences get 2, 0 and 1 phrases, those three phrases get 3, 0 and 1
    // motives, and take the three letters in turn.
    period.buildNew(outline);

    // The file name resets to Untitled instead of keeping old.ptt, and the period notice comes
    // last.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"temp 77", "file Untitled", "period"}));
    ASSERT_EQ(period.sentenceCount(), 3);
    EXPECT_EQ(period.sentence(1).phraseCount(), 0);  // an empty sentence stays
    const TPhraseData& first = period.sentence(0).phrase(0);
    EXPECT_EQ(first.motiveCount(), 3);
    EXPECT_EQ(first.letter(), SUFFIX_B);
    EXPECT_EQ(period.sentence(0).phrase(1).motiveCount(), 0);
    EXPECT_EQ(period.sentence(2).phrase(0).letter(), SUFFIX_A2);
    const TMotive& motive = first.motive(2);
    EXPECT_TRUE(motive.isEmpty());
    EXPECT_EQ(motive.key(), TKey(5, false));
    EXPECT_EQ(motive.measure(), TMeasure(3, 60));
    EXPECT_EQ(motive.zatakt(), 30);

    // A copy has no listener; the original keeps its own.
    TPeriodData copy(period);
    copy.setTemp(90);
    // The copy's setTemp reached no listener; assignment then takes the copy's tempo but keeps the
    // target's own listener.
    EXPECT_EQ(recorder.calls.size(), 3u);
    period = copy;
    EXPECT_EQ(period.listener(), &recorder);
    EXPECT_EQ(period.temp(), 90);
}

}  // namespace
