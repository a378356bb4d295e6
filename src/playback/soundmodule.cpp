/*
 * Finds the sound module and opens it at most once per process. moduleCandidates gives the places
 * in the order they are tried. load opens the first file that exists and asks its entry function
 * for the backend of SOUND_MODULE_VERSION, and soundBackend keeps that outcome, backend or error
 * text, for every later call. soundModuleFound repeats only the search and opens nothing.
 */
#include "playback/soundmodule.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> moduleCandidates()
{
    // A set, non-empty directory replaces every other place: only that one file is tried.
    if (const char* dir = std::getenv("MELVANE_SOUND_MODULE_DIR"); dir != nullptr && *dir != '\0')
        return {fs::path(dir) / SOUND_MODULE_FILE};
    std::vector<fs::path> candidates;
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the places beside the program are skipped; only the
    // build folder remains, if one is compiled in.
    if (!error) {
        candidates.push_back(program.parent_path() / SOUND_MODULE_FILE);
#ifdef MELVANE_SOUND_MODULE_INSTALL_DIR
        candidates.push_back(program.parent_path() / ".." / MELVANE_SOUND_MODULE_INSTALL_DIR / SOUND_MODULE_FILE);
#endif
    }
#ifdef MELVANE_SOUND_MODULE_BUILD_DIR
    // Tests and benchmarks run from folders of their own in the build tree.
    candidates.push_back(fs::path(MELVANE_SOUND_MODULE_BUILD_DIR) / SOUND_MODULE_FILE);
#endif
    return candidates;
}

std::string notFound(const std::vector<fs::path>& candidates)
{
    std::string where;
    for (const fs::path& path : candidates)
        where += (where.empty() ? "" : ", ") + path.parent_path().lexically_normal().string();
    return std::string("the sound module ") + SOUND_MODULE_FILE + " was not found (looked in " + where + ")";
}

struct TLoaded {
    TSoundBackend* backend = nullptr;
    std::string error;
};

TLoaded load()
{
    std::error_code error;
    const std::vector<fs::path> candidates = moduleCandidates();
    for (const fs::path& path : candidates) {
        if (!fs::is_regular_file(path, error))
            continue;
        // RTLD_LOCAL: the audio libraries stay the module's own and never stand in for anything of the program.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // The first existing file decides: a load or version failure returns at once, without
        // trying the next candidate.
        if (handle == nullptr) {
            const char* reason = dlerror();
            return {nullptr, "the sound module " + path.string() + " could not be loaded: " +
                                 (reason != nullptr ? reason : "unknown error")};
        }
        const auto entry = reinterpret_cast<TSoundBackendEntry>(dlsym(handle, SOUND_MODULE_ENTRY));
        TSoundBackend* backend = entry != nullptr ? entry(SOUND_MODULE_VERSION) : nullptr;
        if (backend == nullptr) {
            // Only a refused module is closed; an accepted one stays open, so its backend outlives
            // every caller.
            dlclose(handle);
            return {nullptr, "the sound module " + path.string() + " belongs to another version of the program"};
        }
        return {backend, {}};
    }
    return {nullptr, notFound(candidates)};
}

}  // namespace

TSoundBackend* soundBackend(std::string* error)
{
    // The outcome, failure included, is computed on the first call only, so a missing module is
    // not looked for again in this process.
    static const TLoaded loaded = load();
    if (loaded.backend == nullptr && error != nullptr)
        *error = loaded.error;
    return loaded.backend;
}

bool soundModuleFound(std::string* error)
{
    std::error_code ignored;
    const std::vector<fs::path> candidates = moduleCandidates();
    for (const fs::path& path : candidates)
        if (fs::is_regular_file(path, ignored))
            return true;
    if (error != nullptr)
        *error = notFound(candidates);
    return false;
}

std::vector<std::string> soundLibraryVersions()
{
    TSoundBackend* backend = soundBackend();
    return backend != nullptr ? backend->libraryVersions() : std::vector<std::string>{};
}
