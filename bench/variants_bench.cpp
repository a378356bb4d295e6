// What the variant view computes on a press and on each position: the chord candidates with their arrangements,
// the note candidates, and the voice-leading check of a whole period, over a composed period of 64 motives.
#include <benchmark/benchmark.h>

#include "scheme/periodcomposer.h"
#include "scheme/scheme.h"
#include "scheme/variantcandidates.h"
#include "scheme/variantpress.h"
#include "scheme/voicelint.h"

namespace {

// 4 sentences of 4 phrases of 4 motives, g minor, 2/4, an eighth of anacrusis, composed from the default schemes.
const TPeriodData& composedPeriod()
{
    static const TPeriodData period = [] {
        TNewPeriodOutline outline = defaultPeriodOutline();
        outline.phraseCounts = {4, 4, 4, 4};
        outline.motiveCounts.assign(16, 4);
        outline.letters.assign(16, SUFFIX_A);
        TPeriodData p;
        p.buildNew(outline);
        TScheme scheme;
        scheme.setZatakt(p.zatakt());
        composePeriod(p, scheme);
        return p;
    }();
    return period;
}

// A press on motive `index` of a copy of the composed period, kept alive with the model over it.
struct TPressed {
    TPeriodData period = composedPeriod();
    TScheme scheme;
    TVariantPress press;
    TPressed(int index, TPressMode mode) { press = setUpPressInPeriod(period, index, mode, scheme.chords()); }
    TVariantModel& model() { return *press.model; }
};

// Motive 21 follows motive 20 in its sentence: the second measure's chords after the anacrusis chord, every
// arrangement of each checked against it.
void BM_ChordCandidatesAtPosition(benchmark::State& state)
{
    TPressed pressed(21, TPressMode::NEW_CHORD);
    TChordCandidates candidates;
    for (auto _ : state) {
        candidates.fill(pressed.model(), 240, pressed.scheme.chords());
        benchmark::DoNotOptimize(candidates.chords().data());
    }
}
BENCHMARK(BM_ChordCandidatesAtPosition)->Unit(benchmark::kMicrosecond);

// The widest case: the first motive without anacrusis, every kind over the whole range, nothing to check against.
void BM_ChordCandidatesOpening(benchmark::State& state)
{
    TMotive motive(TKey(-2, true), TMeasure(2, 120));
    TChordMotiveVariantModel model(motive, nullptr, 0, LINK_FIRST);
    const TChordList catalogue = buildChordCatalogue();
    TChordCandidates candidates;
    for (auto _ : state) {
        candidates.fill(model, 0, catalogue);
        benchmark::DoNotOptimize(candidates.chords().data());
    }
}
BENCHMARK(BM_ChordCandidatesOpening)->Unit(benchmark::kMicrosecond);

// The arrangements the view shows for every candidate (what hovering walks through), after the fill above.
void BM_ShownArrangements(benchmark::State& state)
{
    TPressed pressed(21, TPressMode::NEW_CHORD);
    TChordCandidates candidates;
    candidates.fill(pressed.model(), 240, pressed.scheme.chords());
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(candidates.chords().size()); ++i)
            benchmark::DoNotOptimize(candidates.arrangements(i).data());
    }
}
BENCHMARK(BM_ShownArrangements)->Unit(benchmark::kMicrosecond);

// The note candidates of a press at position `time` of motive 21, computed again and again.
void fillNotesRepeatedly(benchmark::State& state, TPressed& pressed, int time)
{
    TNoteCandidates notes;
    for (auto _ : state) {
        notes.fill(pressed.model(), pressed.scheme, time);
        benchmark::DoNotOptimize(notes.notes().data());
    }
}

// The note candidates in the middle of a composed motive, from the default (free) schemes.
void BM_NoteCandidates(benchmark::State& state)
{
    TPressed pressed(21, TPressMode::NOTE);
    fillNotesRepeatedly(state, pressed, 300);
}
BENCHMARK(BM_NoteCandidates)->Unit(benchmark::kMicrosecond);

// The same position with both schemes in order: one turn asked, one duration offered.
void BM_NoteCandidatesInOrder(benchmark::State& state)
{
    TPressed pressed(21, TPressMode::NOTE);
    pressed.scheme.setRhythmScheme({60, 30, 30, 120}, true, false);
    pressed.scheme.setPitchScheme({TURN_NEIGHBOUR, TURN_NEXT_CHORD_TONE, TURN_PASSING}, true, false);
    fillNotesRepeatedly(state, pressed, 300);
}
BENCHMARK(BM_NoteCandidatesInOrder)->Unit(benchmark::kMicrosecond);

// The widest note offer: no pitch scheme (every position of the melody range) and no rhythm scheme (every length
// up to the bar line), a sixteenth after the bar line of a motive edited in place.
void BM_NoteCandidatesWidest(benchmark::State& state)
{
    TPressed pressed(21, TPressMode::EDIT);
    pressed.scheme.setRhythmScheme({}, false, false);
    pressed.scheme.setPitchScheme({}, false, false);
    fillNotesRepeatedly(state, pressed, 270);
}
BENCHMARK(BM_NoteCandidatesWidest)->Unit(benchmark::kMicrosecond);

// The whole of `melvane-cli candidates` after reading: a copy of the period, the press set-up, the chord fill.
void BM_PressAndChordCandidates(benchmark::State& state)
{
    TScheme scheme;
    TChordCandidates candidates;
    for (auto _ : state) {
        TPeriodData period = composedPeriod();
        const TVariantPress press = setUpPressInPeriod(period, 63, TPressMode::NEW_CHORD, scheme.chords());
        candidates.fill(*press.model, 240, scheme.chords());
        benchmark::DoNotOptimize(candidates.chords().data());
    }
}
BENCHMARK(BM_PressAndChordCandidates)->Unit(benchmark::kMicrosecond);

// `melvane-cli lint` after reading: every voicing and every move of the 64 motives.
void BM_LintPeriod(benchmark::State& state)
{
    const TPeriodData& period = composedPeriod();
    for (auto _ : state) {
        const std::vector<TLintFault> faults = lintPeriod(period);
        benchmark::DoNotOptimize(faults.data());
    }
}
BENCHMARK(BM_LintPeriod)->Unit(benchmark::kMicrosecond);

}  // namespace
