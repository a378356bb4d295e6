#pragma once
#include <QString>

// Where the program finds its read-only resources and keeps what the user writes.
namespace paths {
// $XDG_CONFIG_HOME/melvane/config.xml.
[[nodiscard]] QString configFile();
// Melvane/ in the user's documents folder; ptts/ and mids/ live in it.
[[nodiscard]] QString documentsFolder();
// A folder, made when missing; the folder path whether or not that worked.
QString madeFolder(const QString& folder);
}  // namespace paths
