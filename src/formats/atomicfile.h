#pragma once
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that could not be written, read or opened; the message names the path and the reason.
class TFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most a file is read into memory: far above any real document, far below what would exhaust the memory.
inline constexpr std::size_t MAX_READ_SIZE = std::size_t{16} << 20;

// Replaces `target` with `bytes` as a whole: the bytes go to a temporary file in the same folder, which is flushed
// to the disk and then renamed over the target, with the target's permissions. On any failure the temporary file is
// removed, the old target stays as it was, and TFileError is thrown. A symbolic link is followed, so the file it
// points to is replaced. A target that exists but is not a regular file (a device, a FIFO, a folder) is never
// replaced. Temporary files that earlier writes to the same target left behind when they were killed are removed.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// What writes the bytes to the temporary file: ::write unless a test puts in one that fails, so that a write
// failing midway (a full disk) can be shown. Returns the one it replaces.
using TFileWriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
TFileWriteFunction setFileWriteFunction(TFileWriteFunction function);

// The whole content of a regular file of at most `limit` bytes; TFileError when it cannot be read. The file is opened
// without blocking, so that a FIFO, a device, a folder or a socket is refused at once instead of hanging or
// growing without end.
[[nodiscard]] std::string readWholeFile(const std::filesystem::path& path, std::size_t limit = MAX_READ_SIZE);
