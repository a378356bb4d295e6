/*
 * Builds, from a SoundFont 2 file, a smaller SoundFont that holds only chosen presets and the
 * instruments and samples they reach. readLayout finds the original's INFO, sample data and preset
 * tables. TSubsetBuilder then checks every table and index, gathers what the kept presets reach,
 * renumbers it, lays the needed sample ranges end to end and assembles a new RIFF file. The result
 * is a list of pieces: headers and tables built in memory, and ranges left in the original file.
 * read serves any byte range of it on demand. nameOf and parseName carry a path and its preset
 * list inside one name string.
 */
#include "playback/soundfontsubset.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

namespace {

// nameOf puts this between the path and the preset list; parseName looks for its last occurrence.
constexpr std::string_view SUBSET_MARK = "#presets=";

// Record sizes of the preset data (the "pdta" list), each table closed by a terminal record.
constexpr std::size_t PRESET_RECORD = 38;
constexpr std::size_t BAG_RECORD = 4;
constexpr std::size_t MODULATOR_RECORD = 10;
constexpr std::size_t GENERATOR_RECORD = 4;
constexpr std::size_t INSTRUMENT_RECORD = 22;
constexpr std::size_t SAMPLE_RECORD = 46;
// Order matters: build fills data[i] in this order and assemble writes the chunks in it, the order
// SoundFont 2 gives the pdta list.
constexpr std::array<std::string_view, 9> PRESET_DATA_CHUNKS{"phdr", "pbag", "pmod", "pgen", "inst",
                                                              "ibag", "imod", "igen", "shdr"};

// These generators have an amount that is an index into the level below: an instrument for a
// preset zone, a sample for an instrument zone.
constexpr std::uint16_t GENERATOR_INSTRUMENT = 41;
constexpr std::uint16_t GENERATOR_SAMPLE = 53;
// A sample of this type has no points in smpl, so it is neither packed nor followed through its
// link.
constexpr std::uint16_t ROM_SAMPLE = 0x8000;
constexpr std::uint16_t LINKED_SAMPLE_TYPES = 2 | 4 | 8;  // right, left and linked halves of a multi-channel sample
constexpr std::uint32_t GUARD_POINTS = 46;  // of silence after each sample, which interpolation may read
// Far beyond any real soundfont's; a file that claims more is refused before anything is allocated for it.
constexpr std::uint32_t LARGEST_PRESET_DATA = 64u << 20;
// The INFO list is held in memory whole, so it is bounded like the preset data.
constexpr std::uint32_t LARGEST_INFO = 1u << 20;

// RIFF stores numbers little-endian. put16 keeps only the low 16 bits of its argument, so put32 is
// two put16 calls.
std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t get32(const std::uint8_t* p)
{
    // The top byte is widened before its shift, so a byte of 0x80 or more does not land in an
    // int's sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void put16(std::uint8_t* p, std::uint32_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}
void put32(std::uint8_t* p, std::uint32_t value)
{
    put16(p, value);
    put16(p + 2, value >> 16);
}

// Each read seeks to an absolute offset first, so no caller depends on where the last read left
// the file; a short read fails like a failed seek.
bool readAt(std::FILE* file, std::uint64_t offset, void* out, std::size_t count)
{
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out, 1, count, file) == count;
}

// Where the parts of the original soundfont are.
struct TLayout {
    // Includes its 8-byte header and is padded to even length, so assemble copies it as a finished
    // chunk.
    std::vector<std::uint8_t> info;  // the whole INFO list with its header
    // An offset in the original file: the samples stay there and are read on demand.
    std::uint64_t samplesAt = 0;  // the "smpl" chunk's data
    // Points are 16-bit, so the point count is half of this.
    std::uint32_t sampleBytes = 0;
    bool hasSamples = false;
    bool has24BitSamples = false;
    // Each pdta sub-chunk's data under its four-letter id; std::less<> lets it be looked up with a
    // string_view.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> presetData;
};

// Succeeds only for a RIFF "sfbk" file with an INFO list, a smpl chunk and all nine preset data
// chunks.
bool readLayout(std::FILE* file, TLayout& layout)
{
    std::uint8_t header[12];
    if (fseeko(file, 0, SEEK_END) != 0)
        return false;
    const auto fileSize = static_cast<std::uint64_t>(ftello(file));
    if (!readAt(file, 0, header, 12) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "sfbk", 4) != 0)
        return false;
    // The RIFF size counts from after its 8-byte header, and the cap keeps the walk inside a
    // truncated file: a declared 1000 in a 600-byte file gives end = 600.
    const std::uint64_t end = std::min<std::uint64_t>(fileSize, 8 + std::uint64_t{get32(header + 4)});
    // Walks the chunks of [from, to), calling `visit(id, dataAt, size)`; false when one overruns.
    const auto walk = [&](std::uint64_t from, std::uint64_t to, auto&& visit) {
        // A trailing fragment shorter than a chunk header is ignored, not refused.
        while (from + 8 <= to) {
            std::uint8_t chunk[8];
            if (!readAt(file, from, chunk, 8))
                return false;
            const std::uint32_t size = get32(chunk + 4);
            // A chunk that overruns its parent, or a visitor that returns false, makes the whole
            // walk fail.
            if (from + 8 + size > to || !visit(std::string_view(reinterpret_cast<char*>(chunk), 4), from + 8, size))
                return false;
            // RIFF pads odd-sized data to even length, so a 5-byte chunk advances 8 + 5 + 1 = 14
            // bytes.
            from += 8 + std::uint64_t{size} + (size & 1);
        }
        return true;
    };
    const auto visitTop = [&](std::string_view id, std::uint64_t at, std::uint32_t size) {
        char type[4];
        if (id != "LIST" || size < 4 || !readAt(file, at, type, 4))
            return true;  // not a list: nothing of ours
        const std::string_view list(type, 4);
        if (list == "INFO") {
            if (size > LARGEST_INFO)
                return false;
            // Room for the header, the data and the padding byte; only 8 + size bytes are read, so
            // the padding byte stays zero.
            layout.info.resize(8 + std::size_t{size} + (size & 1));
            // at - 8 is where the LIST header starts, so the copy includes it.
            return readAt(file, at - 8, layout.info.data(), 8 + std::size_t{size});
        }
        if (list == "sdta")
            return walk(at + 4, at + size, [&](std::string_view sub, std::uint64_t subAt, std::uint32_t subSize) {
                if (sub == "smpl") {
                    layout.samplesAt = subAt;
                    layout.sampleBytes = subSize;
                    layout.hasSamples = true;
                } else if (sub == "sm24") {
                    layout.has24BitSamples = true;
                }
                return true;
            });
        if (list == "pdta")
            return walk(at + 4, at + size, [&](std::string_view sub, std::uint64_t subAt, std::uint32_t subSize) {
                if (subSize > LARGEST_PRESET_DATA)
                    return false;
                // A repeated sub-chunk id replaces the earlier one's data.
                auto& bytes = layout.presetData[std::string(sub)];
                bytes.resize(subSize);
                return readAt(file, subAt, bytes.data(), subSize);
            });
        return true;
    };
    if (!walk(12, end, visitTop) || layout.info.empty() || !layout.hasSamples)
        return false;
    // Presence is all that is checked here; TTable::wellFormed checks the sizes later.
    return std::all_of(PRESET_DATA_CHUNKS.begin(), PRESET_DATA_CHUNKS.end(),
                       [&](std::string_view id) { return layout.presetData.contains(id); });
}

