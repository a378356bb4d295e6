/*
 * Renders a period to WAV on a worker thread while the GUI thread keeps a modal progress dialog
 * alive, then writes the bytes in one go. The worker and the polling loop share three atomics:
 * progress in steps out of a thousand, a cancel request and a finished flag. The rendered bytes
 * and any exception are read only after join.
 */
#include "app/audioexport.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

#include "formats/atomicfile.h"
#include "model/composition.h"
#include "playback/render.h"

bool exportAudio(QWidget* parent, const TPeriodData& period, const std::filesystem::path& path, const QString& label,
                 const QString& cancel)
{
    constexpr int STEPS = 1000;
    QProgressDialog dialog(label, cancel, 0, STEPS, parent);
    dialog.setObjectName("audioExportProgress");
    dialog.setAccessibleName(label);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(0);
    dialog.setValue(0);

    std::atomic<int> progress{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    TBytes wav;
    std::exception_ptr failure;
    const TPeriodData copy(period);  // the window may change its own while the render runs
    std::thread worker([&] {
        try {
            TRenderOptions options;
            options.progress = [&](double done) {
                // A fraction of 0.4567 becomes step 456; returning false asks the render to stop.
                progress.store(static_cast<int>(done * STEPS));
                return !cancelled.load();
            };
            wav = renderPeriodWav(copy, options);
        } catch (...) {
            failure = std::current_exception();
        }
        finished.store(true);
    });
    while (!finished.load()) {
        // Held below the maximum because the dialog by default resets and hides on reaching it,
        // and it must stay up until the worker ends.
        dialog.setValue(std::min(progress.load(), STEPS - 1));
        QApplication::processEvents(QEventLoop::AllEvents, 30);
        if (dialog.wasCanceled())
            cancelled.store(true);
        QThread::msleep(10);
    }
    worker.join();
    dialog.setValue(STEPS);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const TRenderCancelled&) {
            return false;
        }
    }
    // A click on Cancel after the render had already finished still counts, so nothing is written.
    if (cancelled.load())
        return false;
    writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
    return true;
}
