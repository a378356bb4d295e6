// The development area: a motive dropped on each way's panel until its three variants are painted, and a full
// relayout of a scheme gatherer holding 64 elements.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "../tests/ui/devareasupport.h"
#include "scheme/scheme.h"
#include "ui/comps/gatherer.h"
#include "ui/motivepanels/commonset.h"
#include "ui/motivepanels/effectpanels.h"
#include "ui/motivepanels/schemepanel.h"

namespace {

// Set by main before any benchmark runs, and it points at the window that lives in main.
TWindowFixture* fixture = nullptr;

void dropOnPanel(benchmark::State& state)
{
    // The benchmark's argument picks the panel of one way, from 0 to WAY_COUNT - 1.
    TEffectMotivePanel* panel = fixture->area().effectPanels()[static_cast<std::size_t>(state.range(0))];
    const TMotive source = fixture->motive(1);
    state.SetLabel(std::string(wayKey(panel->way())));
    for (auto _ : state) {
        panel->acceptMotive(source, 0);
        // Grabbing every slot forces each of the three variants to be painted, so painting counts
        // in the time.
        for (int i = 0; i < SLOT_COUNT; ++i)
            benchmark::DoNotOptimize(panel->slot(i)->grab());
    }
}
BENCHMARK(dropOnPanel)->DenseRange(0, WAY_COUNT - 1)->Unit(benchmark::kMicrosecond);

void relayoutGatherer(benchmark::State& state)
{
    TGatherer& gatherer = *fixture->area().schemePanel()->rythmSet()->gatherer();
    // 64 elements are added once, before the loop, so only the relayout itself is timed.
    gatherer.addElements(std::vector<int>(64, 120), -1);
    gatherer.setInOrder(true);
    for (auto _ : state)
        gatherer.relayout();
}
BENCHMARK(relayoutGatherer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The platform has to be chosen before the QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TWindowFixture window;
    // If the example period fails to open, main exits with status 1 before any benchmark runs.
    if (!window.window->openFile(QString(MELVANE_EXAMPLES) + "/composed-default.ptt"))
        return 1;
    window.window->show();
    // Set before the benchmarks start. The window stays alive in this frame until main returns.
    fixture = &window;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