// One table of the preset data.
struct TTable {
    // Points into the layout's presetData, which must outlive the table.
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t recordSize = 0;

    // Records without the terminal one.
    [[nodiscard]] std::size_t count() const { return bytes->size() / recordSize - 1; }
    // The table must hold whole records, the terminal one included, so count() cannot underflow.
    [[nodiscard]] bool wellFormed() const { return bytes->size() % recordSize == 0 && bytes->size() >= recordSize; }
    [[nodiscard]] const std::uint8_t* at(std::size_t index) const { return bytes->data() + index * recordSize; }
    // The terminal record sits at index count(), so at(owner + 1) for the last owner reads it;
    // that is how each owner's bag range ends.
    [[nodiscard]] const std::uint8_t* terminal() const { return at(count()); }
};

// Presets or instruments with their zones: each owner has a run of bags, each bag a run of generators and
// modulators, and one generator of a zone links it to the level below (an instrument, a sample).
struct TZones {
    TTable owners, bags, generators, modulators;
    // The byte offset of the bag index in an owner record: 24 in phdr, 20 in inst.
    std::size_t bagField = 0;  // where in an owner's record its first bag is
    std::uint16_t link = 0;  // the linking generator
    // The bound on a linking generator's amount: the instrument count for presets, the sample
    // count for instruments.
    std::size_t targetCount = 0;  // of the level below

