#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The configuration file keeps the chosen MIDI output device between runs.

// $XDG_CONFIG_HOME/melvane/config.xml, or ~/.config/melvane/config.xml when that variable is unset or not absolute.
[[nodiscard]] std::filesystem::path configurationPath();

// The device index, or -1 for any failure: no file, bad XML, no MIDI_DEVICE element, a value that is not a decimal
// integer, or a negative value.
[[nodiscard]] int readConfiguration();
[[nodiscard]] int readConfiguration(const std::filesystem::path& path);
// The same from the text of such a file.
[[nodiscard]] int readConfigurationText(std::string_view text);

// Rewrites the file whole, making its folder when needed. Failures are silent (false); the old file stays.
bool writeConfiguration(int device);
bool writeConfiguration(int device, const std::filesystem::path& path);

// The text of the file for a device index.
[[nodiscard]] std::string configurationText(int device);
