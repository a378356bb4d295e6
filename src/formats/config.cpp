#include "formats/config.h"

#include <pugixml.hpp>

#include <string>

#include "formats/atomicfile.h"
#include "formats/printable.h"
#include "formats/userfolders.h"
#include "model/commonconsts.h"
#include "model/duration.h"

std::filesystem::path configurationPath()
{
    const TUserFolders folders = findUserFolders();
    return folders.config.empty() ? std::filesystem::path() : folders.config / "config.xml";
}

int readConfiguration() { return readConfiguration(configurationPath()); }

int readConfiguration(const std::filesystem::path& path)
{
    std::string text;
    try {
        text = readWholeFile(path, MAX_CONFIGURATION_SIZE);
    } catch (const TFileError&) {
        return -1;
    }
    return readConfigurationText(text);
}

int readConfigurationText(std::string_view text)
{
    // The XML parser would stop at a NUL byte and read a damaged file as a whole one.
    if (text.size() > MAX_CONFIGURATION_SIZE || text.find('\0') != std::string_view::npos)
        return -1;
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size()))
        return -1;
    int device = -1;
    const std::string deviceName(names::MIDI_DEVICE);
    const std::string valueName(names::VALUE);
    for (const pugi::xml_node& child : document.document_element().children(deviceName.c_str())) {
        const auto value = parseDecimal(child.attribute(valueName.c_str()).value());
        if (!value)
            return -1;
        device = *value;
    }
    return device < 0 ? -1 : device;
}

std::string configurationText(int device)
{
    std::string text;
    text += names::OPEN_TAG;
    text += names::CONFIG;
    text += names::CLOSE_TAG;
    text += "\n    ";
    text += names::OPEN_TAG;
    text += names::MIDI_DEVICE;
    text += ' ';
    text += names::VALUE;
    text += names::ATTRIBUTE_START;
    text += std::to_string(device);
    text += '"';
    text += names::CLOSE_EMPTY_TAG;
    text += '\n';
    text += names::OPEN_END_TAG;
    text += names::CONFIG;
    text += names::CLOSE_TAG;
    return text;
}

bool writeConfiguration(int device) { return writeConfiguration(device, configurationPath()); }

void saveConfiguration(int device) { saveConfiguration(device, configurationPath()); }

void saveConfiguration(int device, const std::filesystem::path& path)
{
    if (path.empty())
        throw TFileError("cannot save the settings: there is no folder for them");
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            throw TFileError("cannot make the folder " + printable(path.parent_path()) + ": " + ec.message());
    }
    writeFileAtomically(path, configurationText(device));
}

bool writeConfiguration(int device, const std::filesystem::path& path)
{
    try {
        saveConfiguration(device, path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
