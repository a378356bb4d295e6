// The one search for the user's folders: XDG, then HOME, then the password entry; only writable ones are taken.
#include <gtest/gtest.h>

#include <map>

#include "formats/atomicfile.h"
#include "formats/config.h"
#include "formats/userfolders.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

class UserFoldersTest : public TTempDirTest {
protected:
    // Turns a map into the environment lookup findUserFolders takes. A missing name gives nullopt,
    // which differs from a name present with an empty value.
    TUserFolders find(const std::map<std::string, std::string>& environment, const fs::path& passwordHome = {})
    {
        return findUserFolders(
            [&](std::string_view name) -> std::optional<std::string> {
                const auto at = environment.find(std::string(name));
                return at == environment.end() ? std::nullopt : std::optional<std::string>(at->second);
            },
            passwordHome);
    }
};

TEST_F(UserFoldersTest, TheFirstWritablePlaceIsTakenInTurn)
{
    const std::string xdg = file("xdg").string();
    const std::string home = file("home").string();
    const fs::path password = file("password");
    // A folder below a regular file can be neither written nor made, whoever asks.
    spit(file("plain"), "");
    const std::string blocked = file("plain/below").string();
    // Each case gives the environment, the password entry's home, the expected configuration
    // folder and whether it is writable. A relative, empty or blocked XDG_CONFIG_HOME falls
    // through to HOME/.config/melvane, and an empty, missing or blocked HOME falls through to the
    // password home.
    const struct {
        std::map<std::string, std::string> environment;
        fs::path passwordHome;
        fs::path config;
        bool writable;
    } cases[] = {
        {{{"XDG_CONFIG_HOME", xdg}, {"HOME", home}}, password, xdg + "/melvane", true},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", home}}, password, home + "/.config/melvane", true},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", home}}, password, home + "/.config/melvane", true},
        // Without HOME the password entry's home folder, never "/.config".
        {{}, password, password / ".config/melvane", true},
        {{{"HOME", ""}}, password, password / ".config/melvane", true},
        {{{"XDG_CONFIG_HOME", blocked}, {"HOME", home}}, password, home + "/.config/melvane", true},
        {{{"XDG_CONFIG_HOME", blocked}, {"HOME", blocked}}, password, password / ".config/melvane", true},
        // Nowhere to write: nothing that exists either, so no configuration at all.
        {{{"XDG_CONFIG_HOME", blocked}}, {}, {}, false},
        {{}, {}, {}, false},
    };
    for (const auto& c : cases) {
        const TUserFolders folders = find(c.environment, c.passwordHome);
        EXPECT_EQ(folders.config, c.config);
        EXPECT_EQ(folders.configWritable, c.writable) << c.config;
        // The warning is empty exactly when the folder is writable; otherwise it must say that
        // settings will not be saved.
        EXPECT_EQ(folders.warning.empty(), c.writable) << folders.warning;
        if (!c.writable) {
            EXPECT_NE(folders.warning.find("settings will not be saved"), std::string::npos) << folders.warning;
        }
    }
}

// The configuration folder is an existing regular file, so config.xml's folder cannot be made: it
// is reported as not writable and the warning names that path.
TEST_F(UserFoldersTest, AConfigurationThatCannotBeWrittenIsStillReadAndSavingSaysWhy)
{
    // The folder exists, but a regular file stands where config.xml's folder would be made: not writable.
    fs::create_directories(file("xdg"));
    spit(file("xdg/melvane"), "");
    const TUserFolders folders = find({{"XDG_CONFIG_HOME", file("xdg").string()}});
    EXPECT_FALSE(folders.configWritable);
    EXPECT_NE(folders.warning.find(file("xdg/melvane").string()), std::string::npos) << folders.warning;

    try {
        // An empty path throws TFileError saying there is no folder; a path below the blocked
        // folder throws one naming that folder.
        saveConfiguration(2, fs::path());
        ADD_FAILURE() << "saved";
    } catch (const TFileError& error) {
        EXPECT_NE(std::string(error.what()).find("there is no folder"), std::string::npos) << error.what();
    }
    try {
        saveConfiguration(2, file("xdg/melvane/config.xml"));
        ADD_FAILURE() << "saved";
    } catch (const TFileError& error) {
        EXPECT_NE(std::string(error.what()).find(file("xdg/melvane").string()), std::string::npos) << error.what();
    }
    // writeConfiguration reports the same failure as false instead of throwing.
    EXPECT_FALSE(writeConfiguration(2, file("xdg/melvane/config.xml")));
}

// Without user-dirs.dirs the documents folder is HOME/Documents/Melvane. A XDG_DOCUMENTS_DIR line
// replaces that base, with $HOME expanded and absolute paths kept as given; Melvane is always
// appended.
TEST_F(UserFoldersTest, DocumentsLiveWhereTheDesktopPutsThem)
{
    const fs::path home = file("home");
    fs::create_directories(home / ".config");
    // .config already exists but holds no user-dirs.dirs, so the default is taken.
    EXPECT_EQ(find({{"HOME", home.string()}}).documents, home / "Documents/Melvane");
    spit(home / ".config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                          "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(find({{"HOME", home.string()}}).documents, home / "Dokumente/Melvane");
    spit(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n");
    EXPECT_EQ(find({{"HOME", home.string()}}).documents, fs::path("/srv/papers/Melvane"));
    // With no HOME, user-dirs.dirs is read from below the password entry's home.
    EXPECT_EQ(find({}, home).documents, fs::path("/srv/papers/Melvane"));
    // "$HOME/" means the desktop has no documents folder.
    spit(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    EXPECT_EQ(find({{"HOME", home.string()}}).documents, home / "Documents/Melvane");
}

}  // namespace
