/*
 * Keeps the editable period together with a revision-numbered undo history. Every state of the
 * period gets a fresh number from nextRevision_, and the document counts as modified when the
 * current number differs from the saved one or a change outside the history was flagged. An edit
 * pushes the period as it was onto the undo deque, and step moves whole periods between the undo
 * and redo deques while keeping the file name. Opening, restoring and building a new period clear
 * the history and start from a new saved revision.
 */
#include "formats/opendocument.h"

#include <algorithm>
#include <new>

#include "formats/atomicfile.h"
#include "formats/document.h"

namespace {
// A named empty string, so undoName and redoName can return a reference that stays valid after the
// call when a deque is empty.
const std::string NO_NAME;
}

bool TDocument::untitled() const
{
    return period_.fileName() == names::UNTITLED;
}

bool TDocument::modified() const
{
    // Example: saved at revision 5, an edit makes it 6, and undo brings back 5, so the document is
    // no longer modified.
    return history_.changedOutsideHistory || history_.revision != history_.savedRevision;
}

void TDocument::markSaved()
{
    history_.savedRevision = history_.revision;
    history_.changedOutsideHistory = false;
}

void TDocument::clearHistory()
{
    history_.undo.clear();
    history_.redo.clear();
}

void TDocument::buildNew(const TNewPeriodOutline& outline)
{
    clearHistory();
    history_.revision = ++nextRevision_;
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
    history_.revision = ++nextRevision_;
    markSaved();
    period_.setFileName(fileName);
    period_.notifyChanged();
}

void TDocument::restore(const TPeriodData& period, bool modified)
{
    clearHistory();
    period_ = period;
    history_.revision = ++nextRevision_;
    markSaved();
    // markSaved has just cleared the flag, so the caller's value must be set after it.
    history_.changedOutsideHistory = modified;
    period_.setFileName(period.fileName());
    period_.notifyChanged();
}

TDocument::TSnapshot TDocument::snapshot() const
{
    return {period_, history_};
}

void TDocument::putBack(const TSnapshot& snapshot)
{
    period_ = snapshot.period;
    history_ = snapshot.history;
    period_.setFileName(snapshot.period.fileName());
    period_.notifyChanged();
}

void TDocument::save()
{
    savePeriod(period_.fileName(), period_);
    // Reached only if savePeriod returns, so a save that throws keeps the modified state.
    markSaved();
}

void TDocument::saveAs(const std::filesystem::path& path)
{
    savePeriod(path, period_);
    markSaved();
    // The file name changes only after the write succeeded.
    period_.setFileName(path.string());
}

void TDocument::exportMidi(const std::filesystem::path& path) const { exportPeriod(period_, path, EXPORT_FORMAT::MIDI); }

void TDocument::exportTo(const std::filesystem::path& path, EXPORT_FORMAT format) const
{
    exportPeriod(period_, path, format);
}

void TDocument::recordEdit(std::string what)
{
    // The step holds the period from before the edit together with that period's revision.
    history_.undo.push_back({period_, std::move(what), history_.revision});
    if (history_.undo.size() > UNDO_DEPTH)
        history_.undo.pop_front();
    // A new edit makes every redo step unreachable.
    history_.redo.clear();
    // The edited state gets a new number, so modified() turns true even right after a save.
    history_.revision = ++nextRevision_;
}

const std::string& TDocument::undoName() const
{
    return history_.undo.empty() ? NO_NAME : history_.undo.back().what;
}

const std::string& TDocument::redoName() const
{
    return history_.redo.empty() ? NO_NAME : history_.redo.back().what;
}

void TDocument::undo()
{
    step(history_.undo, history_.redo);
}

void TDocument::redo()
{
    step(history_.redo, history_.undo);
}

void TDocument::step(std::deque<TStep>& from, std::deque<TStep>& to)
{
    if (from.empty())
        return;
    TStep target = std::move(from.back());
    from.pop_back();
    // The current state goes to the other deque under the same name, so the opposite command
    // returns to it.
    to.push_back({period_, target.what, history_.revision});
    // The file the piece belongs to is no part of its history.
    const std::string fileName = period_.fileName();
    period_ = target.period;
    period_.setFileName(fileName);
    // The step's own revision comes back, so returning to the saved state clears modified().
    history_.revision = target.revision;
    period_.notifyChanged();
}
