/*
 * Replaces a file's text as a whole and reads a file back as a whole, reporting failure through
 * the return value.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace Platform {

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, int mode) {
    std::error_code ec;
    // An error here is ignored because a folder that is really missing makes the open below fail.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    // The sync must come before the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives an empty string, not nullopt: inserting no characters marks only buffer
    // as failed, not in.
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

}  // namespace Platform
