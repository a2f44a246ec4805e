#pragma once
// Reads and writes the save file "<data folder>/UD.dxt".
//
// Saving replaces the file atomically: the record goes to a temporary file, flushed, put in the old
// one's place in one rename, folder flushed; an interrupted save leaves the previous account intact. The
// temporary file is created exclusively (two games never write into one); the file a save replaced is
// kept as the next save's temporary file, written over in place, until this object goes. The first load
// removes the temporary files that saves cut off by a kill left behind. Loading gives a fresh record for a missing or unusable file. An
// unusable file (refused by the reader, not a regular file, too large) is first moved aside to
// "UD.dxt.bad-YYYYMMDD-HHMMSS" (the five newest are kept). A file that exists but cannot be opened or
// read now (permission, too many open files, an I/O error) is left as it is and saves are refused, so
// a good account that is out of reach for a moment is never replaced by a fresh one.
//
// Every failed save and every file moved aside is reported as one line naming the file and the reason.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/account/PlayerData.h"

namespace game {

class SystemSL {
  public:
    static constexpr const char* kFileName = "UD.dxt";
    static constexpr int kKeptUnusable = 5;  // unusable files kept aside, the newest ones

    // Why saves fail, for the player's notice.
    enum class Problem {
        None,
        NoFolder,     // no data folder set
        WriteFailed,  // the system refused the write (read-only folder, full disk, ...)
        FolderInUse,  // another game holds the data folder
        FileKept,     // the save file exists but could not be read; it must not be replaced
        NoLock,       // the data folder's lock could not be taken: another game might be saving
    };
    enum class LoadOutcome { Loaded, Missing, MovedAside, Kept };

    // No folder yet: until setDataFolder, saves fail and loads give a fresh record, touching no file.
    SystemSL() = default;
    explicit SystemSL(std::filesystem::path dataFolder);
    SystemSL(const SystemSL&) = default;
    SystemSL& operator=(const SystemSL&) = default;
    ~SystemSL();  // removes the temporary file kept for the next save
    void setDataFolder(std::filesystem::path dataFolder) { folder_ = std::move(dataFolder); }

    // Where report lines go (the game's log); without one they are dropped.
    void setReporter(std::function<void(const std::string&)> reporter) { report_ = std::move(reporter); }

    // Writes PD to the save file. Returns false (and leaves the old file as it was) on an I/O error or
    // while saves are refused. Also false when only the final flush of the folder failed: the new file is
    // then in place but may not survive a power cut.
    bool SaveData(const PlayerData& PD);

    // Reads the save file, or gives a fresh record (see the top of this file). lastLoad() tells which.
    PlayerData LoadData();

    // From now on every save fails with `reason` and touches nothing (another game owns the folder, or
    // nothing keeps one from doing so: `problem` NoLock).
    void refuseSaves(std::string reason, Problem problem = Problem::FolderInUse);
    bool savesRefused() const { return refused_ != Problem::None; }

    LoadOutcome lastLoad() const { return lastLoad_; }
    // The trouble of the last SaveData, None after a successful one.
    Problem saveProblem() const { return saveProblem_; }
    // The last reported line (a failed save, a kept or moved file), for tests and messages.
    const std::string& lastReport() const { return lastReport_; }

    const std::filesystem::path& dataFolder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / kFileName; }
    // Where the last load moved an unusable file (empty when it moved none).
    const std::filesystem::path& lastMovedAside() const { return lastMovedAside_; }
    // The unusable files kept aside, oldest first.
    std::vector<std::filesystem::path> keptFiles() const;

    // When false, SaveData stops before flushing to disk (a bot's run; benchmarks measure both): the
    // file is still written whole and renamed into place, but a power cut may take the latest saves.
    void setFlushToDisk(bool on) { flush_ = on; }
    // Flushes the file the last save wrote, and the folder naming it, to disk, so that a save made
    // without its flushes becomes as durable as one made with them. True when there was none to flush;
    // false, with a report line, when a flush failed.
    bool flushLastSave();

  private:
    bool fail(Problem problem, const std::string& line);
    void report(const std::string& line);
    bool moveAside(const std::string& reason);
    std::string pruneKept();
    void removeStaleTemps();
    bool flushFolder() const;
    int openTemp(std::string& temp);

    std::filesystem::path folder_;
    bool flush_ = true;
    Problem refused_ = Problem::None;
    std::string refusedReason_;
    Problem saveProblem_ = Problem::None;
    LoadOutcome lastLoad_ = LoadOutcome::Missing;
    std::string lastReport_;
    std::filesystem::path lastMovedAside_;
    std::function<void(const std::string&)> report_;
    std::vector<uint8_t> buffer_;  // reused by every save
    std::string spare_;            // the file the last save replaced, now the next one's temporary file
    off_t spareSize_ = 0;
    bool tempsCleared_ = false;
    bool unflushed_ = false;  // the last save skipped its flushes
};

}  // namespace game
