/*
 * Reads and writes a small XML settings file whose root holds one element per integer setting,
 * each with a decimal VALUE attribute. Every read goes through readWholeFile with the size cap and
 * then loadSettingsText before pugixml builds the tree; readConfigurationText takes only the
 * device, while readSettings gathers every setting. Writing reads the existing settings, changes
 * one with setSetting, renders them with settingsText and replaces the file through
 * writeFileAtomically, so a failure leaves the old file. The throwing save functions and the
 * boolean write functions share that path.
 */
#include "formats/config.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "formats/atomicfile.h"
#include "formats/printable.h"
#include "formats/userfolders.h"
#include "model/commonconsts.h"
#include "model/duration.h"

namespace {

// Both readers share this gate, so a text refused here gives -1 from readConfigurationText and no
// settings from readSettings.
bool loadSettingsText(std::string_view text, pugi::xml_document& document)
{
    // The XML parser would stop at a NUL byte and read a damaged file as a whole one.
    return text.size() <= MAX_CONFIGURATION_SIZE && text.find('\0') == std::string_view::npos &&
           document.load_buffer(text.data(), text.size());
}

}  // namespace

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
    pugi::xml_document document;
    if (!loadSettingsText(text, document))
        return -1;
    int device = -1;
    const std::string deviceName(names::MIDI_DEVICE);
    const std::string valueName(names::VALUE);
    // With several MIDI_DEVICE elements the last one wins, but any one whose value is not decimal
    // fails the whole read at once.
    for (const pugi::xml_node& child : document.document_element().children(deviceName.c_str())) {
        const auto value = parseDecimal(child.attribute(valueName.c_str()).value());
        if (!value)
            return -1;
        device = *value;
    }
    // A negative value, such as VALUE="-5", reads as -1 just like a missing element.
    return device < 0 ? -1 : device;
}

namespace {

// The settings of a configuration file in their order, each an element with a decimal VALUE.
using TSettings = std::vector<std::pair<std::string, int>>;

// What a file holds that can be kept when one setting is rewritten; nothing when it cannot be read.
TSettings readSettings(const std::filesystem::path& path)
{
    TSettings settings;
    std::string text;
    try {
        text = readWholeFile(path, MAX_CONFIGURATION_SIZE);
    } catch (const TFileError&) {
        return settings;
    }
    pugi::xml_document document;
    if (!loadSettingsText(text, document))
        return settings;
    const std::string valueName(names::VALUE);
    // Unlike readConfigurationText, a bad value here drops only that element. A repeated name
    // keeps its first place with its last value: A=1, B=2, A=3 gives A=3, B=2.
    for (const pugi::xml_node& child : document.document_element().children()) {
        const auto value = parseDecimal(child.attribute(valueName.c_str()).value());
        if (child.type() != pugi::node_element || !value)
            continue;
        const std::string name = child.name();
        const auto same = std::find_if(settings.begin(), settings.end(), [&](const auto& s) { return s.first == name; });
        if (same != settings.end())
            same->second = *value;
        else
            settings.emplace_back(name, *value);
    }
    return settings;
}

void setSetting(TSettings& settings, std::string_view name, int value)
{
    // A new MIDI_DEVICE goes first, so the device leads the file as configurationText writes it;
    // other new names go last.
    const auto same = std::find_if(settings.begin(), settings.end(), [&](const auto& s) { return s.first == name; });
    if (same != settings.end())
        same->second = value;
    else if (name == names::MIDI_DEVICE)
        settings.emplace(settings.begin(), std::string(name), value);
    else
        settings.emplace_back(std::string(name), value);
}

std::string settingsText(const TSettings& settings)
{
    std::string text;
    text += names::OPEN_TAG;
    text += names::CONFIG;
    text += names::CLOSE_TAG;
    // Each setting becomes one empty element on its own line, indented four spaces, in the list's
    // order.
    for (const auto& [name, value] : settings) {
        text += "\n    ";
        text += names::OPEN_TAG;
        text += name;
        text += ' ';
        text += names::VALUE;
        text += names::ATTRIBUTE_START;
        text += std::to_string(value);
        text += '"';
        text += names::CLOSE_EMPTY_TAG;
    }
    text += '\n';
    text += names::OPEN_END_TAG;
    text += names::CONFIG;
    text += names::CLOSE_TAG;
    return text;
}

void saveSettings(const std::filesystem::path& path, const TSettings& settings)
{
    // configurationPath gives an empty path when there is no user folder.
    if (path.empty())
        throw TFileError("cannot save the settings: there is no folder for them");
    // A bare file name has no parent, so no folder is made and the file lands in the working
    // folder.
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec)
            throw TFileError("cannot make the folder " + printable(path.parent_path()) + ": " + ec.message());
    }
    writeFileAtomically(path, settingsText(settings));
}

}  // namespace

std::string configurationText(int device)
{
    return settingsText({{std::string(names::MIDI_DEVICE), device}});
}

bool writeConfiguration(int device) { return writeConfiguration(device, configurationPath()); }

void saveConfiguration(int device) { saveConfiguration(device, configurationPath()); }

void saveConfiguration(int device, const std::filesystem::path& path)
{
    // The other settings of the file stay as they are.
    TSettings settings = path.empty() ? TSettings{} : readSettings(path);
    setSetting(settings, names::MIDI_DEVICE, device);
    // An empty path skipped readSettings above and reaches saveSettings, which throws, so the
    // caller gets the reason.
    saveSettings(path, settings);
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

std::optional<int> readSetting(const std::filesystem::path& path, std::string_view name)
{
    // The file is read again on every call; the first match is the only one, since readSettings
    // merges duplicates.
    for (const auto& [n, value] : readSettings(path))
        if (n == name)
            return value;
    return std::nullopt;
}

bool writeSetting(const std::filesystem::path& path, std::string_view name, int value)
{
    try {
        // Here an empty path goes to readSettings, which finds nothing; saveSettings then throws
        // and the result is false.
        TSettings settings = readSettings(path);
        setSetting(settings, name, value);
        saveSettings(path, settings);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
