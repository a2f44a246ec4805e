#include "game/account/SystemSL.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/platform/Platform.h"
#include "game/account/NrbfReader.h"
#include "game/account/NrbfWriter.h"

namespace game {

namespace {

// A real save is a few hundred bytes; anything this large is not one, so it is never read whole.
constexpr off_t kMaxFileSize = 1 << 20;

const std::string kTempPrefix = std::string(SystemSL::kFileName) + ".tmp";
const std::string kBadPrefix = std::string(SystemSL::kFileName) + ".bad-";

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

std::string why() {
    return std::strerror(errno);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Puts `from` in the place of `to` in one atomic step. Where both exist the two are exchanged, so the
// old file is then at `from`: ext4 starts writing back a file renamed over another one at once, which
// costs as much as the rest of a save; an exchange does not. Either way `to` always names a complete
// file. Returns false with errno set when nothing was replaced.
bool replaceFile(const char* from, const char* to, bool& exchanged) {
    exchanged = false;
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE) == 0) {
        struct stat st {};
        if (::lstat(from, &st) == 0 && !S_ISDIR(st.st_mode)) {
            exchanged = true;
            return true;
        }
        // A folder stood in the file's place: put it back; the plain rename below refuses it.
        ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
    }
#endif
    return ::rename(from, to) == 0;
}

// Renames without replacing anything already at `to`; false with errno EEXIST when it is taken.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system without the flag: check, then rename (only this game writes here, under its lock).
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

enum class ReadResult { Missing, Read, Unusable, Unreadable };

// Unusable: the thing there is not a save file (not a regular file, too large). Unreadable: it may be
// one, but the system would not let us read it now.
ReadResult readSmallFile(const std::filesystem::path& path, std::vector<uint8_t>& out, std::string& reason) {
    struct stat st {};
    auto notAFile = [&] {
        reason = S_ISDIR(st.st_mode)   ? "a folder, not a file"
                 : S_ISLNK(st.st_mode) ? "a link, not a file"
                                       : "not a regular file";
        return ReadResult::Unusable;
    };
    // Opened without following a link and without waiting on a pipe; what it is, fstat then tells.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.ok()) {
        const int err = errno;
        if (err == ENOENT) return ReadResult::Missing;
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notAFile();
        errno = err;
        reason = why();
        return err == ELOOP ? ReadResult::Unusable : ReadResult::Unreadable;
    }
    if (::fstat(fd.get(), &st) != 0) {
        reason = why();
        return ReadResult::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) return notAFile();
    if (st.st_size > kMaxFileSize) {
        reason = "too large for a save file (" + std::to_string(st.st_size) + " bytes)";
        return ReadResult::Unusable;
    }
    // Read one byte past the size seen, so a file that grew meanwhile is noticed rather than cut.
    out.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = why();
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > static_cast<size_t>(st.st_size)) {
        reason = "the file changed while it was read";
        return ReadResult::Unreadable;
    }
    out.resize(got);
    return ReadResult::Read;
}

// "UD.dxt.bad-YYYYMMDD-HHMMSS[-n]": the stamp and n (0 without a suffix), or false for another name.
bool parseKeptName(const std::string& name, std::string& stamp, long& n) {
    if (name.size() < kBadPrefix.size() + 15 || name.compare(0, kBadPrefix.size(), kBadPrefix) != 0)
        return false;
    stamp = name.substr(kBadPrefix.size(), 15);
    for (size_t i = 0; i < stamp.size(); ++i)
        if (i == 8 ? stamp[i] != '-' : (stamp[i] < '0' || stamp[i] > '9')) return false;
    const std::string rest = name.substr(kBadPrefix.size() + 15);
    n = 0;
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '-' || rest.size() > 10) return false;
    for (size_t i = 1; i < rest.size(); ++i)
        if (rest[i] < '0' || rest[i] > '9') return false;
    n = std::stol(rest.substr(1));
    return true;
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

}  // namespace

