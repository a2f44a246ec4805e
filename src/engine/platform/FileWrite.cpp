/*
 * Replaces a file as a whole or reports why it could not. Regular and new targets go through a
 * temporary file and a rename; other existing targets are written directly, and folders are
 * refused. Helpers leave the cause in errno, which must survive cleanup until failed() turns it
 * into text.
 */
#include "engine/platform/FileWrite.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

// Continues after short writes: if 10 bytes are asked for and 4 written, the next call sends the
// other 6.
bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so one is supplied for the message.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool failed(std::string& why, const std::string& path) {
    why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool writeWholeFile(const std::string& path, const uint8_t* data, size_t size, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            why = "cannot write " + path + ": it is a folder";
            return false;
        }
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return failed(why, path);
        const bool ok = writeAll(fd, data, size);
        const int err = errno;
        if (::close(fd) != 0 || !ok) {
            if (!ok) errno = err;
            return failed(why, path);
        }
        return true;
    }
    const std::filesystem::path target(path);
    // Beside the target, because rename cannot cross file systems.
    std::string temp = (target.parent_path() / (target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return failed(why, path);
    ::fchmod(fd, 0644);
    // Synced before the rename, so the new name never precedes its data.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        // unlink may have changed errno.
        errno = err;
        return failed(why, path);
    }
    return true;
}

}  // namespace engine
