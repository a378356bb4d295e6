#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The configuration file keeps the chosen MIDI output device between runs.

// The largest configuration file read.
inline constexpr std::size_t MAX_CONFIGURATION_SIZE = std::size_t{1} << 20;

// config.xml in the folder findUserFolders() gives ($XDG_CONFIG_HOME/melvane, ~/.config/melvane, or that of the
// password entry's home folder); empty when there is none.
[[nodiscard]] std::filesystem::path configurationPath();

// The device index, or -1 for any failure: no file, not a regular file, larger than MAX_CONFIGURATION_SIZE, bad
// XML, a NUL byte, no MIDI_DEVICE element, a value that is not a decimal integer, or a negative value.
[[nodiscard]] int readConfiguration();
[[nodiscard]] int readConfiguration(const std::filesystem::path& path);
// The same from the text of such a file.
[[nodiscard]] int readConfigurationText(std::string_view text);

// Rewrites the file whole, making its folder when needed. A failure throws TFileError, whose message says what
// went wrong (for the status bar); the old file stays.
void saveConfiguration(int device);
void saveConfiguration(int device, const std::filesystem::path& path);
// The same, with a failure reported as false only.
bool writeConfiguration(int device);
bool writeConfiguration(int device, const std::filesystem::path& path);

// The text of the file for a device index.
[[nodiscard]] std::string configurationText(int device);

// Other settings live in the same file beside the device, one element each with a decimal VALUE
// (<FAST_MENU VALUE="1"/>): whether the fast menu was shown when the program last ran.
inline constexpr std::string_view FAST_MENU_SETTING = "FAST_MENU";
// The value of setting `name`; nullopt when the file cannot be read or has no such element with a decimal value.
[[nodiscard]] std::optional<int> readSetting(const std::filesystem::path& path, std::string_view name);
// Rewrites the file with setting `name` set to `value`, keeping every other setting it holds (the device among
// them); false when it cannot be written.
bool writeSetting(const std::filesystem::path& path, std::string_view name, int value);
