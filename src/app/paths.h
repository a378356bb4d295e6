#pragma once
#include <QString>

// Where the program keeps what the user writes: the folders findUserFolders() finds, the same as the command line's.
namespace paths {
// config.xml in the user's configuration folder ($XDG_CONFIG_HOME, ~/.config or the password entry's home);
// empty when there is no such folder.
[[nodiscard]] QString configFile();
// Empty, or a sentence for the user: settings cannot be saved, and why.
[[nodiscard]] QString settingsWarning();
// Melvane/ in the user's documents folder; ptts/ and mids/ live in it.
[[nodiscard]] QString documentsFolder();
// A folder, made when missing; the folder path whether or not that worked.
QString madeFolder(const QString& folder);
}  // namespace paths
