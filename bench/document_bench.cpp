/*
 * Times the document format both ways over a period of 32 motives. benchPeriod builds a 4 x 2 x 4
 * outline and fills every motive with two chords and six notes whose pitches shift with the
 * motive's index. BM_WriteDocument turns that period into text on each iteration. BM_ReadDocument
 * writes the text once, then parses it into a fresh period on each iteration and reports the
 * text's size as throughput.
 */
#include <benchmark/benchmark.h>

#include "formats/document.h"

namespace {

// 4 sentences of 2 phrases of 4 motives, each with two voiced chords and six notes.
TPeriodData benchPeriod()
{
    TNewPeriodOutline outline = defaultPeriodOutline();
    outline.phraseCounts = {2, 2, 2, 2};
    outline.motiveCounts.assign(8, 4);
    // One letter for each of the 8 phrases.
    outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1, SUFFIX_C, SUFFIX_D, SUFFIX_C1, SUFFIX_D1};
    TPeriodData period;
    period.buildNew(outline);
    int i = 0;
    for (TMotive* motive : period.motivesInOrder()) {
        TChord first = TChord::dominantThreeChord();
        first.setVoicing(25, 23, 21, 7);
        TChord second = TChord::tonicThreeChord();
        second.setTime(240);
        second.setVoicing(24, 21, 19, 10);
        motive->setChords({first, second});
        TNoteList notes;
        for (int n = 0; n < 6; ++n) {
            // Notes fall at 180, 220, ... 380, and the pitch cycles through 14..33 with the motive
            // index i. For example, motive 17 with n = 5 gives pitch 14 + 22 % 20 = 16 and
            // duration 75.
            TNote note(180 + 40 * n, 14 + (i + n) % 20, n % 3 == 2 ? 75 : 30);
            // Notes 0, 2 and 4 are chording notes.
            note.setChordingNote(n % 2 == 0);
            notes.push_back(note);
        }
        motive->setNotes(notes);
        ++i;
    }
    return period;
}

void BM_WriteDocument(benchmark::State& state)
{
    const TPeriodData period = benchPeriod();
    for (auto _ : state) {
        std::string text = periodDocument(period);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteDocument);

void BM_ReadDocument(benchmark::State& state)
{
    // The text is written once, outside the loop, so only parsing is timed.
    const std::string text = periodDocument(benchPeriod());
    for (auto _ : state) {
        TPeriodData period;
        readPeriod(text, period);
        benchmark::DoNotOptimize(period);
    }
    // Iterations times the text length, so the report shows bytes read per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadDocument);

}  // namespace
