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

// Replaces `target` with `bytes` as a whole: the bytes go to a temporary file in the same folder, which is flushed
// to the disk and then renamed over the target. On any failure the temporary file is removed, the old target stays
// as it was, and TFileError is thrown. A symbolic link is followed, so the file it points to is replaced.
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// What writes the bytes to the temporary file: ::write unless a test puts in one that fails, so that a write
// failing midway (a full disk) can be shown. Returns the one it replaces.
using TFileWriteFunction = ssize_t (*)(int fd, const void* data, std::size_t size);
TFileWriteFunction setFileWriteFunction(TFileWriteFunction function);

// The whole content of a file; TFileError when it cannot be read.
[[nodiscard]] std::string readWholeFile(const std::filesystem::path& path);
