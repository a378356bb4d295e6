#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Text from outside (a file name, a value from a document, a device name) as it may stand in a message: control
// characters, C1 controls and bytes that are not UTF-8 become \xNN, so that nothing in them reaches the terminal
// or the dialog that shows the message as a command. Everything else, backslashes included, stays as it is, so
// that text made printable once is left alone the second time.
[[nodiscard]] std::string printable(std::string_view text);
[[nodiscard]] std::string printable(const std::filesystem::path& path);
[[nodiscard]] inline std::string printable(const char* text) { return printable(std::string_view(text)); }
[[nodiscard]] inline std::string printable(const std::string& text) { return printable(std::string_view(text)); }
