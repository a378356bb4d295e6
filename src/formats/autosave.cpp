/*
 * Keeps the autosave of a running program as a pair of files named by its process id in one
 * folder, and finds the pairs that processes no longer running left behind. The constructor fixes
 * both paths once. write makes the folder and replaces the name file before the document. remove
 * and discard delete a pair. leftBehind reads each orphaned document with its name, oldest first.
 * An empty folder makes write and remove do nothing, and leftBehind then finds nothing because the
 * folder cannot be listed.
 */
#include "formats/autosave.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "formats/atomicfile.h"
#include "formats/document.h"
#include "model/composition.h"

namespace fs = std::filesystem;

namespace {

// leftBehind picks documents by this extension, and discard finds the name file by swapping it for
// NAME_SUFFIX, so the two must differ.
constexpr std::string_view DOCUMENT_SUFFIX = ".ptt";
constexpr std::string_view NAME_SUFFIX = ".name";

// A process that no longer runs: kill(pid, 0) finds none. One of another user is running (EPERM).
bool gone(long pid) { return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH); }

}  // namespace

TAutosave::TAutosave(fs::path folder) : folder_(std::move(folder))
{
    if (folder_.empty())
        return;
    // The process id names both files, so two running copies never write over each other's
    // autosave, and leftBehind can tell from the id whether the writer still runs.
    const std::string pid = std::to_string(::getpid());
    document_ = folder_ / (pid + std::string(DOCUMENT_SUFFIX));
    name_ = folder_ / (pid + std::string(NAME_SUFFIX));
}

void TAutosave::write(const TPeriodData& period)
{
    if (folder_.empty())
        return;
    std::error_code error;
    // create_directories reports no error when the folder already exists, so every write may call
    // it.
    fs::create_directories(folder_, error);
    if (error)
        throw TFileError(folder_.string() + ": " + error.message());
    // The name first: a document is never found beside the name of another.
    writeFileAtomically(name_, period.fileName());
    writeFileAtomically(document_, periodDocument(period));
}

void TAutosave::remove() noexcept
{
    if (folder_.empty())
        return;
    std::error_code error;
    fs::remove(document_, error);
    fs::remove(name_, error);
}

std::vector<TLeftBehind> TAutosave::leftBehind() const
{
    std::vector<std::pair<fs::file_time_type, TLeftBehind>> found;
    std::error_code error;
    // An unreadable folder, or an error midway, ends the listing with what was found so far.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const fs::path path = it->path();
        if (path.extension() != DOCUMENT_SUFFIX)
            continue;
        const std::string stem = path.stem().string();
        char* rest = nullptr;
        // Example: stem "1234" gives pid 1234 with rest at its end; "12a" leaves rest at "a" and
        // is skipped; an empty stem is skipped. This program's own files are skipped too, since it
        // still runs.
        const long pid = std::strtol(stem.c_str(), &rest, 10);
        if (stem.empty() || *rest != '\0' || !gone(pid))
            continue;
        TLeftBehind left;
        left.document = path;
        try {
            // A document that cannot be read is skipped and stays on disk; only a missing or
            // unreadable name file is tolerated.
            left.text = readWholeFile(path);
        } catch (const TFileError&) {
            continue;
        }
        fs::path name = path;
        name.replace_extension(NAME_SUFFIX);
        try {
            left.fileName = readWholeFile(name);
        } catch (const TFileError&) {
            left.fileName = std::string(names::UNTITLED);
        }
        std::error_code timeError;
        // When the time cannot be read, last_write_time gives the smallest time, so that entry
        // sorts first.
        found.emplace_back(fs::last_write_time(path, timeError), std::move(left));
    }
    // The stable sort keeps listing order among documents with equal times.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TLeftBehind> result;
    for (auto& [time, left] : found)
        result.push_back(std::move(left));
    return result;
}

void TAutosave::discard(const TLeftBehind& left) noexcept
{
    std::error_code error;
    fs::remove(left.document, error);
    fs::path name = left.document;
    name.replace_extension(NAME_SUFFIX);
    fs::remove(name, error);
}

fs::path autosaveFolder()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && fs::path(state).is_absolute())
        return fs::path(state) / "melvane" / "autosave";
    if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "state" / "melvane" / "autosave";
    // The empty path is what turns TAutosave off.
    return {};
}
