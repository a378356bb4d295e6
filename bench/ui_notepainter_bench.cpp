// Drawing motives on the staff: the layout of a measure alone, and a whole motive into its view.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "ui/resourcefactory.h"
#include "model/key.h"
#include "model/measure.h"
#include "model/motives.h"
#include "ui/comps/notepainter.h"

namespace {

// An anacrusis of two sixteenths, then a dotted eighth and a sixteenth, a quarter tied to a sixteenth and a
// raised note: beams, a tie, an accidental and rests.
TMotive busyMotive()
{
    const TKey key(-2, true);
    TMotive motive(key, TMeasure(2, 120), 60);
    TNoteList notes;
    const int rows[][3] = {{180, 22, 30}, {210, 24, 30}, {240, 25, 90}, {330, 23, 30}, {360, 26, 150}, {510, 27, 30}};
    for (const auto& r : rows) {
        TNote n(r[0], r[1], r[2]);
        n.setSign(key.signOf(r[1]));
        notes.push_back(n);
    }
    motive.setNotes(notes);
    return motive;
}

void layoutMeasure(benchmark::State& state)
{
    const TMotive motive = busyMotive();
    for (auto _ : state)
        benchmark::DoNotOptimize(notation::layoutMeasure(motive.notes(), 240, 480, motive.key(), motive.measure()));
}
BENCHMARK(layoutMeasure);

// Symbols and positioned items of both measures, without painting.
void layoutMotive(benchmark::State& state)
{
    const TMotive motive = busyMotive();
    for (auto _ : state) benchmark::DoNotOptimize(notation::layoutMotive(motive));
}
BENCHMARK(layoutMotive);

void paintMotive(benchmark::State& state)
{
    const TMotive motive = busyMotive();
    QImage view(TNotePainter::motiveWidth(motive), TBasePainter::STAFF_HEIGHT, QImage::Format_RGB32);
    QImage backBuffer;
    for (auto _ : state) {
        QPainter p(&view);
        TNotePainter::paintMotive(p, motive, backBuffer);
    }
}
BENCHMARK(paintMotive)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