SystemSL::SystemSL(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

SystemSL::~SystemSL() {
    if (!spare_.empty()) ::unlink(spare_.c_str());
}

void SystemSL::report(const std::string& line) {
    lastReport_ = line;
    if (report_) report_(line);
}

bool SystemSL::fail(Problem problem, const std::string& line) {
    saveProblem_ = problem;
    report(line);
    return false;
}

void SystemSL::refuseSaves(std::string reason, Problem problem) {
    refused_ = problem;
    refusedReason_ = std::move(reason);
}

bool SystemSL::flushFolder() const {
    Fd dir(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.ok() && ::fsync(dir.get()) == 0;
}

// The temporary file of the next save: the one the last save exchanged out (the previous save's file,
// ours alone), written over in place, which spares creating and removing a file on every save; or, when
// there is none, a new one of this save's own (created exclusively, so two games never write into one,
// nor into a killed one's leftover).
int SystemSL::openTemp(std::string& temp) {
    if (!spare_.empty()) {
        temp = std::move(spare_);
        spare_.clear();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        struct stat st {};
        // Only a plain file of one name: writing over a file linked elsewhere would change that one too.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) {
            spareSize_ = st.st_size;
            return fd;
        }
        if (fd >= 0) ::close(fd);
    }
    spareSize_ = 0;
    temp = (folder_ / (kTempPrefix + "-XXXXXX")).string();
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        temp = (folder_ / (kTempPrefix + "-XXXXXX")).string();
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    if (fd >= 0) ::fchmod(fd, 0644);
    return fd;
}

bool SystemSL::SaveData(const PlayerData& PD) {
    if (folder_.empty()) {
        saveProblem_ = Problem::NoFolder;
        return false;
    }
    if (refused_ != Problem::None)
        return fail(refused_, "save: not saving " + filePath().string() + ": " + refusedReason_);
    NrbfWriter::encode(PD, buffer_);

    std::string temp;
    Fd fd(openTemp(temp));
    if (!fd.ok())
        return fail(Problem::WriteFailed, "save: cannot create a file in " + folder_.string() + " to write " +
                                              filePath().string() + ": " + why());
    std::string reason;
    if (!writeAll(fd.get(), buffer_.data(), buffer_.size()))
        reason = why();
    else if (spareSize_ > static_cast<off_t>(buffer_.size()) &&
             ::ftruncate(fd.get(), static_cast<off_t>(buffer_.size())) != 0)
        reason = why();
    else if (flush_ && ::fsync(fd.get()) != 0)
        reason = why();
    if (!fd.close() && reason.empty()) reason = why();
    const std::string target = filePath().string();
    bool exchanged = false;
    if (reason.empty() && !replaceFile(temp.c_str(), target.c_str(), exchanged)) reason = why();
    if (!reason.empty()) {
        ::unlink(temp.c_str());
        return fail(Problem::WriteFailed, "save: cannot write " + target + ": " + reason);
    }
    if (exchanged) spare_ = std::move(temp);
    if (flush_ && !flushFolder())
        return fail(Problem::WriteFailed,
                    "save: " + target + " written but its folder not flushed: " + why());
    if (flush_) engine::Platform::persistDataFolder();
    unflushed_ = !flush_;
    saveProblem_ = Problem::None;
    return true;
}

bool SystemSL::flushLastSave() {
    if (!unflushed_) return true;
    const std::string target = filePath().string();
    Fd fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.ok() || ::fsync(fd.get()) != 0 || !flushFolder()) {
        report("save: " + target + " written but not flushed to disk: " + why());
        return false;
    }
    unflushed_ = false;
    engine::Platform::persistDataFolder();
    return true;
}

