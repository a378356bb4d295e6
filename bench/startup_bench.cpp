// Start-up to the first paint of the main window, and a full repaint of a large period view.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

#include "formats/config.h"
#include "formats/document.h"
#include "app/mainwindow.h"
#include "ui/resourcefactory.h"
#include "app/userdialogs.h"
#include "ui/universalmotivecanvas/periodpanel.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "startup_bench";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// The program itself, from exec to the end of its first paint (it quits right there).
void BM_ProcessStartToFirstPaint(benchmark::State& state)
{
    QTemporaryDir config;
    writeConfiguration(0, (config.path() + "/melvane/config.xml").toStdString());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("MELVANE_QUIT_AFTER_FIRST_PAINT", "1");
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(MELVANE_PROGRAM, {});
        if (!program.waitForFinished(30000) || program.exitCode() != 0) {
            state.SkipWithError("the program did not paint and quit");
            break;
        }
    }
}
BENCHMARK(BM_ProcessStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

// A window whose period view holds a 4 x 2 x 4 period, each motive with the notes of a composed motive.
struct TLargePeriodWindow {
    QTemporaryDir folder;
    TSilentDialogs dialogs;
    std::unique_ptr<TMainWindow> window;
    std::size_t motives = 0;

    TLargePeriodWindow()
    {
        application();
        TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
        TPeriodData composed;
        readPeriodFile(std::string(MELVANE_EXAMPLES) + "/composed-default.ptt", composed);
        const auto examples = composed.motivesInOrder();
        TStartupOptions options;
        options.configFile = folder.path() + "/config.xml";
        options.documentsFolder = folder.path();
        options.dialogs = &dialogs;
        options.language = TLanguage::ENGLISH;
        window = std::make_unique<TMainWindow>(options);
        TNewPeriodOutline outline = defaultPeriodOutline();
        outline.phraseCounts = {2, 2, 2, 2};
        outline.motiveCounts.assign(8, 4);
        outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1, SUFFIX_C, SUFFIX_B, SUFFIX_A2, SUFFIX_B1};
        window->period().buildNew(outline);
        auto all = window->period().motivesInOrder();
        for (std::size_t i = 0; i < all.size(); ++i)
            *all[i] = *examples[i % examples.size()];
        window->period().notifyChanged();
        motives = all.size();
    }
};

TLargePeriodWindow& largePeriodWindow()
{
    static TLargePeriodWindow fixture;
    return fixture;
}

// Repaints `area` of the strip again and again: the first paint draws the motives, the rest show what a scroll or
// an expose costs.
void repaintStrip(benchmark::State& state, const QRect& area)
{
    QWidget* strip = largePeriodWindow().window->periodPanel()->strip();
    QImage target(area.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        strip->render(&painter, QPoint(), QRegion(area));
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["motives"] = static_cast<double>(largePeriodWindow().motives);
    state.counters["width"] = area.width();
}

// The whole strip, 32 motives.
void BM_FullRepaintOfPeriodView(benchmark::State& state)
{
    const QWidget* strip = largePeriodWindow().window->periodPanel()->strip();
    repaintStrip(state, strip->rect());
}
BENCHMARK(BM_FullRepaintOfPeriodView)->Unit(benchmark::kMillisecond);

// What a 1280-pixel window shows of the strip.
void BM_RepaintOfVisiblePanel(benchmark::State& state)
{
    const QWidget* strip = largePeriodWindow().window->periodPanel()->strip();
    repaintStrip(state, QRect(0, 0, std::min(strip->width(), 1280), strip->height()));
}
BENCHMARK(BM_RepaintOfVisiblePanel)->Unit(benchmark::kMillisecond);

}  // namespace
