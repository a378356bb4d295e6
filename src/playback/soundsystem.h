#pragma once
#include <functional>
#include <string>

// Whether a JACK server is running (false without the sound module). Asking never starts one.
[[nodiscard]] bool jackServerRunning();

// Where notices about sound go. The desktop program shows them; by default one line goes to standard error.
using TSoundNoticeHandler = std::function<void(const std::string&)>;
void setSoundNoticeHandler(TSoundNoticeHandler handler);
// Passes a notice on; each distinct notice at most once per process.
void soundNotice(const std::string& text);
