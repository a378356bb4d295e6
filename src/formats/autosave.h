#pragma once
#include <filesystem>
#include <string>
#include <vector>

class TPeriodData;

// A copy of unsaved work that a crash leaves behind: the document text and the name of the file it belonged to.
struct TLeftBehind {
    std::filesystem::path document;  // the autosaved document
    std::string text;
    std::string fileName;
};

// The autosave of one running program: <pid>.ptt (the period as a document) and <pid>.name (its file name) in the
// autosave folder, each replaced whole. A clean end removes them; files of a program that is no longer running are
// what a crash left behind.
class TAutosave {
public:
    // `folder` empty: nothing is written or found.
    explicit TAutosave(std::filesystem::path folder);

    // Writes the period; TFileError when it cannot.
    void write(const TPeriodData& period);
    // Removes this program's files; nothing to remove is no error.
    void remove() noexcept;
    // What programs that are no longer running left behind, oldest first.
    [[nodiscard]] std::vector<TLeftBehind> leftBehind() const;
    // Removes what leftBehind found.
    static void discard(const TLeftBehind& left) noexcept;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path document_;
    std::filesystem::path name_;
};

// $XDG_STATE_HOME/melvane/autosave, or ~/.local/state/melvane/autosave; empty when neither is known.
[[nodiscard]] std::filesystem::path autosaveFolder();
