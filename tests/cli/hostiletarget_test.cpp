// melvane-cli given what is not a document or cannot be a target: FIFOs, devices, folders, sockets, files past
// the limits. Each is refused at once with its reason and exit status 1; nothing is replaced, nothing hangs.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>

#include <chrono>

#include "formats/document.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

const fs::path EXAMPLES = MELVANE_EXAMPLES;

// What identifies a file system object: replacing it would change one of these.
struct TIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    dev_t special = 0;
    bool operator==(const TIdentity&) const = default;
};

TIdentity identity(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return {info.st_dev, info.st_ino, info.st_mode, info.st_rdev};
}

class HostileTargetTest : public TCliTest {
protected:
    void SetUp() override
    {
        TCliTest::SetUp();
        ASSERT_EQ(::mkfifo(file("fifo").c_str(), 0644), 0);
        fs::create_directory(file("folder"));
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file("socket").c_str());
        ASSERT_EQ(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        fs::create_symlink(file("fifo"), file("link-to-fifo"));
        haveOwnDevice_ = ::mknod(file("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    }
    void TearDown() override
    {
        ::close(socket_);
        TCliTest::TearDown();
    }

    // Runs the call, which must fail with status 1 and name `path` and `reason`, quickly, printing nothing.
    void expectRefused(const std::vector<std::string>& args, const fs::path& path, const std::string& reason)
    {
        const auto start = std::chrono::steady_clock::now();
        const TCliRun r = run(args);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "it waited";
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(path.string()), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }

    int socket_ = -1;
    bool haveOwnDevice_ = false;
};

TEST_F(HostileTargetTest, WhatIsNoRegularFileIsRefusedAsADocument)
{
    const struct {
        fs::path path;
        std::string reason;
    } inputs[] = {
        {file("fifo"), "not a regular file but a FIFO"},  // an ordinary open would wait for a writer for ever
        {file("link-to-fifo"), "not a regular file but a FIFO"},
        {"/dev/zero", "not a regular file but a character device"},  // would be read without end
        {file("folder"), "not a regular file but a folder"},
        {file("socket"), "not a regular file but a socket"},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.path.string());
        for (const std::vector<std::string>& call :
             {std::vector<std::string>{"show", input.path.string()}, {"check", input.path.string()},
              {"export", input.path.string(), "-o", file("out.mid").string()}, {"play", input.path.string()}})
            expectRefused(call, input.path, input.reason);
    }
    EXPECT_FALSE(fs::exists(file("out.mid")));
}

TEST_F(HostileTargetTest, DocumentsPastTheLimitsAreRefusedWithTheirReason)
{
    spit(file("big.ptt"), "");
    fs::resize_file(file("big.ptt"), MAX_DOCUMENT_SIZE + 1);
    spit(file("nul.ptt"), std::string("<PERIOD>\0<SENTENCE/></PERIOD>", 29));
    spit(file("many.ptt"), periodOfEmptyMotives(70000));
    const struct {
        std::string name;
        std::string reason;
    } inputs[] = {
        {"big.ptt", "larger than the limit of 16 MiB"},
        {"nul.ptt", "a NUL byte at line 1, column 9"},
        {"many.ptt", "holds 70000 motives; a period holds at most 10000"},
    };
    spit(file("old.mid"), "old");
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        for (const std::string command : {"check", "export"})
            expectRefused({command, file(input.name).string(), "-o", file("old.mid").string()}, file(input.name),
                          input.reason);
    }
    EXPECT_EQ(slurp(file("old.mid")), "old");

    // The command line does not make what it could not read back.
    std::string counts = "100";
    for (int i = 1; i < 101; ++i)
        counts += ",100";
    const TCliRun r = run({"new", "--phrases", "100,1", "--motives", counts, "-o", file("new.ptt").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("10100 motives in all; a period holds at most 10000"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(file("new.ptt")));
}

TEST_F(HostileTargetTest, AnOutputThatIsNoRegularFileIsNeverReplaced)
{
    struct TTarget {
        fs::path path;
        std::string reason;
    };
    std::vector<TTarget> targets = {
        {file("fifo"), "not a regular file but a FIFO"},
        {file("link-to-fifo"), "not a regular file but a FIFO"},
        {file("folder"), "not a regular file but a folder"},
        {file("socket"), "not a regular file but a socket"},
        // Run as root, a rename over it would put a plain file in the place of every program's /dev/null.
        {"/dev/null", "not a regular file but a character device"},
    };
    if (haveOwnDevice_)
        targets.push_back({file("null"), "not a regular file but a character device"});
    const std::string document = (EXAMPLES / "composed-default.ptt").string();
    for (const TTarget& target : targets) {
        SCOPED_TRACE(target.path.string());
        const TIdentity before = identity(target.path);
        const fs::path shown = fs::is_symlink(target.path) ? fs::read_symlink(target.path) : target.path;
        for (const std::vector<std::string>& call :
             {std::vector<std::string>{"export", document, "-o", target.path.string()},
              std::vector<std::string>{"check", document, "-o", target.path.string()},
              std::vector<std::string>{"new", "-o", target.path.string()}}) {
            const TCliRun r = run(call);
            EXPECT_EQ(identity(target.path), before);
            if (call[0] == "export") {
                // A name of no known extension names no format: refused before anything is written.
                EXPECT_EQ(r.status, 2) << r.err;
                continue;
            }
            EXPECT_EQ(r.status, 1) << call[0] << ": " << r.err;
            EXPECT_NE(r.err.find(shown.string() + ": " + target.reason), std::string::npos) << r.err;
        }
    }
    // A FIFO whose name asks for a format is refused by the writer.
    for (const std::string name : {"pipe.mid", "pipe.musicxml"}) {
        ASSERT_EQ(::mkfifo(file(name).c_str(), 0644), 0);
        const TCliRun r = run({"export", document, "-o", file(name).string()});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("not a regular file but a FIFO"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_fifo(file(name)));
    }
    EXPECT_TRUE(fs::is_empty(file("folder")));
    EXPECT_TRUE(fs::is_symlink(file("link-to-fifo")));
}

TEST_F(HostileTargetTest, PathsAreShownWithTheirControlCharactersEscaped)
{
    // A file name can carry an escape sequence that clears the terminal; the message shows it as text.
    const std::string name = "evil\x1b[2J\x07.ptt";
    const TCliRun missing = run({"show", file(name).string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("evil\\x1b[2J\\x07.ptt"), std::string::npos) << missing.err;
    spit(file(name), "<PERIOD><TEMP VALUE=\"x\"/></PERIOD>");
    const TCliRun broken = run({"show", file(name).string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("evil\\x1b[2J\\x07.ptt: element TEMP"), std::string::npos) << broken.err;
    const TCliRun unknown = run({"show\x1b]0;title\x07"});
    EXPECT_EQ(unknown.status, 2);
    for (const TCliRun& r : {missing, broken, unknown})
        EXPECT_EQ(r.err.find_first_of("\x1b\x07"), std::string::npos) << r.err;
}

TEST_F(HostileTargetTest, PlayStopsAtOnceWhileItIsStillGettingReady)
{
    // Interrupted while it reads, opens the synthesizer or loads the soundfont: nothing sounds yet, so it ends.
    const auto start = std::chrono::steady_clock::now();
    int status = -1;
    const std::string command = "timeout --preserve-status -s INT 0.3 " + quoted(MELVANE_CLI) + " play " +
                                quoted((EXAMPLES / "composed-default.ptt").string()) + " >/dev/null 2>&1";
    const int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    EXPECT_EQ(status, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
