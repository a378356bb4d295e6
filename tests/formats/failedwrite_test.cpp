// Saving that fails: a full disk midway through the write, a folder that cannot be written. The old file stays byte
// for byte, nothing is left beside it, the error names the path and the reason, and the period is not touched.
#include <errno.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/atomicfile.h"
#include "formats/document.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using testsupport::namesIn;
using testsupport::slurp;
using testsupport::spit;

const fs::path EXAMPLES = MELVANE_EXAMPLES;

// The bytes the injected write lets through before the disk is "full"; each call writes at most 512 of them, so a
// long document takes several calls and fails after some have gone through.
std::atomic<long> bytesLeft{0};

ssize_t writeUntilFull(int fd, const void* data, std::size_t size)
{
    const long left = bytesLeft.load();
    if (left <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t n = std::min({size, static_cast<std::size_t>(left), std::size_t{512}});
    const ssize_t written = ::write(fd, data, n);
    if (written > 0)
        bytesLeft -= written;
    return written;
}

class FailedWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "melvane-failed-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        readPeriodFile(EXAMPLES / "composed-default.ptt", period_);
        period_.setFileName("composed.ptt");
        document_ = periodDocument(period_);
        old_ = slurp(EXAMPLES / "default.ptt");
    }
    void TearDown() override
    {
        setFileWriteFunction(nullptr);
        if (mounted_)
            ::umount2(mounted_->c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }

    // A small file system of its own at dir_/disk, in a mount namespace of this process so that nothing outside
    // sees it; false where the test may not mount (not root).
    bool mountSmallDisk(const std::string& size)
    {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        const fs::path disk = dir_ / "disk";
        fs::create_directory(disk);
        if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
            return false;
        mounted_ = disk;
        return true;
    }

    // Saves over `target`, which holds old_, and expects the failure to leave everything as it was.
    void expectFailedSave(const fs::path& target, const std::string& reason)
    {
        const std::vector<std::string> before = namesIn(target.parent_path());
        try {
            savePeriod(target, period_);
            ADD_FAILURE() << "saved " << target;
        } catch (const TFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(target.string()), std::string::npos) << message;
            EXPECT_NE(message.find(reason), std::string::npos) << message;
        }
        EXPECT_EQ(slurp(target), old_);
        EXPECT_EQ(namesIn(target.parent_path()), before);
        EXPECT_EQ(periodDocument(period_), document_);
        EXPECT_EQ(period_.fileName(), "composed.ptt");
    }

    fs::path dir_;
    std::optional<fs::path> mounted_;
    TPeriodData period_;
    std::string document_;
    std::string old_;
};

TEST_F(FailedWriteTest, AWriteFailingMidwayKeepsTheOldFile)
{
    ASSERT_GT(document_.size(), 2048u);
    const fs::path target = dir_ / "piece.ptt";
    for (const long room : {0L, 1L, 1500L, static_cast<long>(document_.size()) - 1}) {
        SCOPED_TRACE(room);
        spit(target, old_);
        bytesLeft = room;
        setFileWriteFunction(&writeUntilFull);
        expectFailedSave(target, "No space left on device");
        setFileWriteFunction(nullptr);
    }
    // With the real write back in place the same save goes through.
    savePeriod(target, period_);
    EXPECT_EQ(slurp(target), document_);
}

TEST_F(FailedWriteTest, AFullDiskKeepsTheOldFile)
{
    // Two pages: the old document takes one, the new one needs two.
    if (!mountSmallDisk("8k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    const fs::path target = *mounted_ / "piece.ptt";
    spit(target, old_);
    ASSERT_EQ(slurp(target), old_);
    expectFailedSave(target, "No space left on device");
}

TEST_F(FailedWriteTest, AReadOnlyFolderKeepsTheOldFile)
{
    if (!mountSmallDisk("64k"))
        GTEST_SKIP() << "cannot mount a small file system here";
    const fs::path target = *mounted_ / "piece.ptt";
    spit(target, old_);
    ASSERT_EQ(::mount(nullptr, mounted_->c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    expectFailedSave(target, "Read-only file system");
}

TEST_F(FailedWriteTest, AFolderThatCannotBeWrittenToIsReported)
{
    // Places that refuse a new file even to root: under a regular file, and in the kernel's own file systems.
    spit(dir_ / "plain", old_);
    for (const fs::path& target : {dir_ / "plain" / "piece.ptt", fs::path("/sys/melvane-piece.ptt"),
                                   fs::path("/proc/melvane-piece.ptt")}) {
        SCOPED_TRACE(target.string());
        EXPECT_THROW(
            {
                try {
                    savePeriod(target, period_);
                } catch (const TFileError& error) {
                    EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
                    throw;
                }
            },
            TFileError);
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_EQ(slurp(dir_ / "plain"), old_);
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"plain"});
    EXPECT_EQ(periodDocument(period_), document_);
}

}  // namespace
