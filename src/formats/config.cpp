#include "formats/config.h"

#include <pugixml.hpp>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "formats/atomicfile.h"
#include "model/commonconsts.h"
#include "model/duration.h"

namespace {

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path configurationPath()
{
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        base = xdg;
    else
        base = homeFolder() / ".config";
    return base / "melvane" / "config.xml";
}

int readConfiguration() { return readConfiguration(configurationPath()); }

int readConfiguration(const std::filesystem::path& path)
{
    std::string text;
    try {
        text = readWholeFile(path);
    } catch (const TFileError&) {
        return -1;
    }
    return readConfigurationText(text);
}

int readConfigurationText(std::string_view text)
{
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

bool writeConfiguration(int device, const std::filesystem::path& path)
{
    try {
        std::error_code ec;
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path(), ec);
        writeFileAtomically(path, configurationText(device));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
