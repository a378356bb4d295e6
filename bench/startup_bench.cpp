// Start-up to the first paint of the main window, and a full repaint of a large period view.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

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

// Every motive of a 4 x 2 x 4 period, each with the notes of a composed motive, drawn once.
void BM_FullRepaintOfPeriodView(benchmark::State& state)
{
    application();
    TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
    TPeriodData composed;
    readPeriodFile(std::string(MELVANE_EXAMPLES) + "/composed-default.ptt", composed);
    const auto examples = composed.motivesInOrder();

    QTemporaryDir folder;
    TSilentDialogs dialogs;
    TStartupOptions options;
    options.configFile = folder.path() + "/config.xml";
    options.documentsFolder = folder.path();
    options.dialogs = &dialogs;
    options.language = TLanguage::ENGLISH;
    TMainWindow window(options);
    TNewPeriodOutline outline = defaultPeriodOutline();
    outline.phraseCounts = {2, 2, 2, 2};
    outline.motiveCounts.assign(8, 4);
    outline.letters = {SUFFIX_A, SUFFIX_B, SUFFIX_A1, SUFFIX_B1, SUFFIX_C, SUFFIX_B, SUFFIX_A2, SUFFIX_B1};
    window.period().buildNew(outline);
    auto motives = window.period().motivesInOrder();
    for (std::size_t i = 0; i < motives.size(); ++i)
        *motives[i] = *examples[i % examples.size()];
    window.period().notifyChanged();

    QWidget* strip = window.periodPanel()->strip();
    QImage target(strip->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        strip->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["motives"] = static_cast<double>(motives.size());
    state.counters["width"] = strip->width();
}
BENCHMARK(BM_FullRepaintOfPeriodView)->Unit(benchmark::kMillisecond);

}  // namespace