    [[nodiscard]] std::size_t firstBag(std::size_t owner) const { return get16(owners.at(owner) + bagField); }
};

// Appends records to a new table.
void append(std::vector<std::uint8_t>& table, const std::uint8_t* record, std::size_t size)
{
    table.insert(table.end(), record, record + size);
}

}  // namespace

// Builds a subset from the original's layout. Every index is checked: a soundfont that does not hold together is
// refused, so that the library reads it as it is and reports it in its own way.
class TSubsetBuilder {
public:
    // Holds references only: the layout and the subset must outlive the builder, and build writes
    // its result into the subset.
    TSubsetBuilder(const TLayout& layout, TSoundfontSubset& subset) : layout_(layout), subset_(subset) {}

    bool build(const std::set<TSoundfontPreset>& wanted)
    {
        const auto table = [&](std::string_view id, std::size_t recordSize) {
            // readLayout has already required every id of PRESET_DATA_CHUNKS, so find never
            // returns end here.
            return TTable{&layout_.presetData.find(id)->second, recordSize};
        };
        samples_ = table("shdr", SAMPLE_RECORD);
        // The last field, targetCount, is set below once the lower tables are known to be well
        // formed.
        presets_ = {table("phdr", PRESET_RECORD), table("pbag", BAG_RECORD), table("pgen", GENERATOR_RECORD),
                    table("pmod", MODULATOR_RECORD), 24, GENERATOR_INSTRUMENT, 0};
        instruments_ = {table("inst", INSTRUMENT_RECORD), table("ibag", BAG_RECORD), table("igen", GENERATOR_RECORD),
                        table("imod", MODULATOR_RECORD), 20, GENERATOR_SAMPLE, 0};
        for (const TZones* zones : {&presets_, &instruments_})
            for (const TTable* t : {&zones->owners, &zones->bags, &zones->generators, &zones->modulators})
                if (!t->wellFormed())
                    return false;
        if (!samples_.wellFormed())
            return false;
        presets_.targetCount = instruments_.owners.count();
        instruments_.targetCount = samples_.count();

        std::vector<std::size_t> keptPresets;
        // SoundFont 2 keeps a preset's bank at offset 22 and its number at 20; kept presets keep
        // their original order.
        for (std::size_t i = 0; i < presets_.owners.count(); ++i)
            if (wanted.contains({get16(presets_.owners.at(i) + 22), get16(presets_.owners.at(i) + 20)}))
                keptPresets.push_back(i);
        if (keptPresets.empty())
            return false;
        // Sets keep indices sorted and unique, so an instrument shared by several presets is
        // copied once, and output order follows the original order.
        std::set<std::size_t> instruments;
        for (const std::size_t preset : keptPresets)
            if (!collect(presets_, preset, instruments))
                return false;
        std::set<std::size_t> samples;
        for (const std::size_t instrument : instruments)
            if (!collect(instruments_, instrument, samples))
                return false;
        // Partners are added before numbering, so their link fields can be renumbered too.
        addLinkedSamples(samples);

        const std::map<std::size_t, std::size_t> newInstrument = numbered(instruments);
        const std::map<std::size_t, std::size_t> newSample = numbered(samples);
        std::vector<std::uint8_t> sampleHeaders;
        if (!packSamples(samples, newSample, sampleHeaders))
            return false;
        std::vector<std::vector<std::uint8_t>> data(PRESET_DATA_CHUNKS.size());
        // The data indices follow PRESET_DATA_CHUNKS: pgen is 3 and pmod is 2, so generators go to
        // data[3] and modulators to data[2]; likewise igen is 7 and imod is 6.
        copyZones(presets_, keptPresets, newInstrument, data[0], data[1], data[3], data[2]);
        copyZones(instruments_, {instruments.begin(), instruments.end()}, newSample, data[4], data[5], data[7], data[6]);
        data[8] = std::move(sampleHeaders);
        assemble(data);
        subset_.presetCount_ = keptPresets.size();
        return true;
    }

private:
    // Adds to `targets` what the zones of `owner` point at with `generator`; false for an index out of range.
    static bool collect(const TZones& zones, std::size_t owner, std::set<std::size_t>& targets)
    {
        const TTable& bags = zones.bags;
        const TTable& generators = zones.generators;
        // The next owner's first bag ends this one; for the last owner it comes from the terminal
        // record.
        const std::size_t firstBag = zones.firstBag(owner), endBag = zones.firstBag(owner + 1);
        // These ranges come from the file, so they are checked here; copyZones later walks the
        // same ranges without checking and relies on this.
        if (firstBag > endBag || endBag > bags.count())
            return false;
        for (std::size_t bag = firstBag; bag < endBag; ++bag) {
            // A bag's ranges end where the next bag's begin; endBag <= count() makes bag + 1 at
            // most the terminal record.
            const std::size_t firstGenerator = get16(bags.at(bag)), endGenerator = get16(bags.at(bag + 1));
            const std::size_t firstModulator = get16(bags.at(bag) + 2), endModulator = get16(bags.at(bag + 1) + 2);
            if (firstGenerator > endGenerator || endGenerator > generators.count() || firstModulator > endModulator ||
                endModulator > zones.modulators.count())
                return false;
            for (std::size_t g = firstGenerator; g < endGenerator; ++g) {
                if (get16(generators.at(g)) != zones.link)
                    continue;
                const std::size_t target = get16(generators.at(g) + 2);
                // One out-of-range link refuses the whole subset rather than skipping the zone.
                if (target >= zones.targetCount)
                    return false;
                targets.insert(target);
            }
        }
        return true;
    }

