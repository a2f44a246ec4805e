#pragma once
// What the operating system gives the game: the per-application data folder (where the save file
// lives), resources by path, the platform log and the quit request.
//
// Data folder precedence: PlatformOptions::dataDir (the app's "--data-dir DIR"), then the environment
// variable BRASSWICK_DATA_DIR, then SDL_GetPrefPath("Brasswick", "Brasswick"). The folder is created
// when missing; the constructor throws std::runtime_error when it cannot be created. The platform locks
// the folder for its whole life (FolderLock); when another game holds it, this one must not save.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Resources.h"

namespace engine {

class World;

struct PlatformOptions {
    std::string dataDir;    // explicit data folder; empty: environment, then the SDL preference path
    bool headless = false;  // headless: the log goes to stderr instead of SDL_Log
    bool printLog = true;   // false: the log's lines are only kept in memory (benchmarks)
    bool flushSaves = true; // false: saves skip their flushes to disk (a bot's run; see AppOptions)
    Resources resources;    // resource roots (defaults: generated assets, then source assets)
};

class Platform {
  public:
    static constexpr const char* kDataDirEnv = "BRASSWICK_DATA_DIR";

    explicit Platform(PlatformOptions options = {});

    // Folder path without a trailing separator; it exists.
    const std::string& dataDir() const { return dataDir_; }
    bool headless() const { return headless_; }
    // Whether saves flush to disk as they go (false in a bot's run, which flushes its last save alone).
    bool flushSaves() const { return flushSaves_; }
    // True while this platform holds the data folder's lock; false when another game holds it or the
    // lock could not be taken (dataDirLockError says why, and attach writes it to the log).
    bool ownsDataDir() const { return lock_->held(); }
    // Another game holds the data folder: this one must not save.
    bool dataDirInUse() const { return lock_->takenByAnother(); }
    const std::string& dataDirLockError() const { return lock_->error(); }
    Resources& resources() { return resources_; }
    const Resources& resources() const { return resources_; }

    // The data-folder rule on its own: `option` if set, else `env` if set and non-empty, else
    // `fallback()`. Trailing separators are removed.
    static std::string chooseDataDir(const std::string& option, const char* env,
                                     const std::function<std::string()>& fallback);
    // SDL_GetPrefPath("Brasswick", "Brasswick"), or "" when SDL cannot tell one.
    static std::string preferenceDir();

    // The log sink for this build: SDL_Log with a window, stderr headless.
    static Log::Sink logSink(bool headless);

    // Registers this platform as the world's service and routes the world's log to the platform log.
    // The platform must outlive the world's frames.
    void attach(World& world);

    // Makes the data folder's latest writes outlive the program where the file system alone does not:
    // in the browser the folder is memory copied to the page's persistent storage (IndexedDB), and
    // this starts that copy (asynchronous; one more follows when called while one runs). Nothing to
    // do on the desktop, where the save's own flush is enough.
    static void persistDataFolder();

    // Asks the application to end after the current frame (the back key on the hub and the title).
    void requestQuit();
    bool quitRequested() const;

  private:
    std::string dataDir_;
    std::unique_ptr<FolderLock> lock_;
    bool headless_;
    bool printLog_;
    bool flushSaves_;
    Resources resources_;
    World* world_ = nullptr;
    bool quit_ = false;
};

}  // namespace engine
