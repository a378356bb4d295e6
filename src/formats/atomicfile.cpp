#include "atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

std::atomic<TFileWriteFunction> writeFunction{&::write};

std::string reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error)
{
    throw TFileError(what + " " + path.string() + ": " + reason(error));
}

// Closes the descriptor and removes the temporary file unless the rename went through.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::filesystem::path& target)
    {
        static std::atomic<unsigned> counter{0};
        // Hidden, and short enough that a target name near the length limit still leaves room for it.
        const std::filesystem::path folder = target.parent_path();
        const std::string name = "." + target.filename().string().substr(0, 100) + ".tmp-" + std::to_string(::getpid()) + "-";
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

    TTemporaryFile temporary(path);

    // An existing file keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(temporary.fd(), old.st_mode & 07777);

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

std::string readWholeFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("cannot open", path, errno);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            fail("cannot read", path, error);
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}