PlayerData SystemSL::LoadData() {
    if (folder_.empty()) {
        lastLoad_ = LoadOutcome::Missing;
        return PlayerData::Fresh();
    }
    lastMovedAside_.clear();
    // A later load that reaches the file lifts the refusal an unreadable file caused.
    if (refused_ == Problem::FileKept) refused_ = Problem::None;
    if (refused_ == Problem::None && !tempsCleared_) {
        removeStaleTemps();
        tempsCleared_ = true;  // what a killed game left is there from the start: once is enough
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    switch (readSmallFile(filePath(), bytes, reason)) {
        case ReadResult::Missing:
            lastLoad_ = LoadOutcome::Missing;
            return PlayerData::Fresh();
        case ReadResult::Unreadable:
            break;
        case ReadResult::Unusable:
            moveAside(reason);
            return PlayerData::Fresh();
        case ReadResult::Read:
            if (std::optional<PlayerData> pd = NrbfReader::decode(bytes); pd && pd->isUsable()) {
                lastLoad_ = LoadOutcome::Loaded;
                return *pd;
            }
            moveAside("not a readable account");
            return PlayerData::Fresh();
    }
    // Out of reach for now, not damaged: keep it, and keep every save of this run off it.
    lastLoad_ = LoadOutcome::Kept;
    if (refused_ == Problem::None) {
        refused_ = Problem::FileKept;
        refusedReason_ = "the save file could not be read (" + reason + ") and is kept as it is";
    }
    report("save: cannot read " + filePath().string() + ": " + reason +
           "; playing a fresh account that will not be saved over it");
    return PlayerData::Fresh();
}

bool SystemSL::moveAside(const std::string& reason) {
    if (refused_ == Problem::FolderInUse || refused_ == Problem::NoLock) {
        // The folder is (or may be) another game's: what lies in it is for that game to move.
        lastLoad_ = LoadOutcome::Kept;
        report("save: " + filePath().string() + " is unusable (" + reason +
               (refused_ == Problem::FolderInUse ? "); left as it is, the folder belongs to another game"
                                                 : "); left as it is, the folder's lock could not be taken"));
        return false;
    }
    char stamp[32] = "00000000-000000";
    const time_t now = ::time(nullptr);
    struct tm local {};
    if (::localtime_r(&now, &local)) ::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = kBadPrefix + stamp;
    // Past the newest kept name of this second, so a new file always sorts after the older ones.
    long first = 0;
    if (const std::vector<std::filesystem::path> kept = keptFiles(); !kept.empty()) {
        std::string lastStamp;
        long lastN = 0;
        if (parseKeptName(kept.back().filename().string(), lastStamp, lastN) && lastStamp == stamp)
            first = lastN + 1;
    }
    std::filesystem::path aside;
    bool moved = false;
    for (long n = first; n < first + 1000 && !moved; ++n) {
        aside = folder_ / (n == 0 ? base : base + "-" + std::to_string(n));
        moved = renameNoReplace(filePath(), aside);
        if (!moved && errno != EEXIST) break;
    }
    if (!moved) {
        // It stays where it is, so no save of this run may replace it.
        const std::string err = why();
        lastLoad_ = LoadOutcome::Kept;
        refused_ = Problem::FileKept;
        refusedReason_ = "the unusable save file could not be moved aside (" + err + ") and is kept as it is";
        report("save: " + filePath().string() + " is unusable (" + reason + ") and cannot be moved aside: " +
               err + "; playing a fresh account that will not be saved over it");
        return false;
    }
    lastLoad_ = LoadOutcome::MovedAside;
    lastMovedAside_ = aside;
    const std::string pruned = pruneKept();
    if (flush_) flushFolder();
    report("save: " + filePath().string() + " is unusable (" + reason + "); moved aside to " +
           aside.string() + pruned + "; playing a fresh account");
    return true;
}

std::vector<std::filesystem::path> SystemSL::keptFiles() const {
    struct Kept {
        std::string stamp;
        long n;
        std::string name;
    };
    std::vector<Kept> kept;
    for (const std::string& name : folderEntries(folder_)) {
        Kept k{{}, 0, name};
        if (parseKeptName(name, k.stamp, k.n)) kept.push_back(std::move(k));
    }
    std::sort(kept.begin(), kept.end(),
              [](const Kept& a, const Kept& b) { return std::tie(a.stamp, a.n) < std::tie(b.stamp, b.n); });
    std::vector<std::filesystem::path> out;
    for (const Kept& k : kept) out.push_back(folder_ / k.name);
    return out;
}

// Only files, links and empty folders are removed: a folder someone filled is not ours to delete.
// Returns the words for the report line: which old ones went.
std::string SystemSL::pruneKept() {
    std::vector<std::filesystem::path> kept = keptFiles();
    std::string removed;
    int extra = static_cast<int>(kept.size()) - kKeptUnusable;
    for (int i = 0; i < extra; ++i) {
        struct stat st {};
        if (::lstat(kept[i].c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode) ? ::rmdir(kept[i].c_str()) == 0 : ::unlink(kept[i].c_str()) == 0)
            removed += (removed.empty() ? "" : ", ") + kept[i].filename().string();
    }
    return removed.empty() ? "" : " (the oldest kept, " + removed + ", removed)";
}

// Temporary files of saves cut off by a kill; harmless, but they would pile up.
void SystemSL::removeStaleTemps() {
    for (const std::string& name : folderEntries(folder_)) {
        if (name.compare(0, kTempPrefix.size(), kTempPrefix) != 0) continue;
        const std::filesystem::path p = folder_ / name;
        struct stat st {};
        if (::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(p.c_str());
    }
}

}  // namespace game
