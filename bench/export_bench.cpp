// MIDI file export of a period of 4 sentences x 2 phrases x 4 motives: building the play list and the bytes, and
// the whole export to a file (bytes, temporary file, flush, rename). MusicXML and the autosave write take a period
// of 64 motives (8 sentences).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "formats/atomicfile.h"
#include "formats/autosave.h"
#include "formats/musicxml.h"
#include "model/composition.h"
#include "playback/midifile.h"
#include "playback/motiveplayer.h"

namespace {

TChord voiced(TChord chord, int time, int soprano, int alto, int tenor, int bass)
{
    chord.setTime(time);
    chord.setVoicing(soprano, alto, tenor, bass);
    return chord;
}

// 8 motives to a sentence, of 2/4 in g minor with an eighth of anacrusis, as composed periods have them.
TPeriodData bigPeriod(int sentences = 4)
{
    const TKey key(-2, true);
    const TMeasure measure(2, 120);
    TPeriodData period;
    period.setKey(key);
    period.setMeasure(measure);
    period.setZatakt(60);
    for (int s = 0; s < sentences; ++s) {
        TSentenceData sentence;
        for (int p = 0; p < 2; ++p) {
            TPhraseData phrase;
            for (int m = 0; m < 4; ++m) {
                TMotive motive(key, measure, 60);
                motive.setChords({voiced(TChord::tonicThreeChord(), 0, 24, 21, 19, 10),
                                  voiced(TChord::subdominantThreeChord(), 240, 24, 22, 20, 13)});
                motive.setNotes({TNote(180, 21 + m, 60), TNote(240, 22, 60), TNote(300, 24, 30), TNote(330, 23, 60),
                                 TNote(390, 22, 30)});
                phrase.appendMotive(motive);
            }
            sentence.appendPhrase(phrase);
        }
        period.appendSentence(sentence);
    }
    return period;
}

void playListOfPeriod(benchmark::State& state)
{
    const TPeriodData period = bigPeriod();
    for (auto _ : state)
        benchmark::DoNotOptimize(periodEvents(period));
}
BENCHMARK(playListOfPeriod)->Unit(benchmark::kMicrosecond);

void midiFileOfPeriod(benchmark::State& state)
{
    const TPeriodData period = bigPeriod();
    std::size_t size = 0;
    for (auto _ : state) {
        const TBytes bytes = midiFileBytes(period);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(midiFileOfPeriod)->Unit(benchmark::kMicrosecond);

void exportPeriodToFile(benchmark::State& state)
{
    const TPeriodData period = bigPeriod();
    const auto path = std::filesystem::temp_directory_path() / ("melvane-export-bench-" + std::to_string(getpid()) + ".mid");
    for (auto _ : state) {
        const TBytes bytes = midiFileBytes(period);
        writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    std::filesystem::remove(path);
}
BENCHMARK(exportPeriodToFile)->Unit(benchmark::kMicrosecond);

// Goal: at most 5 ms.
void musicXmlOf64Motives(benchmark::State& state)
{
    const TPeriodData period = bigPeriod(8);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string xml = musicXmlText(period);
        size = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(musicXmlOf64Motives)->Unit(benchmark::kMicrosecond);

// One write of the autosave (document text, two files replaced whole); goal: at most 2 ms.
void autosaveOf64Motives(benchmark::State& state)
{
    const TPeriodData period = bigPeriod(8);
    const auto folder = std::filesystem::temp_directory_path() / ("melvane-autosave-bench-" + std::to_string(getpid()));
    TAutosave autosave(folder);
    for (auto _ : state)
        autosave.write(period);
    std::filesystem::remove_all(folder);
}
BENCHMARK(autosaveOf64Motives)->Unit(benchmark::kMicrosecond);

}  // namespace
