// The recent documents: newest first, no duplicates, ten at most, kept across runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/atomicfile.h"
#include "formats/recentfiles.h"

namespace {

namespace fs = std::filesystem;

// Each test uses a folder named after the process id, cleared before and after, so the list file
// starts absent.
class RecentFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("recent_test_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The list file sits two levels below the folder, so the constructor or a save has to cope
    // with folders that do not exist yet.
    [[nodiscard]] fs::path file() const { return folder_ / "melvane" / "recent.xml"; }

    fs::path folder_;
};

// Twelve adds keep the newest ten, 11 down to 2; adding 5 again moves it to the front instead of
// listing it twice, and removing 9 leaves nine. The inner block ends the first object before a
// second one reads the same file.
TEST_F(RecentFilesTest, NewestFirstDuplicatesMoveUpTenAtMostAndKeptAcrossRuns)
{
    {
        TRecentFiles recent(file());
        EXPECT_TRUE(recent.entries().empty());
        for (int i = 0; i < 12; ++i)
            recent.add("/d/" + std::to_string(i) + ".ptt");
        recent.add("/d/5.ptt");
        recent.remove("/d/9.ptt");
    }
    const TRecentFiles again(file());
    EXPECT_EQ(again.entries(), (std::vector<std::string>{"/d/5.ptt", "/d/11.ptt", "/d/10.ptt", "/d/8.ptt", "/d/7.ptt",
                                                         "/d/6.ptt", "/d/4.ptt", "/d/3.ptt", "/d/2.ptt"}));
}

TEST_F(RecentFilesTest, OddNamesSurviveAndClearEmptiesTheFile)
{
    // Quotes, angle brackets and ampersands must come back unchanged after a save and a read.
    const std::string odd = "/d/a \"quoted\" <b> & 'c'.ptt";
    {
        TRecentFiles recent(file());
        recent.add(odd);
    }
    TRecentFiles recent(file());
    EXPECT_EQ(recent.entries(), std::vector<std::string>{odd});
    recent.clear();
    EXPECT_TRUE(TRecentFiles(file()).entries().empty());
}

TEST_F(RecentFilesTest, AnUnreadableListStartsEmpty)
{
    fs::create_directories(file().parent_path());
    // Cut-off XML: reading it gives an empty list, and the next add overwrites the file with a
    // readable one.
    writeFileAtomically(file(), "<RECENT><FILE PATH=");
    TRecentFiles recent(file());
    EXPECT_TRUE(recent.entries().empty());
    recent.add("/d/x.ptt");
    EXPECT_EQ(TRecentFiles(file()).entries(), std::vector<std::string>{"/d/x.ptt"});
}

}  // namespace
