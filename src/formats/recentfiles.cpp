/*
 * Keeps the recent-documents list in memory and mirrors it to an XML file through pugixml. The
 * constructor loads the list once, and each change (add, remove, clear) rewrites the whole file
 * through the atomic writer. Read and write failures are caught, so the list stays usable in
 * memory.
 */
#include "formats/recentfiles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "formats/atomicfile.h"

TRecentFiles::TRecentFiles(std::filesystem::path file) : file_(std::move(file)) { load(); }

void TRecentFiles::load()
{
    if (file_.empty())
        return;
    std::string text;
    try {
        // A limit of 1 << 20 bytes is passed; any TFileError leaves the list empty.
        text = readWholeFile(file_, std::size_t{1} << 20);
    } catch (const TFileError&) {
        return;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()))
        return;
    for (pugi::xml_node entry : doc.child("RECENT").children("FILE")) {
        const std::string path = entry.attribute("PATH").value();
        // Empty paths and duplicates are skipped and at most LIMIT entries are taken, so a file
        // with twelve entries keeps its first ten.
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end() &&
            entries_.size() < LIMIT)
            entries_.push_back(path);
    }
}

void TRecentFiles::save() const
{
    if (file_.empty())
        return;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("RECENT");
    for (const std::string& path : entries_)
        root.append_child("FILE").append_attribute("PATH") = path.c_str();
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default | pugi::format_no_declaration);
    try {
        std::error_code error;
        // The error_code form does not throw, so a directory that cannot be made is left for the
        // write to meet.
        std::filesystem::create_directories(file_.parent_path(), error);
        writeFileAtomically(file_, out.str());
    } catch (const TFileError&) {
        // Remembered for this run; the settings warning has already said why nothing is kept.
    }
}

void TRecentFiles::add(const std::string& path)
{
    // Erasing first moves an existing entry to the front instead of listing it twice: [a, b, c]
    // plus b gives [b, a, c].
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > LIMIT)
        entries_.resize(LIMIT);
    save();
}

void TRecentFiles::remove(const std::string& path)
{
    std::erase(entries_, path);
    save();
}

void TRecentFiles::clear()
{
    entries_.clear();
    save();
}
