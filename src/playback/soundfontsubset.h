#pragma once
// A General MIDI soundfont holds some 190 presets; the program plays half a dozen of them. Reading the whole file
// costs FluidSynth tens of megabytes of zones and generators, and an offline synthesizer reads every sample besides.
// A subset is the same soundfont cut down to the presets asked for: their instruments and samples, renumbered, with
// the samples' data packed one after another. It is never written out: it is served as a file of its own whose
// bytes come from the original soundfont as they are read.
#include <compare>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TSoundfontPreset {
    int bank = 0;  // 128 is the percussion bank
    int program = 0;
    auto operator<=>(const TSoundfontPreset&) const = default;
};

class TSoundfontSubset {
public:
    // Null when the file cannot be read or its structure is not one this understands (the caller then reads the
    // whole soundfont as it is). Presets the soundfont lacks are left out.
    [[nodiscard]] static std::shared_ptr<const TSoundfontSubset> build(const std::string& path,
                                                                        std::vector<TSoundfontPreset> presets);

    // A name that stands for the subset, for libraries that open soundfonts by name; "" for no presets.
    [[nodiscard]] static std::string nameOf(const std::string& path, std::vector<TSoundfontPreset> presets);
    // The path and presets of such a name; nullopt for an ordinary file name.
    struct TName {
        std::string path;
        std::vector<TSoundfontPreset> presets;
    };
    [[nodiscard]] static std::optional<TName> parseName(const std::string& name);

    [[nodiscard]] std::uint64_t size() const { return size_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::size_t presetCount() const { return presetCount_; }
    // The soundfont at path(), open for reading (null when it cannot be opened): what read() reads from.
    struct TFileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using TOriginal = std::unique_ptr<std::FILE, TFileCloser>;
    [[nodiscard]] TOriginal openOriginal() const { return TOriginal(std::fopen(path_.c_str(), "rb")); }
    // Copies `count` bytes from `offset` on; false past the end or when the original cannot be read.
    bool read(std::FILE* original, std::uint64_t offset, std::uint8_t* out, std::size_t count) const;

    // Where a piece of the subset's bytes comes from.
    struct TPiece {
        enum class TSource { Built, Original };
        std::uint64_t at = 0;  // in the subset
        std::uint64_t size = 0;
        TSource source = TSource::Built;
        std::uint64_t from = 0;  // in built_ or in the original file
    };

private:
    TSoundfontSubset() = default;
    friend class TSubsetBuilder;

    std::string path_;
    std::vector<std::uint8_t> built_;
    std::vector<TPiece> pieces_;
    std::uint64_t size_ = 0;
    std::size_t presetCount_ = 0;
};
