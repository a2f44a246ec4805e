#pragma once
// Reads and writes the save file "<data folder>/UD.dxt".
//
// Saving replaces the file atomically (temporary file in the same folder, flushed, renamed over the
// old one, folder flushed), so an interrupted save leaves the previous account intact. Loading gives a
// fresh record for a missing or unusable file; an unusable file is first moved aside to "UD.dxt.bad"
// so that a damaged save is kept, never silently destroyed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/account/PlayerData.h"

namespace game {

class SystemSL {
  public:
    static constexpr const char* kFileName = "UD.dxt";

    // No folder yet: until setDataFolder, saves fail and loads give a fresh record, touching no file.
    SystemSL() = default;
    explicit SystemSL(std::filesystem::path dataFolder);
    void setDataFolder(std::filesystem::path dataFolder) { folder_ = std::move(dataFolder); }

    // Writes PD to the save file. Returns false (and leaves the old file as it was) on an I/O error.
    // Also false when only the final flush of the folder failed: the new file is then in place but
    // may not survive a power cut.
    bool SaveData(const PlayerData& PD);

    // Reads the save file, or gives a fresh record. A file that cannot be read, is not a `PlayerData`
    // stream, or holds a record that is not `isUsable()` (ItemOwned null included) is moved aside
    // before the fresh record is returned, so the caller's next save cannot overwrite it.
    PlayerData LoadData();

    const std::filesystem::path& dataFolder() const { return folder_; }
    std::filesystem::path filePath() const { return folder_ / kFileName; }
    // "UD.dxt.tmp": where a save is written before it replaces the file.
    std::filesystem::path tempPath() const;
    // "UD.dxt.bad": the newest unusable file, kept.
    std::filesystem::path asidePath() const;

    // When false, SaveData stops before flushing to disk (benchmarks measure both).
    void setFlushToDisk(bool on) { flush_ = on; }

  private:
    bool moveAside() const;
    bool flushFolder() const;

    std::filesystem::path folder_;
    bool flush_ = true;
    std::vector<uint8_t> buffer_;  // reused by every save
};

}  // namespace game