    // A sample's partners in stereo (or linked) come with it.
    void addLinkedSamples(std::set<std::size_t>& samples) const
    {
        // A worklist follows chains of links (4 to 5, 5 to 6) until nothing new appears; insert's
        // second value keeps a cycle from looping.
        std::vector<std::size_t> pending(samples.begin(), samples.end());
        while (!pending.empty()) {
            const std::uint8_t* header = samples_.at(pending.back());
            pending.pop_back();
            const std::uint16_t type = get16(header + 44);
            const std::size_t link = get16(header + 42);
            if ((type & ROM_SAMPLE) == 0 && (type & LINKED_SAMPLE_TYPES) != 0 && link < samples_.count() &&
                samples.insert(link).second)
                pending.push_back(link);
        }
    }

    static std::map<std::size_t, std::size_t> numbered(const std::set<std::size_t>& kept)
    {
        std::map<std::size_t, std::size_t> numbers;
        for (const std::size_t index : kept)
            numbers.emplace(index, numbers.size());
        return numbers;
    }

    // Lays the kept samples' points one after another, each with what lies around it that its loop may reach and
    // its guard points, and writes their headers with the new positions.
    bool packSamples(const std::set<std::size_t>& samples, const std::map<std::size_t, std::size_t>& newSample,
                     std::vector<std::uint8_t>& headers)
    {
        const std::uint64_t points = layout_.sampleBytes / 2;
        std::uint64_t packed = 0;
        for (const std::size_t index : samples) {
            std::uint8_t header[SAMPLE_RECORD];
            std::memcpy(header, samples_.at(index), SAMPLE_RECORD);
            const std::uint16_t type = get16(header + 44);
            const std::size_t link = get16(header + 42);
            // A link to a sample that is not kept becomes 0.
            put16(header + 42, newSample.contains(link) ? newSample.at(link) : 0);
            // ROM samples keep their original fields and take no room in the packed data.
            if ((type & ROM_SAMPLE) == 0) {
                const std::uint32_t start = get32(header + 20), end = get32(header + 24);
                const std::uint32_t loopStart = get32(header + 28), loopEnd = get32(header + 32);
                // The span from the lowest to the highest of the four positions covers the sample
                // and its loop, whatever their order.
                const std::uint64_t low = std::min({start, end, loopStart, loopEnd});
                const std::uint64_t high = std::max({start, end, loopStart, loopEnd});
                if (high > points)
                    return false;
                // The guard points are copied too, but never past the end of the original data.
                const std::uint64_t stop = std::min(points, high + GUARD_POINTS);
                // With packed 0, start 1000, end 1500, loop 1200 to 1490: low is 1000 and stop is
                // 1546, so the fields become 0, 500, 200 and 490, the piece is 1092 bytes from
                // samplesAt + 2000, and packed becomes 546.
                for (const int field : {20, 24, 28, 32})
                    put32(header + field, static_cast<std::uint32_t>(packed + get32(header + field) - low));
                // The piece's place in the subset is left 0 here; assemble sets it once the bytes
                // before it are known.
                samplePieces_.push_back({0, (stop - low) * 2, TSoundfontSubset::TPiece::TSource::Original,
                                         layout_.samplesAt + low * 2});
                packed += stop - low;
                // Keeps the smpl byte size, twice the point count, within 32 bits.
                if (packed > 0xFFFFFFFFu / 2)
                    return false;
            }
            append(headers, header, SAMPLE_RECORD);
        }
        append(headers, samples_.terminal(), SAMPLE_RECORD);
        packedPoints_ = packed;
        return true;
    }

