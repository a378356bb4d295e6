#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the program keeps what the user writes, for the window and the command line alike.
struct TUserFolders {
    // The folder of config.xml (.../melvane); empty when no place for it was found.
    std::filesystem::path config;
    // Whether settings can be saved there.
    bool configWritable = false;
    // The program's folder among the user's documents (.../Melvane): ptts/ and mids/ live in it.
    std::filesystem::path documents;
    // Empty, or what the user should be told: that settings are not saved, and why.
    std::string warning;
};

// The value of an environment variable, if it is set.
using TEnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The user's folders, tried in turn: $XDG_CONFIG_HOME (and the documents folder that user-dirs.dirs or
// $XDG_DOCUMENTS_DIR names), then $HOME, then the home folder of the password entry; only absolute paths count.
// The first that is writable, or can be made, is taken. When none is, the first that exists is still read, and
// the warning says that settings will not be saved.
[[nodiscard]] TUserFolders findUserFolders();
// The same with the environment and the password entry's home folder given (empty when there is none).
[[nodiscard]] TUserFolders findUserFolders(const TEnvironmentLookup& environment,
                                           const std::filesystem::path& passwordHome);
