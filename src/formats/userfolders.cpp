/*
 * Works out where settings and the user's documents go, from the environment and the password
 * entry, taking the first candidate folder that is writable or can be made. Homes come from $HOME,
 * then the password entry's home. Config candidates are $XDG_CONFIG_HOME, then each home's
 * .config, each with the program folder appended. Document candidates are $XDG_DOCUMENTS_DIR, then
 * the first folder named by a user-dirs.dirs under a config base, then each home's Documents. The
 * overload without arguments reads the real environment and password entry and hands them to the
 * other overload, which can be tested.
 */
#include "formats/userfolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "formats/atomicfile.h"
#include "formats/printable.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PROGRAM_FOLDER = "melvane";
constexpr std::string_view DOCUMENTS_FOLDER = "Melvane";

// Only a set, non-empty, absolute value counts: a relative value such as "foo" gives nothing, so
// no candidate is resolved against the working directory.
std::optional<fs::path> absolute(const std::optional<std::string>& value)
{
    if (!value || value->empty() || !fs::path(*value).is_absolute())
        return std::nullopt;
    return fs::path(*value);
}

// Whether the folder can be written to, or made where it is missing.
bool writable(const fs::path& folder)
{
    std::error_code ec;
    fs::path at = folder;
    // Walks up to the nearest ancestor that exists. For example, for /home/u/.config/melvane when
    // only /home/u exists, /home/u decides. An error from exists counts as missing.
    while (!fs::exists(at, ec)) {
        // At the root no relative part is left, and parent_path of "/" is "/" again; stopping here
        // keeps the loop from spinning when nothing exists.
        if (!at.has_relative_path())
            return false;
        at = at.parent_path();
    }
    // The nearest existing ancestor must be a directory, since a regular file in the way fails.
    // Making an entry in it needs both write and search permission.
    return fs::is_directory(at, ec) && ::access(at.c_str(), W_OK | X_OK) == 0;
}

// The first writable folder of `candidates`, or else the first that exists, or else none.
std::optional<fs::path> choose(const std::vector<fs::path>& candidates, bool& isWritable)
{
    // Reset first, so the caller sees false whenever the second pass, or no pass, gives the
    // result.
    isWritable = false;
    for (const fs::path& folder : candidates)
        if (writable(folder)) {
            isWritable = true;
            return folder;
        }
    // Second pass: a folder that exists but cannot be written is still returned, so settings can
    // at least be read from it.
    std::error_code ec;
    for (const fs::path& folder : candidates)
        if (fs::is_directory(folder, ec))
            return folder;
    return std::nullopt;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Documents" or "/absolute/path".
std::optional<fs::path> documentsOfUserDirs(const fs::path& file, const fs::path& home)
{
    std::string text;
    try {
        // Read with a limit of 65536 bytes; a missing or unreadable file gives no documents
        // folder.
        text = readWholeFile(file, 65536);
    } catch (const TFileError&) {
        return std::nullopt;
    }
    constexpr std::string_view KEY = "XDG_DOCUMENTS_DIR=\"";
    std::optional<fs::path> found;
    std::size_t start = 0;
    // Every line is scanned and `found` is overwritten, so the last matching line wins.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        // The line must begin with the key, hold more than the opening quote, and end in a quote.
        // For example, XDG_DOCUMENTS_DIR="$HOME/Docs" gives the value $HOME/Docs.
        if (line.substr(0, KEY.size()) != KEY || line.size() < KEY.size() + 1 || line.back() != '"')
            continue;
        const std::string_view value = line.substr(KEY.size(), line.size() - KEY.size() - 1);
        constexpr std::string_view HOME = "$HOME";
        // A leading $HOME is replaced textually: with home /home/u, "$HOME/Docs" becomes
        // "/home/u/Docs". A relative value, or $HOME with no known home, is ignored.
        if (value.substr(0, HOME.size()) == HOME && !home.empty())
            found = home.string() + std::string(value.substr(HOME.size()));
        else if (!value.empty() && value.front() == '/')
            found = fs::path(value);
    }
    // A documents folder that is the home folder itself means "none" to the desktop; take ours beside the rest.
    const auto withSlash = [](const fs::path& path) { return fs::path(path.string() + "/").lexically_normal(); };
    // The trailing slash and normalising make "/home/u" and "/home/u/" compare equal, so "$HOME/"
    // is caught too.
    if (found && withSlash(*found) == withSlash(home))
        return std::nullopt;
    return found;
}

}  // namespace

TUserFolders findUserFolders(const TEnvironmentLookup& environment, const fs::path& passwordHome)
{
    std::vector<fs::path> homes;
    if (const auto home = absolute(environment("HOME")))
        homes.push_back(*home);
    // The password entry's home is added only when it is absolute and differs from $HOME, so one
    // folder is not tried twice.
    if (passwordHome.is_absolute() && (homes.empty() || homes.front() != passwordHome))
        homes.push_back(passwordHome);

    std::vector<fs::path> configBases;
    if (const auto xdg = absolute(environment("XDG_CONFIG_HOME")))
        configBases.push_back(*xdg);
    for (const fs::path& home : homes)
        configBases.push_back(home / ".config");

    std::vector<fs::path> configs;
    for (const fs::path& base : configBases)
        configs.push_back(base / PROGRAM_FOLDER);

    TUserFolders folders;
    if (const auto config = choose(configs, folders.configWritable))
        folders.config = *config;
    // The warning lists every config candidate, comma separated, or says that none was known.
    if (!folders.configWritable) {
        std::string tried;
        for (const fs::path& folder : configs)
            tried += (tried.empty() ? "" : ", ") + printable(folder);
        folders.warning = configs.empty()
                              ? "No folder for the settings (neither XDG_CONFIG_HOME nor a home folder is known): "
                                "settings will not be saved."
                              : "No writable folder for the settings (tried " + tried + "): settings will not be saved.";
    }

    std::vector<fs::path> documentBases;
    if (const auto xdg = absolute(environment("XDG_DOCUMENTS_DIR")))
        documentBases.push_back(*xdg);
    // $HOME expansion in user-dirs.dirs uses the first home: $HOME when it is set, else the
    // password entry's.
    const fs::path home = homes.empty() ? fs::path() : homes.front();
    // Only the first config base whose user-dirs.dirs names a usable folder contributes.
    for (const fs::path& base : configBases)
        if (const auto named = documentsOfUserDirs(base / "user-dirs.dirs", home)) {
            documentBases.push_back(*named);
            break;
        }
    for (const fs::path& each : homes)
        documentBases.push_back(each / "Documents");
    std::vector<fs::path> documents;
    for (const fs::path& base : documentBases)
        documents.push_back(base / DOCUMENTS_FOLDER);
    // When no candidate is writable or exists, the first candidate is still reported. `documents`
    // is empty only when there were no candidates at all.
    bool documentsWritable = false;
    if (const auto chosen = choose(documents, documentsWritable))
        folders.documents = *chosen;
    else if (!documents.empty())
        folders.documents = documents.front();
    return folders;
}

TUserFolders findUserFolders()
{
    // getenv's result is copied at once into a std::string; an unset variable gives nothing.
    const auto environment = [](std::string_view name) -> std::optional<std::string> {
        if (const char* value = std::getenv(std::string(name).c_str()))
            return std::string(value);
        return std::nullopt;
    };
    fs::path passwordHome;
    // No entry, or an entry without pw_dir, leaves passwordHome empty, and the other overload
    // skips it as not absolute.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        passwordHome = entry->pw_dir;
    return findUserFolders(environment, passwordHome);
}
