#include "formats/config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

// Sets an environment variable for the length of a test.
class TEnvironment {
public:
    TEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~TEnvironment()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ConfigTest : public TTempDirTest {};

TEST_F(ConfigTest, LivesInTheUsersConfigurationFolder)
{
    {
        TEnvironment xdg("XDG_CONFIG_HOME", "/somewhere/conf");
        EXPECT_EQ(configurationPath(), fs::path("/somewhere/conf/melvane/config.xml"));
    }
    TEnvironment home("HOME", "/home/someone");
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/conf"}) {
        TEnvironment xdg("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(configurationPath(), fs::path("/home/someone/.config/melvane/config.xml"));
    }
}

TEST_F(ConfigTest, WritesTheLayoutAndReadsItBack)
{
    TEnvironment xdg("XDG_CONFIG_HOME", dir_.c_str());
    EXPECT_EQ(readConfiguration(), -1);  // no file yet
    EXPECT_TRUE(writeConfiguration(3));  // makes the melvane folder
    EXPECT_EQ(slurp(dir_ / "melvane" / "config.xml"), "<CONFIG>\n    <MIDI_DEVICE VALUE=\"3\"/>\n</CONFIG>");
    EXPECT_EQ(readConfiguration(), 3);
    EXPECT_TRUE(writeConfiguration(0));
    EXPECT_EQ(readConfiguration(), 0);
}

TEST_F(ConfigTest, EveryFailureReadsAsMinusOne)
{
    struct Case {
        std::string text;
        int device;
    };
    const std::vector<Case> cases = {
        {"<CONFIG><MIDI_DEVICE VALUE=\"x\"/></CONFIG>", -1},
        {"<CONFIG><MIDI_DEVICE VALUE=\"\"/></CONFIG>", -1},
        {"<CONFIG><MIDI_DEVICE/></CONFIG>", -1},
        {"<CONFIG><MIDI_DEVICE VALUE=\"99999999999\"/></CONFIG>", -1},
        {"<CONFIG><MIDI_DEVICE VALUE=\"-4\"/></CONFIG>", -1},
        {"<CONFIG></CONFIG>", -1},
        {"<CONFIG><MIDI_DEVICE VALUE=\"2\">", -1},
        {"", -1},
        {"<CONFIG><MIDI_DEVICE VALUE=\"2\"/><MIDI_DEVICE VALUE=\"x\"/></CONFIG>", -1},
        // What reads well: the root of any name, the last MIDI_DEVICE, other things ignored.
        {"<SETTINGS><OTHER/><MIDI_DEVICE VALUE=\"1\"/><MIDI_DEVICE A=\"b\" VALUE=\"5\"/></SETTINGS>", 5},
    };
    const fs::path path = dir_ / "config.xml";
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_EQ(readConfiguration(path), c.device) << c.text;
    }
    EXPECT_EQ(readConfiguration(dir_ / "missing.xml"), -1);
    EXPECT_EQ(readConfiguration(dir_), -1);  // a folder
}

TEST_F(ConfigTest, AFailedWriteIsSilentAndKeepsTheOldFile)
{
    const fs::path path = dir_ / "config.xml";
    ASSERT_TRUE(writeConfiguration(2, path));
    // A file where the folder should be.
    std::ofstream(dir_ / "blocker") << "x";
    EXPECT_FALSE(writeConfiguration(4, dir_ / "blocker" / "config.xml"));
    // The target is a folder that is not empty: the write cannot replace it.
    fs::create_directories(dir_ / "taken" / "config.xml" / "inside");
    EXPECT_FALSE(writeConfiguration(4, dir_ / "taken" / "config.xml"));
    EXPECT_EQ(readConfiguration(path), 2);
}

}  // namespace

TEST_F(ConfigTest, OtherSettingsLiveBesideTheDevice)
{
    const fs::path path = dir_ / "config.xml";
    EXPECT_EQ(readSetting(path, FAST_MENU_SETTING), std::nullopt);  // no file yet
    ASSERT_TRUE(writeSetting(path, FAST_MENU_SETTING, 1));
    EXPECT_EQ(readConfiguration(path), -1);  // no device chosen yet
    // Choosing a device keeps the setting, and the device comes first; a setting rewritten keeps the device.
    ASSERT_TRUE(writeConfiguration(2, path));
    EXPECT_EQ(slurp(path), "<CONFIG>\n    <MIDI_DEVICE VALUE=\"2\"/>\n    <FAST_MENU VALUE=\"1\"/>\n</CONFIG>");
    ASSERT_TRUE(writeSetting(path, FAST_MENU_SETTING, 0));
    EXPECT_EQ(readConfiguration(path), 2);
    EXPECT_EQ(readSetting(path, FAST_MENU_SETTING), 0);
    // A damaged file gives no setting and is replaced whole by the next write.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "<CONFIG><FAST_MENU VALUE=\"x\"/>";
    EXPECT_EQ(readSetting(path, FAST_MENU_SETTING), std::nullopt);
    ASSERT_TRUE(writeConfiguration(4, path));
    EXPECT_EQ(slurp(path), configurationText(4));
}
