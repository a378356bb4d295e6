// Files that are not what a reader or a writer expects: FIFOs, devices, folders, sockets, files past the size
// limit, and the leftovers of writes that were killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "formats/atomicfile.h"
#include "formats/config.h"
#include "formats/document.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

// A Unix socket bound at `path`; the descriptor stays open for the test.
int bindSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        ADD_FAILURE() << "cannot bind a socket at " << path;
    return fd;
}

class HostileFileTest : public TTempDirTest {
protected:
    void TearDown() override
    {
        if (socket_ >= 0)
            ::close(socket_);
        TTempDirTest::TearDown();
    }

    // The special files of the table, each with the words its refusal gives.
    struct TSpecial {
        fs::path path;
        std::string kind;
    };
    std::vector<TSpecial> specials()
    {
        std::vector<TSpecial> out;
        EXPECT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
        out.push_back({file("fifo"), "a FIFO"});
        fs::create_directory(file("folder"));
        out.push_back({file("folder"), "a folder"});
        socket_ = bindSocket(file("socket"));
        out.push_back({file("socket"), "a socket"});
        // A null device of our own where the test may make one (root), else the system's.
        if (::mknod(file("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0)
            out.push_back({file("null"), "a character device"});
        out.push_back({"/dev/null", "a character device"});
        out.push_back({"/dev/zero", "a character device"});
        fs::create_symlink(file("fifo"), file("link-to-fifo"));
        out.push_back({file("link-to-fifo"), "a FIFO"});
        return out;
    }

    int socket_ = -1;
};

TEST_F(HostileFileTest, OnlyRegularFilesAreReadAndNothingBlocks)
{
    // A FIFO without a writer would block an ordinary open for ever; /dev/zero would be read without end.
    for (const TSpecial& special : specials()) {
        SCOPED_TRACE(special.path.string());
        try {
            static_cast<void>(readWholeFile(special.path));
            ADD_FAILURE() << "read";
        } catch (const TFileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(special.path.string()), std::string::npos) << message;
            EXPECT_NE(message.find("not a regular file but " + special.kind), std::string::npos) << message;
        }
        TPeriodData period;
        EXPECT_THROW(readPeriodFile(special.path, period), TFileError);
        EXPECT_EQ(readConfiguration(special.path), -1);
    }
}

TEST_F(HostileFileTest, AFileLargerThanTheLimitIsRefusedBeforeItIsRead)
{
    // Sparse: no disk space, and reading it whole would take 16 MiB of memory for nothing.
    const fs::path big = file("big.ptt");
    spit(big, "");
    fs::resize_file(big, MAX_DOCUMENT_SIZE + 1);
    TPeriodData period;
    try {
        readPeriodFile(big, period);
        ADD_FAILURE() << "read";
    } catch (const TFileError& error) {
        EXPECT_NE(std::string(error.what()).find(big.string() + ": larger than the limit of 16 MiB"), std::string::npos)
            << error.what();
    }
    const fs::path config = file("config.xml");
    spit(config, "<CONFIG><MIDI_DEVICE VALUE=\"2\"/></CONFIG>");
    EXPECT_EQ(readConfiguration(config), 2);
    fs::resize_file(config, MAX_CONFIGURATION_SIZE + 1);  // the same text, then NUL bytes past the limit
    EXPECT_EQ(readConfiguration(config), -1);
    // At the limit a file is read.
    fs::resize_file(big, MAX_DOCUMENT_SIZE);
    EXPECT_EQ(readWholeFile(big, MAX_DOCUMENT_SIZE).size(), MAX_DOCUMENT_SIZE);
}

TEST_F(HostileFileTest, AnExistingTargetThatIsNotARegularFileIsNeverReplaced)
{
    for (const TSpecial& special : specials()) {
        if (special.path == "/dev/zero")
            continue;
        SCOPED_TRACE(special.path.string());
        struct stat before {};
        ASSERT_EQ(::stat(special.path.c_str(), &before), 0);
        const std::vector<std::string> names = namesIn(special.path.parent_path());
        try {
            writeFileAtomically(special.path, "replaced");
            ADD_FAILURE() << "written";
        } catch (const TFileError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file but " + special.kind), std::string::npos)
                << error.what();
        }
        EXPECT_THROW(saveConfiguration(3, special.path), TFileError);
        struct stat after {};
        ASSERT_EQ(::stat(special.path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(namesIn(special.path.parent_path()), names);
    }
    EXPECT_TRUE(fs::is_symlink(file("link-to-fifo")));
}

TEST_F(HostileFileTest, SavingAnotherUsersFileKeepsItsOwner)
{
    // Root saving a user's file must not hand it over to root.
    const fs::path target = file("piece.ptt");
    spit(target, "old");
    if (::chown(target.c_str(), 4321, 4322) != 0)
        GTEST_SKIP() << "cannot give a file away here (not root)";
    ::chmod(target.c_str(), 0640);
    writeFileAtomically(target, "new");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A write that goes slowly, so that the parent can kill it while the temporary file is half written.
ssize_t slowWrite(int fd, const void* data, std::size_t size)
{
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    return ::write(fd, data, std::min<std::size_t>(size, 4096));
}

TEST_F(HostileFileTest, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave)
{
    const fs::path target = file("piece.ptt");
    spit(target, "old");
    const std::string content(1 << 20, 'x');
    int leftovers = 0;
    for (int round = 0; round < 10; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setFileWriteFunction(&slowWrite);
            writeFileAtomically(target, content);
            ::_exit(0);
        }
        // Killed at once, after its temporary file appeared, or some way into the write.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (round > 0 && namesIn(dir_).size() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 3 * 5));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before it was killed";
        leftovers += namesIn(dir_).size() > 1 ? 1 : 0;
        EXPECT_EQ(slurp(target), "old");
    }
    EXPECT_GT(leftovers, 0) << "no kill left a temporary file: the test shows nothing";

    // A writer that still runs keeps its file; ours, of this very process, too.
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        ::pause();
        ::_exit(0);
    }
    const std::string ofRunning = ".piece.ptt.tmp-" + std::to_string(running) + "-0";
    const std::string ofOthers = ".other.ptt.tmp-999999999-0";  // another target's: not this write's business
    spit(file(ofRunning), "busy");
    spit(file(ofOthers), "other");
    writeFileAtomically(target, "new");
    ::kill(running, SIGKILL);
    ::waitpid(running, nullptr, 0);
    EXPECT_EQ(slurp(target), "new");
    EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{ofOthers, ofRunning, "piece.ptt"}));
}

}  // namespace
