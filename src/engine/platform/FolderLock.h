#pragma once
// An exclusive lock on a folder, held from construction to destruction: flock on a lock file inside it.
// The system drops the lock when the process ends in any way (a kill included), so a crashed game never
// leaves its folder locked; a second game on the same folder sees it is taken and does not save.
// A folder in the lock file's place is moved aside ("brasswick.lock.bad-XXXXXX") and the lock taken;
// anything else that is not a regular file leaves the lock not held (and the game does not save).

#include <string>

namespace engine {

class FolderLock {
  public:
    static constexpr const char* kFileName = "brasswick.lock";

    // Tries once, without waiting. held() tells the result; error() says why it is not held.
    explicit FolderLock(const std::string& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    bool held() const { return fd_ >= 0; }
    // Empty when held; "in use by another instance of the game" or the system's reason.
    const std::string& error() const { return error_; }
    // True when another process (or another lock in this one) holds the folder.
    bool takenByAnother() const { return taken_; }
    // Where a folder in the lock file's place was moved, or empty.
    const std::string& movedAside() const { return movedAside_; }

  private:
    int fd_ = -1;
    bool taken_ = false;
    std::string error_;
    std::string movedAside_;
};

}  // namespace engine
