#pragma once
#include <QString>

#include <filesystem>

class QWidget;
class TPeriodData;

// File > Export Audio: renders the period as `melvane-cli render` does (with the click track) on a thread of its
// own, under a progress dialog whose Cancel stops it. The WAV file is written whole when the render is done, so a
// cancelled or failed export leaves no file behind. True when the file was written; false when cancelled. Throws
// what the render or the writer throws.
bool exportAudio(QWidget* parent, const TPeriodData& period, const std::filesystem::path& path, const QString& label,
                 const QString& cancel);
