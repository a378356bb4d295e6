// The document object: open keeps the piece on failure, save and the modified flag, and the undo history.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "formats/atomicfile.h"
#include "formats/document.h"
#include "formats/opendocument.h"

namespace fs = std::filesystem;

namespace {

// Counts only periodChanged calls, so a test can check that a failed open sends no change of the
// period; temp and file name notices are dropped.
class TCountingListener : public TPeriodDataListener {
public:
    void periodChanged() override { ++changes; }
    void tempChanged(int) override {}
    void fileNameChanged(std::string) override {}
    int changes = 0;
};

// Each test gets a scratch folder named after the process id, removed again in TearDown, and a
// document freshly built from the default outline with the counting listener attached.
class OpenDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("opendocument-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // The listener is attached before buildNew, so the build's own notices are already
        // counted; tests compare against a count taken later, never against zero.
        document.period().setListener(&listener);
        document.buildNew(defaultPeriodOutline());
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string text(const fs::path& path) { return readWholeFile(path); }

    fs::path folder;
    TCountingListener listener;
    TDocument document;
};

// Appends one note of length 30 right after the first motive's existing notes: with two notes
// there, the new one starts at 2 * 30 = 60. The list is copied, extended and set back whole
// through setNotes. The period needs at least one motive.
void addNote(TPeriodData& period, int pitch)
{
    TMotive& first = *period.motivesInOrder()[0];
    TNoteList notes = first.notes();
    notes.push_back(TNote(static_cast<int>(notes.size()) * 30, pitch, 30));
    first.setNotes(notes);
}

}  // namespace

TEST_F(OpenDocument, AFreshPieceIsUntitledAndUnmodified)
{
    EXPECT_TRUE(document.untitled());
    EXPECT_FALSE(document.modified());
    EXPECT_FALSE(document.canUndo());
}

TEST_F(OpenDocument, AFailedOpenChangesNothing)
{
    // Two different failures: cut-off XML that cannot be read, and a file that does not exist.
    // Both must throw TFileError and leave the text, name, modified flag, history and listener
    // count as they were.
    const fs::path broken = folder / "broken.ptt";
    std::ofstream(broken) << "<PERIOD><SENTENCE>";
    // The edit is recorded before the note is added, so the document is both modified and
    // undoable; a failed open must keep both.
    document.recordEdit("add a note");
    addNote(document.period(), 9);
    const std::string before = periodDocument(document.period());
    const int changes = listener.changes;
    EXPECT_THROW(document.open(broken), TFileError);
    EXPECT_THROW(document.open(folder / "missing.ptt"), TFileError);
    EXPECT_EQ(periodDocument(document.period()), before);
    EXPECT_TRUE(document.untitled());
    EXPECT_TRUE(document.modified());
    EXPECT_TRUE(document.canUndo());
    EXPECT_EQ(listener.changes, changes);
}

TEST_F(OpenDocument, OpenTakesTheFileAndForgetsTheHistory)
{
    const fs::path saved = folder / "piece.ptt";
    document.period().assignTemp(140);
    document.saveAs(saved);
    // buildNew and recordEdit leave an unsaved piece with history, which open must replace and
    // forget.
    document.buildNew(defaultPeriodOutline());
    document.recordEdit("x");
    document.open(saved);
    EXPECT_EQ(document.fileName(), saved.string());
    EXPECT_EQ(document.period().temp(), 140);
    EXPECT_FALSE(document.modified());
    EXPECT_FALSE(document.canUndo());
}

TEST_F(OpenDocument, SavingClearsTheModifiedFlagAndAFailedSaveKeepsIt)
{
    document.setModified();
    // The target folder does not exist, so the save fails; the flag stays set and the document
    // takes no file name.
    EXPECT_THROW(document.saveAs(folder / "no such folder" / "piece.ptt"), TFileError);
    EXPECT_TRUE(document.modified());
    EXPECT_TRUE(document.untitled());
    document.saveAs(folder / "piece.ptt");
    EXPECT_FALSE(document.modified());
    // The bytes on disk must equal the text periodDocument gives for the period.
    EXPECT_EQ(text(folder / "piece.ptt"), periodDocument(document.period()));
}

TEST_F(OpenDocument, UndoAndRedoRestoreEveryStepExactly)
{
    const fs::path saved = folder / "piece.ptt";
    document.saveAs(saved);
    const std::string start = periodDocument(document.period());
    // recordEdit is called before each change and stores the state to go back to, under the name
    // undoName reports afterwards.
    document.recordEdit("first note");
    addNote(document.period(), 9);
    const std::string one = periodDocument(document.period());
    document.recordEdit("second note");
    addNote(document.period(), 11);
    const std::string two = periodDocument(document.period());
    EXPECT_TRUE(document.modified());
    EXPECT_EQ(document.undoName(), "second note");

    // Each undo restores the exact text from before its step: first the state after one note, then
    // the saved start.
    document.undo();
    EXPECT_EQ(periodDocument(document.period()), one);
    document.undo();
    EXPECT_EQ(periodDocument(document.period()), start);
    // Back where it was saved: nothing to save, and the file name stays.
    EXPECT_FALSE(document.modified());
    EXPECT_EQ(document.fileName(), saved.string());
    EXPECT_FALSE(document.canUndo());
    document.undo();  // nothing left: nothing happens
    EXPECT_EQ(periodDocument(document.period()), start);

    // Two redos replay both steps, and the top of the history is again the second note.
    document.redo();
    document.redo();
    EXPECT_EQ(periodDocument(document.period()), two);
    EXPECT_EQ(document.undoName(), "second note");
    EXPECT_FALSE(document.canRedo());

    // A new edit after an undo drops what could be redone.
    document.undo();
    document.recordEdit("other note");
    EXPECT_FALSE(document.canRedo());
}

TEST_F(OpenDocument, TheHistoryKeepsItsDepth)
{
    // UNDO_DEPTH + 5 steps are recorded but only UNDO_DEPTH can be undone, so the oldest five are
    // dropped.
    for (std::size_t i = 0; i < TDocument::UNDO_DEPTH + 5; ++i)
        document.recordEdit("step " + std::to_string(i));
    int undone = 0;
    while (document.canUndo()) {
        document.undo();
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(TDocument::UNDO_DEPTH));
}

TEST_F(OpenDocument, ExportWritesAMidiFileWhole)
{
    const fs::path midi = folder / "piece.mid";
    document.exportMidi(midi);
    // A MIDI file begins with the header chunk tag "MThd". Exporting does not make the target the
    // document's file, so the piece stays untitled.
    EXPECT_EQ(text(midi).substr(0, 4), "MThd");
    EXPECT_TRUE(document.untitled());
}
