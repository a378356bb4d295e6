// Scheme commands and ways of development, as a panel runs them: one command, or one way's three variants.
#include <benchmark/benchmark.h>

#include "model/random.h"
#include "scheme/development.h"
#include "scheme/scheme.h"
#include "scheme/schemegenerator.h"

namespace {

// Stands in for the panel's scheme service: it hands every command the one scheme it wraps and
// reports a 2/4 measure of 120 per beat. It holds only a reference, so the scheme must outlive it,
// as in schemeCommand, where the scheme is declared first.
class TBenchService : public TSchemeService {
public:
    explicit TBenchService(TScheme& scheme) : scheme_(scheme) {}
    TScheme& currentScheme() override { return scheme_; }
    TMeasure periodMeasure() const override { return TMeasure(2, 120); }

private:
    TScheme& scheme_;
};

// Works on its own copy of the chord, setting its time and its soprano, alto, tenor and bass, and
// returns that copy.
TChord voiced(TChord chord, int time, int soprano, int alto, int tenor, int bass)
{
    chord.setTime(time);
    chord.setVoicing(soprano, alto, tenor, bass);
    return chord;
}

// A 2/4 motive in g minor with an eighth of anacrusis, as the default period has them.
TMotive anacrusisMotive()
{
    TMotive motive(TKey(-2, true), TMeasure(2, 120), 60);
    motive.setChords({voiced(TChord::tonicThreeChord(), 0, 24, 21, 19, 10),
                      voiced(TChord::subdominantThreeChord(), 240, 24, 22, 20, 13)});
    // The last note starts at 390 and lasts 30, so it ends at 420; it is marked as not a chording
    // note.
    TNote last(390, 22, 30);
    last.setChordingNote(false);
    motive.setNotes({TNote(180, 21, 60), TNote(240, 22, 60), TNote(300, 24, 30), TNote(330, 23, 60), last});
    return motive;
}

void schemeCommand(benchmark::State& state)
{
    // One instance per command index, from 0 to COMMAND_COUNT - 1 (see the DenseRange below).
    const int id = static_cast<int>(state.range(0));
    TScheme scheme;
    scheme.setZatakt(60);
    // Both contrast motives are set, so that a pitch command and a rhythm command each find a
    // motive to work from.
    scheme.setRhythmContrastMotive(anacrusisMotive());
    scheme.setPitchContrastMotive(anacrusisMotive());
    TBenchService service(scheme);
    // Seeded once per instance, so each instance starts from the same random sequence while its
    // iterations keep drawing further values.
    rng::seed(1);
    for (auto _ : state) {
        // Pitch commands take the pitch scheme's order flag, and every other command takes the
        // rhythm scheme's flag.
        const bool inOrder = TSchemeGenerator::isPitchCommand(id) ? scheme.pitchInOrder() : scheme.rhythmInOrder();
        benchmark::DoNotOptimize(scheme.generator().generate(id, service, inOrder));
    }
}
BENCHMARK(schemeCommand)->DenseRange(0, TSchemeGenerator::COMMAND_COUNT - 1);

void wayVariants(benchmark::State& state)
{
    // Each way of development gets its own instance, labelled with the way's key.
    const auto way = static_cast<DEVELOPMENT_WAY>(state.range(0));
    state.SetLabel(std::string(wayKey(way)));
    TScheme scheme;
    scheme.setZatakt(60);
    const TMotive source = anacrusisMotive();
    rng::seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(developMotive(way, scheme, source));
}
BENCHMARK(wayVariants)->DenseRange(0, WAY_COUNT - 1);

}  // namespace
