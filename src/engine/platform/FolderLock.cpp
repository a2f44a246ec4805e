#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Moves a folder standing at `path` aside, into a fresh empty folder's place: rename replaces an empty
// folder only with a folder, so a lock file another game has just put there is never moved.
bool moveFolderAside(const std::string& path, std::string& aside) {
    std::string name = path + ".bad-XXXXXX";
    if (!::mkdtemp(name.data())) return false;
    if (::rename(path.c_str(), name.c_str()) != 0) {
        const int err = errno;
        ::rmdir(name.c_str());
        errno = err;
        return false;
    }
    aside = name;
    return true;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    const std::string path = folder + "/" + kFileName;
    for (int attempt = 0;; ++attempt) {
        // Non-blocking: a pipe in the lock's place must not hang the start.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            int r;
            do r = ::flock(fd, LOCK_EX | LOCK_NB);
            while (r != 0 && errno == EINTR);
            if (r != 0) {
                taken_ = errno == EWOULDBLOCK;
                error_ = taken_ ? "the data folder " + folder + " is in use by another instance of the game"
                                : "cannot lock " + path + ": " + std::strerror(errno);
                ::close(fd);
                return;
            }
            fd_ = fd;
            return;
        }
        const int err = fd >= 0 ? 0 : errno;
        if (fd >= 0) ::close(fd);
        if (err == EISDIR && attempt == 0 && moveFolderAside(path, movedAside_)) continue;
        error_ = err ? "cannot open " + path + ": " + std::strerror(err)
                     : "cannot lock " + path + ": not a regular file";
        return;
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