    // Copies the kept owners with their bags, generators and modulators, renumbering what the linking generator
    // points at; every table ends with the original's terminal record, renumbered.
    static void copyZones(const TZones& zones, const std::vector<std::size_t>& kept,
                          const std::map<std::size_t, std::size_t>& newTarget, std::vector<std::uint8_t>& ownerOut,
                          std::vector<std::uint8_t>& bagOut, std::vector<std::uint8_t>& generatorOut,
                          std::vector<std::uint8_t>& modulatorOut)
    {
        const TTable& owners = zones.owners;
        const TTable& bags = zones.bags;
        const TTable& generators = zones.generators;
        const TTable& modulators = zones.modulators;
        const std::size_t bagField = zones.bagField;
        std::size_t bagCount = 0, generatorCount = 0, modulatorCount = 0;
        const auto appendOwner = [&](const std::uint8_t* record) {
            const std::size_t at = ownerOut.size();
            append(ownerOut, record, owners.recordSize);
            // The owner's bag index becomes the number of bags copied so far, so it points into
            // the new bag table.
            put16(ownerOut.data() + at + bagField, static_cast<std::uint32_t>(bagCount));
        };
        const auto appendBag = [&](const std::uint8_t* record) {
            const std::size_t at = bagOut.size();
            append(bagOut, record, BAG_RECORD);
            // Likewise, a bag's indices become the running generator and modulator counts.
            put16(bagOut.data() + at, static_cast<std::uint32_t>(generatorCount));
            put16(bagOut.data() + at + 2, static_cast<std::uint32_t>(modulatorCount));
        };
        for (const std::size_t owner : kept) {
            appendOwner(owners.at(owner));
            for (std::size_t bag = zones.firstBag(owner); bag < zones.firstBag(owner + 1); ++bag) {
                appendBag(bags.at(bag));
                ++bagCount;
                for (std::size_t g = get16(bags.at(bag)); g < get16(bags.at(bag + 1)); ++g) {
                    const std::size_t at = generatorOut.size();
                    append(generatorOut, generators.at(g), GENERATOR_RECORD);
                    if (get16(generators.at(g)) == zones.link)
                        put16(generatorOut.data() + at + 2,
                              static_cast<std::uint32_t>(newTarget.at(get16(generators.at(g) + 2))));
                    ++generatorCount;
                }
                for (std::size_t m = get16(bags.at(bag) + 2); m < get16(bags.at(bag + 1) + 2); ++m) {
                    append(modulatorOut, modulators.at(m), MODULATOR_RECORD);
                    ++modulatorCount;
                }
            }
        }
        // The terminal records carry the final counts, which end the last owner's and the last
        // bag's ranges.
        appendOwner(owners.terminal());
        appendBag(bags.terminal());
        append(generatorOut, generators.terminal(), GENERATOR_RECORD);
        append(modulatorOut, modulators.terminal(), MODULATOR_RECORD);
    }

