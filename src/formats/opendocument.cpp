#include "formats/opendocument.h"

#include <algorithm>
#include <new>

#include "formats/atomicfile.h"
#include "formats/document.h"

namespace {
const std::string NO_NAME;
}

bool TDocument::untitled() const
{
    return period_.fileName() == names::UNTITLED;
}

bool TDocument::modified() const
{
    return changedOutsideHistory_ || revision_ != savedRevision_;
}

void TDocument::markSaved()
{
    savedRevision_ = revision_;
    changedOutsideHistory_ = false;
}

void TDocument::clearHistory()
{
    undo_.clear();
    redo_.clear();
}

void TDocument::buildNew(const TNewPeriodOutline& outline)
{
    clearHistory();
    revision_ = ++nextRevision_;
    markSaved();
    period_.buildNew(outline);
}

void TDocument::open(const std::filesystem::path& path)
{
    // Read into a copy, so an unreadable file leaves the piece as it was.
    TPeriodData read(period_);
    try {
        readPeriodFile(path, read);
    } catch (const std::bad_alloc&) {
        throw TDocumentError(path.string() + ": too large to open");
    }
    const std::string fileName = path.string();
    period_ = read;
    clearHistory();
    revision_ = ++nextRevision_;
    markSaved();
    period_.setFileName(fileName);
    period_.notifyChanged();
}

void TDocument::restore(const TPeriodData& period, bool modified)
{
    clearHistory();
    period_ = period;
    revision_ = ++nextRevision_;
    markSaved();
    changedOutsideHistory_ = modified;
    period_.setFileName(period.fileName());
    period_.notifyChanged();
}

TDocument::TSnapshot TDocument::snapshot() const
{
    return {period_, undo_, redo_, revision_, nextRevision_, savedRevision_, changedOutsideHistory_};
}

void TDocument::putBack(const TSnapshot& snapshot)
{
    period_ = snapshot.period;
    undo_ = snapshot.undo;
    redo_ = snapshot.redo;
    revision_ = snapshot.revision;
    // Revisions handed out while the snapshot was away stay unique.
    nextRevision_ = std::max(nextRevision_, snapshot.nextRevision);
    savedRevision_ = snapshot.savedRevision;
    changedOutsideHistory_ = snapshot.changedOutsideHistory;
    period_.setFileName(snapshot.period.fileName());
    period_.notifyChanged();
}

void TDocument::save()
{
    savePeriod(period_.fileName(), period_);
    markSaved();
}

void TDocument::saveAs(const std::filesystem::path& path)
{
    savePeriod(path, period_);
    markSaved();
    period_.setFileName(path.string());
}

void TDocument::exportMidi(const std::filesystem::path& path) const { exportPeriod(period_, path, EXPORT_FORMAT::MIDI); }

void TDocument::exportTo(const std::filesystem::path& path, EXPORT_FORMAT format) const
{
    exportPeriod(period_, path, format);
}

void TDocument::recordEdit(std::string what)
{
    undo_.push_back({period_, std::move(what), revision_});
    if (undo_.size() > UNDO_DEPTH)
        undo_.pop_front();
    redo_.clear();
    revision_ = ++nextRevision_;
}

const std::string& TDocument::undoName() const
{
    return undo_.empty() ? NO_NAME : undo_.back().what;
}

const std::string& TDocument::redoName() const
{
    return redo_.empty() ? NO_NAME : redo_.back().what;
}

void TDocument::undo()
{
    step(undo_, redo_);
}

void TDocument::redo()
{
    step(redo_, undo_);
}

void TDocument::step(std::deque<TStep>& from, std::deque<TStep>& to)
{
    if (from.empty())
        return;
    TStep target = std::move(from.back());
    from.pop_back();
    to.push_back({period_, target.what, revision_});
    // The file the piece belongs to is no part of its history.
    const std::string fileName = period_.fileName();
    period_ = target.period;
    period_.setFileName(fileName);
    revision_ = target.revision;
    period_.notifyChanged();
}
