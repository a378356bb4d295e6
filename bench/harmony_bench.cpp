// The harmonic step and the harmonisation of a whole period, as the period view and the variant view run them.
#include <benchmark/benchmark.h>

#include "model/harmony.h"
#include "model/random.h"

namespace {

const TKey G_MINOR(-2, true);

TChord voicedDominant()
{
    TChord dominant = TChord::dominantThreeChord();
    dominant.setVoicing(25, 23, 21, 7);
    return dominant;
}

// Every candidate after a dominant, arranged over the whole soprano range and checked against it.
void BM_HarmonicStepFullRange(benchmark::State& state)
{
    const TChordList catalogue = buildChordCatalogue();
    const TChord dominant = voicedDominant();
    for (auto _ : state) {
        TChordList candidates = harmony::orderedCandidates(catalogue, dominant.order(), G_MINOR);
        harmony::prepareCandidates(candidates, G_MINOR, harmony::TSopranoRange{}, &dominant, false);
        benchmark::DoNotOptimize(candidates.data());
    }
}
BENCHMARK(BM_HarmonicStepFullRange);

// The step as the harmoniser runs it: sopranos within a seventh of the dominant's.
void BM_HarmonicStepAfterDominant(benchmark::State& state)
{
    const TChordList catalogue = buildChordCatalogue();
    const TChord dominant = voicedDominant();
    for (auto _ : state) {
        TChordList candidates = harmony::harmonicStep(catalogue, G_MINOR, &dominant);
        benchmark::DoNotOptimize(candidates.data());
    }
}
BENCHMARK(BM_HarmonicStepAfterDominant);

// Harmonising every motive of 4 sentences of 2 phrases of 4 motives, in reading order, each after its predecessor.
void BM_HarmonisePeriod(benchmark::State& state)
{
    TNewPeriodOutline outline = defaultPeriodOutline();
    outline.phraseCounts = {2, 2, 2, 2};
    outline.motiveCounts.assign(8, 4);
    outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1, SUFFIX_C, SUFFIX_D, SUFFIX_C1, SUFFIX_D1};
    TPeriodData period;
    period.buildNew(outline);
    const TChordList catalogue = buildChordCatalogue();
    const auto motives = period.motivesInOrder();
    rng::seed(1);
    for (auto _ : state) {
        for (TMotive* motive : motives)
            motive->clearChords();
        for (int i = 0; i < static_cast<int>(motives.size()); ++i) {
            const TPredecessor predecessor = predecessorInPeriod(period, i);
            harmoniseMotive(*motives[static_cast<std::size_t>(i)], predecessor.motive, predecessor.linkKind, catalogue);
        }
        benchmark::DoNotOptimize(motives.back()->chords().data());
    }
    state.counters["motives"] = static_cast<double>(motives.size());
}
BENCHMARK(BM_HarmonisePeriod)->Unit(benchmark::kMillisecond);

}  // namespace