    // RIFF "sfbk": the original INFO list, then "sdta" with the packed samples, then the new "pdta".
    void assemble(const std::vector<std::vector<std::uint8_t>>& data)
    {
        using TSource = TSoundfontSubset::TPiece::TSource;
        std::vector<std::uint8_t>& built = subset_.built_;
        const auto chunkHeader = [&](std::string_view id, std::uint64_t size) {
            built.insert(built.end(), id.begin(), id.end());
            built.resize(built.size() + 4);
            put32(built.data() + built.size() - 4, static_cast<std::uint32_t>(size));
        };
        const auto addBuilt = [&](std::size_t from) {
            // Records built_ from `from` to its current end as a piece placed at the subset's
            // current size.
            subset_.pieces_.push_back({subset_.size_, built.size() - from, TSource::Built, from});
            subset_.size_ += built.size() - from;
        };
        // The pdta type tag, then each sub-chunk's header and data; every record size is even, so
        // no chunk needs padding.
        std::uint64_t presetDataSize = 4;
        for (const auto& chunk : data)
            presetDataSize += 8 + chunk.size();
        const std::uint64_t sampleBytes = packedPoints_ * 2;
        // The sfbk tag, the INFO list, the sdta LIST header with its tag (12), the smpl header
        // (8), the samples, then the pdta header (8) and its contents.
        chunkHeader("RIFF", 4 + layout_.info.size() + 12 + 8 + sampleBytes + 8 + presetDataSize);
        built.insert(built.end(), {'s', 'f', 'b', 'k'});
        built.insert(built.end(), layout_.info.begin(), layout_.info.end());
        chunkHeader("LIST", 4 + 8 + sampleBytes);
        built.insert(built.end(), {'s', 'd', 't', 'a'});
        chunkHeader("smpl", sampleBytes);
        // Everything built so far, from the RIFF header to the smpl header, becomes the first
        // piece, at 0.
        addBuilt(0);
        // The sample pieces follow directly, in order; their bytes stay in the original file.
        for (TSoundfontSubset::TPiece piece : samplePieces_) {
            piece.at = subset_.size_;
            subset_.pieces_.push_back(piece);
            subset_.size_ += piece.size;
        }
        // From here on, the bytes sit at this offset in built_ but at size_ in the subset, which
        // is why a piece keeps both positions.
        const std::size_t presetDataAt = built.size();
        chunkHeader("LIST", presetDataSize);
        built.insert(built.end(), {'p', 'd', 't', 'a'});
        for (std::size_t i = 0; i < data.size(); ++i) {
            chunkHeader(PRESET_DATA_CHUNKS[i], data[i].size());
            built.insert(built.end(), data[i].begin(), data[i].end());
        }
        addBuilt(presetDataAt);
    }

    const TLayout& layout_;
    TSoundfontSubset& subset_;
    TZones presets_, instruments_;
    TTable samples_;
    std::vector<TSoundfontSubset::TPiece> samplePieces_;
    // Set by packSamples and read by assemble, so build calls them in that order.
    std::uint64_t packedPoints_ = 0;
};

