#include "game/account/SystemSL.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "game/account/NrbfReader.h"
#include "game/account/NrbfWriter.h"

namespace game {

namespace {

// A real save is a few hundred bytes; anything this large is not one, so it is never read whole.
constexpr off_t kMaxFileSize = 1 << 20;

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now and reports the error that close can carry for a file just written.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

  private:
    int fd_;
};

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Puts `from` in the place of `to` in one atomic step. Where both exist the two are exchanged and the
// old file (now at `from`) is removed: ext4 starts writing back a file renamed over another one at
// once, which costs as much as the rest of a save; an exchange does not. The result on disk is the
// same either way, and so is the guarantee: `to` always names a complete file.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_EXCHANGE
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(from.c_str());
        return true;
    }
#endif
    return ::rename(from.c_str(), to.c_str()) == 0;
}

enum class ReadResult { Missing, Read, Unreadable };

ReadResult readSmallFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok()) return (errno == ENOENT || errno == ENOTDIR) ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize)
        return ReadResult::Unreadable;
    // Read one byte past the size seen, so a file that grew meanwhile is noticed rather than cut.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::Unreadable;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > static_cast<size_t>(st.st_size)) return ReadResult::Unreadable;
    out.resize(got);
    return ReadResult::Read;
}

}  // namespace

SystemSL::SystemSL(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

std::filesystem::path SystemSL::tempPath() const {
    return folder_ / (std::string(kFileName) + ".tmp");
}
std::filesystem::path SystemSL::asidePath() const {
    return folder_ / (std::string(kFileName) + ".bad");
}

bool SystemSL::flushFolder() const {
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.ok() && ::fsync(dir.get()) == 0;
}

bool SystemSL::SaveData(const PlayerData& PD) {
    if (folder_.empty()) return false;
    NrbfWriter::encode(PD, buffer_);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);

    const std::filesystem::path temp = tempPath();
    bool written = false;
    {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.ok()) {
            written =
                writeAll(fd.get(), buffer_.data(), buffer_.size()) && (!flush_ || ::fsync(fd.get()) == 0);
            written = fd.close() && written;
        }
    }
    if (!written || !replaceFile(temp, filePath())) {
        ::unlink(temp.c_str());
        return false;
    }
    return !flush_ || flushFolder();
}

PlayerData SystemSL::LoadData() {
    if (folder_.empty()) return PlayerData::Fresh();
    std::vector<uint8_t> bytes;
    switch (readSmallFile(filePath(), bytes)) {
        case ReadResult::Missing:
            return PlayerData::Fresh();
        case ReadResult::Unreadable:
            break;
        case ReadResult::Read:
            if (std::optional<PlayerData> pd = NrbfReader::decode(bytes); pd && pd->isUsable()) return *pd;
            break;
    }
    moveAside();
    return PlayerData::Fresh();
}

// The newest unusable file replaces an older one; the account it held stays recoverable by hand.
bool SystemSL::moveAside() const {
    if (::rename(filePath().c_str(), asidePath().c_str()) != 0) return false;
    return !flush_ || flushFolder();
}

}  // namespace game
