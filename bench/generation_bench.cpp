/*
 * Times melody generation and composition. A g-minor motive with a dominant chord followed by a
 * tonic at 240 gets its notes generated again and again, both from the default schemes and from
 * schemes set in order. collectVariants is timed on a two-note start of a generated melody. Whole
 * periods are composed from an empty, built outline: one of 32 motives, and three large sizes
 * whose cost per motive shows how composing scales. Each benchmark seeds the random generator
 * before it runs.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "model/composition.h"
#include "model/random.h"
#include "scheme/periodcomposer.h"

namespace {

// g minor, 2/4 with an eighth of anacrusis (the default period's motives): a dominant then a tonic.
TMotive harmonisedMotive()
{
    TMotive motive(TKey(-2, true), TMeasure(2, 120), 60);
    TChord first = TChord::dominantThreeChord();
    TChord second = TChord::tonicThreeChord();
    // 240 is where the second measure starts: 2 beats of 120.
    second.setTime(240);
    motive.setChords({first, second});
    return motive;
}

void BM_GenerateMotiveDefault(benchmark::State& state)
{
    rng::seed(1);
    TScheme scheme;
    TMotive motive = harmonisedMotive();
    for (auto _ : state) {
        // Each iteration generates into an empty melody rather than extending the notes from the
        // previous pass.
        motive.clearNotes();
        scheme.generateMotive(motive, {});
        benchmark::DoNotOptimize(motive.notes().data());
    }
}
BENCHMARK(BM_GenerateMotiveDefault);

void BM_GenerateMotiveInOrder(benchmark::State& state)
{
    rng::seed(1);
    TScheme scheme;
    // The durations add up to 60 + 30 + 30 + 90 + 30 = 240, exactly one measure.
    scheme.setRhythmScheme({60, 30, 30, 90, 30}, true);
    scheme.setPitchScheme({TURN_PASSING, TURN_NEIGHBOUR, TURN_SECOND_CHORD_TONE, TURN_CHANGING}, true);
    TMotive motive = harmonisedMotive();
    for (auto _ : state) {
        motive.clearNotes();
        scheme.generateMotive(motive, {});
        benchmark::DoNotOptimize(motive.notes().data());
    }
}
BENCHMARK(BM_GenerateMotiveInOrder);

void BM_CollectVariants(benchmark::State& state)
{
    rng::seed(1);
    TScheme scheme;
    TMotive motive = harmonisedMotive();
    // Generated once, outside the loop, only to get a realistic melody start.
    scheme.generateMotive(motive, {});
    TNoteList notes = motive.notes();
    while (notes.size() > 2)
        notes.pop_back();
    // The end of the second note, where the variants continue. For example, a note at 240 lasting
    // 60 gives 300.
    const int time = notes.back().time() + notes.back().duration();
    variant_set variants;
    for (auto _ : state) {
        scheme.collectVariants(notes, motive.chords().back(), false, false, false, variants, motive.measure(),
                               motive.key(), time, motive.endTime());
        benchmark::DoNotOptimize(variants.size());
    }
}
BENCHMARK(BM_CollectVariants);

// What `melvane-cli compose` does to a period of 4 sentences of 2 phrases of 4 motives: harmonise and generate
// every motive in reading order.
void BM_ComposePeriod(benchmark::State& state)
{
    rng::seed(1);
    TNewPeriodOutline outline = defaultPeriodOutline();
    outline.phraseCounts = {2, 2, 2, 2};
    outline.motiveCounts.assign(8, 4);
    outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1, SUFFIX_C, SUFFIX_D, SUFFIX_C1, SUFFIX_D1};
    TPeriodData empty;
    empty.buildNew(outline);
    TScheme scheme;
    for (auto _ : state) {
        // The copy is timed along with composing here, unlike in BM_ComposeMotives.
        TPeriodData period = empty;
        composePeriod(period, scheme);
        benchmark::DoNotOptimize(period.sentenceCount());
    }
}
BENCHMARK(BM_ComposePeriod)->Unit(benchmark::kMillisecond);

// Composing should grow linearly with the motives: sentences of 4 phrases of 4 motives, 4096, 16384 and 65536 of
// them. bench/compose_scaling.py prints the cost per motive and its growth from one size to the next.
void BM_ComposeMotives(benchmark::State& state)
{
    const auto motives = static_cast<std::size_t>(state.range(0));
    TNewPeriodOutline outline = defaultPeriodOutline();
    // Four phrases per sentence and four motives per phrase. For example, 4096 motives give 256
    // sentences and 1024 phrases.
    outline.phraseCounts.assign(motives / 16, 4);
    outline.motiveCounts.assign(motives / 4, 4);
    outline.letters.clear();
    for (std::size_t i = 0; i < motives / 4; ++i)
        outline.letters.push_back(std::array{SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1}[i % 4]);
    TPeriodData empty;
    empty.buildNew(outline);
    TScheme scheme;
    for (auto _ : state) {
        // Copying and reseeding are left out of the timing. Reseeding on each pass makes every
        // repetition compose the same music.
        state.PauseTiming();
        TPeriodData period = empty;
        rng::seed(1);
        state.ResumeTiming();
        composePeriod(period, scheme);
        benchmark::DoNotOptimize(period.sentenceCount());
    }
    state.counters["motives"] = static_cast<double>(motives);
}
// Each repetition is a single compose. The five repetitions are reported one by one as well as in
// aggregate.
BENCHMARK(BM_ComposeMotives)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace
