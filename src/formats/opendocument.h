#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>

#include "formats/musicxml.h"
#include "model/composition.h"

// The piece the user works on: the period, the file it belongs to, whether it changed since it was last saved, and
// the history of edits that can be undone. Every file operation goes through the atomic writer, and a failed one
// leaves the period as it was.
class TDocument {
public:
    // Edits kept for undo; the oldest go first.
    static constexpr std::size_t UNDO_DEPTH = 100;

    [[nodiscard]] TPeriodData& period() { return period_; }
    [[nodiscard]] const TPeriodData& period() const { return period_; }
    [[nodiscard]] const std::string& fileName() const { return period_.fileName(); }
    // Never saved: Save must ask for a name.
    [[nodiscard]] bool untitled() const;

    // Changed since it was built, opened or saved.
    [[nodiscard]] bool modified() const;
    // A change that is no step of the history (the tempo) still asks to be saved.
    void setModified() { history_.changedOutsideHistory = true; }

    // A new period from an outline, untitled, unmodified, with no history; the listener hears of all of it.
    void buildNew(const TNewPeriodOutline& outline);
    // Reads a document. On success it replaces the period, takes the file name, forgets the history and tells the
    // listener; on failure (TFileError, TDocumentError) nothing changes.
    void open(const std::filesystem::path& path);
    // Puts back a period read before (a piece that could not be shown gives way to it): no history, the file name
    // it had, modified as it was; the listener is told.
    void restore(const TPeriodData& period, bool modified);
    // Saves to the document's own file; TFileError leaves the file and the modified flag as they were.
    void save();
    // Saves to another file, which becomes the document's.
    void saveAs(const std::filesystem::path& path);
    // The Standard MIDI File of the period, written whole or not at all.
    void exportMidi(const std::filesystem::path& path) const;
    // The period in another program's format (MIDI or MusicXML), written whole or not at all.
    void exportTo(const std::filesystem::path& path, EXPORT_FORMAT format) const;

    // Call before changing the period: the state before the edit becomes an undo step named `what`.
    void recordEdit(std::string what);
    [[nodiscard]] bool canUndo() const { return !history_.undo.empty(); }
    [[nodiscard]] bool canRedo() const { return !history_.redo.empty(); }
    [[nodiscard]] const std::string& undoName() const;
    [[nodiscard]] const std::string& redoName() const;
    // Each puts back the period of the neighbouring step and tells the listener; nothing to do, nothing happens.
    void undo();
    void redo();
    void clearHistory();

private:
    struct TStep {
        TPeriodData period;
        std::string what;
        std::uint64_t revision = 0;
    };
    // Undo and redo steps and what tells whether the period differs from the file.
    struct THistory {
        std::deque<TStep> undo;
        std::deque<TStep> redo;
        // Each state of the period in the history has its own number; saving remembers the one on disk.
        std::uint64_t revision = 0;
        std::uint64_t savedRevision = 0;
        bool changedOutsideHistory = false;
    };

public:
    // The whole document but the period's listener, so that a demonstration can borrow the document and give the
    // user's own back exactly: period, file name, history and modified state.
    struct TSnapshot {
        TPeriodData period;
        THistory history;
    };
    [[nodiscard]] TSnapshot snapshot() const;
    // Puts a snapshot back and tells the listener, as Open would.
    void putBack(const TSnapshot& snapshot);

private:
    void step(std::deque<TStep>& from, std::deque<TStep>& to);
    void markSaved();

    TPeriodData period_;
    THistory history_;
    // Revision numbers are never handed out twice, not even across a snapshot put back.
    std::uint64_t nextRevision_ = 0;
};
