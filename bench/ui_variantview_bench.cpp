// The variant window: opening it with its first paint, and one pointer move with its hit test and repaint (the
// goal is 2 ms, well inside a 16.7 ms frame).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/mainwindow.h"
#include "app/userdialogs.h"
#include "formats/config.h"
#include "scheme/variantmodel.h"
#include "ui/resourcefactory.h"
#include "ui/variantviewcomp/variantview.h"
#include "ui/variantviewcomp/wmelvane.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "ui_variantview_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A window over the default period, with no sound device.
struct TFixture {
    QTemporaryDir folder;
    TSilentDialogs dialogs;
    std::unique_ptr<TMainWindow> window;
    TMotive motive;

    TFixture()
    {
        application();
        TResourceFactory::setResourceFolder(MELVANE_RESOURCES);
        writeConfiguration(-1, (folder.path() + "/config.xml").toStdString());
        TStartupOptions options;
        options.configFile = folder.path() + "/config.xml";
        options.documentsFolder = folder.path();
        options.dialogs = &dialogs;
        options.language = TLanguage::ENGLISH;
        window = std::make_unique<TMainWindow>(options);
        motive = *window->period().motivesInOrder()[1];
    }
};

void BM_OpenVariantWindowWithFirstPaint(benchmark::State& state)
{
    TFixture f;
    TWMelvane& window = f.window->variantWindow();
    QPixmap target(window.size());
    for (auto _ : state) {
        TChordMotiveVariantModel model(f.motive, nullptr, 0, LINK_NONE);
        window.open(QPoint(400, 300), model, nullptr, 0, TVariantView::CHORD_HALF);
        window.view()->render(&target);
        window.closeVariants();
    }
}
BENCHMARK(BM_OpenVariantWindowWithFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PointerMoveWithHitTestAndRepaint(benchmark::State& state)
{
    TFixture f;
    TWMelvane& window = f.window->variantWindow();
    TChordMotiveVariantModel model(f.motive, nullptr, 0, LINK_NONE);
    window.open(QPoint(400, 300), model, nullptr, 0, TVariantView::CHORD_HALF);
    TVariantView* view = window.view();
    QPixmap target(view->size());
    const auto centre = [](const TRectWithCheck& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    int n = 0;
    for (auto _ : state) {
        // From one candidate to the next: a new selection, its arrangements laid out, the view drawn again.
        view->pointer(centre(TVariantView::chordCell(n++ % 2)));
        view->render(&target);
    }
    window.closeVariants();
}
BENCHMARK(BM_PointerMoveWithHitTestAndRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