std::shared_ptr<const TSoundfontSubset> TSoundfontSubset::build(const std::string& path,
                                                                std::vector<TSoundfontPreset> presets)
{
    const TSoundfontSubset::TOriginal file(std::fopen(path.c_str(), "rb"));
    TLayout layout;
    // 24-bit samples would need their second chunk packed alike; such soundfonts are read whole.
    if (!file || !readLayout(file.get(), layout) || layout.has24BitSamples)
        return nullptr;
    std::shared_ptr<TSoundfontSubset> subset(new TSoundfontSubset);
    subset->path_ = path;
    TSubsetBuilder builder(layout, *subset);
    // Turning the list into a set drops duplicate presets.
    if (!builder.build({presets.begin(), presets.end()}))
        return nullptr;
    return subset;
}

bool TSoundfontSubset::read(std::FILE* original, std::uint64_t offset, std::uint8_t* out, std::size_t count) const
{
    // The check is written as count > size_ - offset, so the sum cannot overflow.
    if (offset > size_ || count > size_ - offset)
        return false;
    // The piece holding `offset`: the last that starts at or before it.
    auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                  [](std::uint64_t at, const TPiece& p) { return at < p.at; }) -
                 1;
    // With pieces at 0 (built, 100 bytes), 100 (original, 500) and 600 (built, 40), reading 40
    // bytes at 580 takes 20 from the original at from + 480, then 20 from the start of the last
    // piece.
    while (count > 0) {
        // This is 0 for every piece after the first, since pieces lie end to end.
        const std::uint64_t within = offset - piece->at;
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, piece->size - within));
        switch (piece->source) {
        case TPiece::TSource::Built:
            std::memcpy(out, built_.data() + piece->from + within, n);
            break;
        case TPiece::TSource::Original:
            if (!readAt(original, piece->from + within, out, n))
                return false;
            break;
        }
        out += n;
        offset += n;
        count -= n;
        ++piece;
    }
    return true;
}

std::string TSoundfontSubset::nameOf(const std::string& path, std::vector<TSoundfontPreset> presets)
{
    if (presets.empty())
        return {};
    // Sorting and dropping duplicates makes the same set of presets give the same name in any
    // order, so the cache in subsetNamed finds it; [0:5, 0:5] gives path#presets=0:5.
    std::sort(presets.begin(), presets.end());
    presets.erase(std::unique(presets.begin(), presets.end()), presets.end());
    std::string name = path + std::string(SUBSET_MARK);
    for (std::size_t i = 0; i < presets.size(); ++i)
        name += (i == 0 ? "" : ",") + std::to_string(presets[i].bank) + ":" + std::to_string(presets[i].program);
    return name;
}

std::optional<TSoundfontSubset::TName> TSoundfontSubset::parseName(const std::string& name)
{
    // The last mark counts, so a path that itself contains the mark still parses.
    const std::size_t mark = name.rfind(SUBSET_MARK);
    if (mark == std::string::npos)
        return std::nullopt;
    TName parsed{name.substr(0, mark), {}};
    const char* at = name.data() + mark + SUBSET_MARK.size();
    const char* const end = name.data() + name.size();
    while (at < end) {
        TSoundfontPreset preset;
        auto [afterBank, bankError] = std::from_chars(at, end, preset.bank);
        // Each entry must be a number, a colon and a number; anything else makes the whole name an
        // ordinary one.
        if (bankError != std::errc() || afterBank == end || *afterBank != ':')
            return std::nullopt;
        auto [afterProgram, programError] = std::from_chars(afterBank + 1, end, preset.program);
        if (programError != std::errc() || (afterProgram != end && *afterProgram != ','))
            return std::nullopt;
        parsed.presets.push_back(preset);
        // A trailing comma ends the loop without error: "a#presets=0:1," gives one preset.
        at = afterProgram == end ? end : afterProgram + 1;
    }
    // "a#presets=" with nothing after it gives no presets, so it counts as an ordinary name.
    if (parsed.presets.empty())
        return std::nullopt;
    return parsed;
}
