/*
 * Hooks soundfont subsets into FluidSynth's file reading. openSubset recognises a subset name and
 * returns a handle, and FluidSynth's own SoundFont parser then reads through readSubset,
 * seekSubset and tellSubset the bytes the subset serves, some built in memory and some taken from
 * the original file. Each handle carries its own read position over a subset shared through a
 * cache, and closeSubset ends it.
 */
#ifdef MELVANE_HAVE_FLUIDSYNTH
#include "subsetloader.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include "playback/soundfontsubset.h"

namespace {

// An open subset, as FluidSynth reads it.
struct TSubsetHandle {
    // Shared with the cache and with every other handle opened under the same name, so the subset
    // stays alive while any of them reads it.
    std::shared_ptr<const TSoundfontSubset> subset;
    // Opened for each handle, so handles never share a file position.
    TSoundfontSubset::TOriginal original;
    std::uint64_t position = 0;
};

// FluidSynth opens a soundfont again each time it loads a preset's samples; the subset is built once for each
// name and version of the file.
std::shared_ptr<const TSoundfontSubset> subsetNamed(const std::string& name, const TSoundfontSubset::TName& parsed)
{
    static std::mutex mutex;
    static std::map<std::tuple<std::string, std::filesystem::file_time_type, std::uintmax_t>,
                    std::shared_ptr<const TSoundfontSubset>>
        built;
    std::error_code error;
    // A changed modification time or size gives a new key, so an edited file gets a fresh subset.
    const auto key = std::make_tuple(name, std::filesystem::last_write_time(parsed.path, error),
                                     std::filesystem::file_size(parsed.path, error));
    if (error)
        return nullptr;
    // The lock is held through the build, so two threads opening the same name build it only once.
    std::lock_guard lock(mutex);
    auto& subset = built[key];
    // A failed build leaves a null entry in the map, so the next open of that name tries again.
    if (subset == nullptr)
        subset = TSoundfontSubset::build(parsed.path, parsed.presets);
    return subset;
}

void* openSubset(const char* name) noexcept
try {
    const auto parsed = TSoundfontSubset::parseName(name);
    if (!parsed)
        return nullptr;  // an ordinary soundfont: FluidSynth's own loader reads it
    auto handle = std::make_unique<TSubsetHandle>();
    handle->subset = subsetNamed(name, *parsed);
    if (handle->subset == nullptr)
        return nullptr;
    handle->original = handle->subset->openOriginal();
    if (handle->original == nullptr)
        return nullptr;
    return handle.release();
} catch (...) {
    return nullptr;  // out of memory: FluidSynth reports the soundfont as unreadable
}

int readSubset(void* buffer, fluid_long_long_t count, void* opened)
{
    auto* handle = static_cast<TSubsetHandle*>(opened);
    // A read that would pass the subset's end fails as a whole and leaves the position where it
    // was.
    if (count < 0 || !handle->subset->read(handle->original.get(), handle->position, static_cast<std::uint8_t*>(buffer),
                                           static_cast<std::size_t>(count)))
        return FLUID_FAILED;
    handle->position += static_cast<std::uint64_t>(count);
    return FLUID_OK;
}

int seekSubset(void* opened, fluid_long_long_t offset, int origin)
{
    auto* handle = static_cast<TSubsetHandle*>(opened);
    const auto size = static_cast<fluid_long_long_t>(handle->subset->size());
    const fluid_long_long_t base =
        origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(handle->position) : size;
    // The position stays within [0, size]: with size 1000, SEEK_END with -10 gives 990, and
    // SEEK_CUR with +5 from 998 fails.
    if (offset < -base || base + offset > size)
        return FLUID_FAILED;
    handle->position = static_cast<std::uint64_t>(base + offset);
    return FLUID_OK;
}

fluid_long_long_t tellSubset(void* opened)
{
    return static_cast<fluid_long_long_t>(static_cast<TSubsetHandle*>(opened)->position);
}

int closeSubset(void* opened)
{
    // Frees the handle made by openSubset, and with it this handle's reference to the subset.
    delete static_cast<TSubsetHandle*>(opened);
    return FLUID_OK;
}

}  // namespace

namespace sound {

void addSubsetLoader(fluid_settings_t* settings, fluid_synth_t* synth)
{
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (loader == nullptr)
        return;
    // This is the default loader with replaced file callbacks, so FluidSynth's own SoundFont
    // parser reads the bytes these callbacks serve.
    fluid_sfloader_set_callbacks(loader, openSubset, readSubset, seekSubset, tellSubset, closeSubset);
    fluid_synth_add_sfloader(synth, loader);  // the synthesizer owns it
}

}  // namespace sound

#endif
