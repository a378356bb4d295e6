#include "app/autosaver.h"

#include "formats/atomicfile.h"
#include "formats/opendocument.h"

TAutosaver::TAutosaver(const TDocument& document, std::filesystem::path folder, QObject* parent)
    : QObject(parent), document_(document), autosave_(std::move(folder))
{
    timer_.setSingleShot(true);
    timer_.setInterval(DELAY_MS);
    connect(&timer_, &QTimer::timeout, this, &TAutosaver::writeNow);
}

TAutosaver::~TAutosaver() = default;

void TAutosaver::changed()
{
    if (paused_)
        return;
    if (!document_.modified()) {
        timer_.stop();
        autosave_.remove();
        return;
    }
    // Not restarted by later changes: a steady stream of edits is still written every second.
    if (!timer_.isActive())
        timer_.start();
}

void TAutosaver::clear()
{
    timer_.stop();
    autosave_.remove();
}

void TAutosaver::writeNow()
{
    timer_.stop();
    if (!document_.modified()) {
        autosave_.remove();
        return;
    }
    try {
        autosave_.write(document_.period());
    } catch (const TFileError&) {
        // A full or read-only state folder must not interrupt the work; the next change tries again.
    }
}

void TAutosaver::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    if (paused && timer_.isActive())
        writeNow();
    paused_ = paused;
    if (!paused)
        changed();
}
