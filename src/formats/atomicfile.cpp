#include "atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "formats/printable.h"

namespace {

std::atomic<TFileWriteFunction> writeFunction{&::write};

std::string reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, const std::string& why)
{
    throw TFileError(what + " " + printable(path) + ": " + why);
}

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error)
{
    fail(what, path, reason(error));
}

std::string kindOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFDIR: return "a folder";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    case S_IFLNK: return "a symbolic link";
    default: return "not a file";
    }
}

std::string notRegular(mode_t mode) { return "not a regular file but " + kindOf(mode); }

std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t MIB = std::size_t{1} << 20;
    return bytes % MIB == 0 ? std::to_string(bytes / MIB) + " MiB" : std::to_string(bytes) + " bytes";
}

// A descriptor closed when it goes out of scope.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : fd_(fd) {}
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// The name a temporary file beside `target` starts with; the process number and a counter follow. Hidden, and short
// enough that a target name near the length limit still leaves room for it.
std::string temporaryPrefix(const std::filesystem::path& target)
{
    return "." + target.filename().string().substr(0, 100) + ".tmp-";
}

// Whether `name` is `prefix` followed by "PID-N", and which process made it.
std::optional<pid_t> temporaryOwner(std::string_view name, std::string_view prefix)
{
    if (name.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size())
        return std::nullopt;
    for (const char c : rest.substr(dash + 1))
        if (c < '0' || c > '9')
            return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (error != std::errc() || end != rest.data() + dash || pid <= 0)
        return std::nullopt;
    return pid;
}

// Removes the temporary files of earlier writes to `target` whose process no longer runs: a write killed before its
// rename leaves one behind, and nothing else would ever remove it. Files of running writers are left alone.
void removeStaleTemporaries(const std::filesystem::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // Names only: a document's folder may hold many files, and a path made for each would cost every save.
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()), &::closedir);
    if (!entries)
        return;
    while (const dirent* entry = ::readdir(entries.get())) {
        const auto owner = temporaryOwner(entry->d_name, prefix);
        if (!owner || *owner == ::getpid() || ::kill(*owner, 0) == 0 || errno != ESRCH)
            continue;
        const std::filesystem::path path = folder / entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
}

// Closes the descriptor and removes the temporary file unless the rename went through.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::filesystem::path& target)
    {
        static std::atomic<unsigned> counter{0};
        const std::filesystem::path folder = target.parent_path();
        const std::string name = temporaryPrefix(target) + std::to_string(::getpid()) + "-";
        const std::string base = (folder / name).string();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base + std::to_string(counter.fetch_add(1));
            // 0666 so the process's umask gives the same mode a newly made file would have.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            fail("cannot create a file beside", target, errno);
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!kept_)
            ::unlink(path_.c_str());
    }

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    // Closes the descriptor, reporting a failure that only shows at close.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

}  // namespace

TFileWriteFunction setFileWriteFunction(TFileWriteFunction function)
{
    return writeFunction.exchange(function ? function : &::write);
}

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    std::filesystem::path path = target;
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec))
        path = std::filesystem::weakly_canonical(path, ec);
    if (ec || path.empty())
        path = target;

    // Renaming over a device or a FIFO would put a plain file in its place.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        fail("cannot replace", path, notRegular(old.st_mode));

    removeStaleTemporaries(path);
    TTemporaryFile temporary(path);

    // An existing file keeps its permissions and, where this process may give it, its owner.
    if (exists) {
        ::fchmod(temporary.fd(), old.st_mode & 07777);
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            if (::fchown(temporary.fd(), old.st_uid, old.st_gid) == 0)
                ::fchmod(temporary.fd(), old.st_mode & 07777);  // a change of owner clears set-id bits
    }

    const TFileWriteFunction write = writeFunction.load();
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(temporary.fd(), data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot write", path, errno);
        }
        if (written == 0)  // no progress: give up rather than loop
            fail("cannot write", path, ENOSPC);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::fsync(temporary.fd()) != 0)
        fail("cannot write", path, errno);
    if (temporary.close() != 0)
        fail("cannot write", path, errno);
    if (::rename(temporary.path().c_str(), path.c_str()) != 0)
        fail("cannot replace", path, errno);
    temporary.keep();

    // Make the rename itself durable; a failure here no longer risks the file's content.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string readWholeFile(const std::filesystem::path& path, std::size_t limit)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        if (error == ENXIO && ::stat(path.c_str(), &info) == 0)  // a socket cannot be opened at all
            fail("cannot read", path, notRegular(info.st_mode));
        fail("cannot open", path, error);
    }
    const TDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        fail("cannot read", path, errno);
    if (!S_ISREG(info.st_mode))
        fail("cannot read", path, notRegular(info.st_mode));
    const auto tooLarge = [&] { fail("cannot read", path, "larger than the limit of " + sizeText(limit)); };
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        tooLarge();

    // Straight into the string, with a byte to spare so that the read which finds the end needs no room of its own;
    // a file that grows while it is read makes the string grow with it, up to one byte past the limit.
    std::string content(std::min(static_cast<std::size_t>(info.st_size), limit) + 1, '\0');
    std::size_t size = 0;
    for (;;) {
        if (size == content.size())
            content.resize(std::min(std::max(size * 2, std::size_t{4096}), limit + 1));
        const ssize_t got = ::read(fd, content.data() + size, content.size() - size);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read", path, errno);
        }
        size += static_cast<std::size_t>(got);
        if (size > limit)  // it grew while it was read
            tooLarge();
    }
    content.resize(size);
    return content;
}
