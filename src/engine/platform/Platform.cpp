/*
 * Settles, creates and locks the data folder when a Platform is built, then joins the platform to
 * a World in attach. The folder must exist before FolderLock is given it. Trouble with the lock
 * does not stop construction: it waits in the lock object until attach, when there is a log to
 * take it. A quit request is kept here and also passed to an attached world.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/World.h"

namespace engine {

namespace {

// Stops at one character, so "/" stays the root folder, while "/a//" becomes "/a".
std::string withoutTrailingSeparator(std::string p) {
    while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
    return p;
}

}  // namespace

Platform::Platform(PlatformOptions options)
    : headless_(options.headless), printLog_(options.printLog), flushSaves_(options.flushSaves), resources_(std::move(options.resources)) {
    // The fallback runs only when neither the option nor the variable names a folder.
    // SDL_GetPrefPath creates the folder it returns, so asking earlier would leave an unused one
    // behind.
    dataDir_ = chooseDataDir(options.dataDir, std::getenv(kDataDirEnv), [] {
        std::string pref = preferenceDir();
        // Without a home folder SDL has no preference path; the working folder keeps the game playable.
        if (pref.empty()) pref = (std::filesystem::current_path() / "BrasswickData").string();
        return pref;
    });
    std::error_code ec;
    // Creation also returns false for a folder that already exists, so the is_directory test below
    // decides instead.
    std::filesystem::create_directories(dataDir_, ec);
    if (!std::filesystem::is_directory(dataDir_, ec))
        throw std::runtime_error("data folder cannot be created: " + dataDir_);
    lock_ = std::make_unique<FolderLock>(dataDir_);
}

std::string Platform::chooseDataDir(const std::string& option, const char* env,
                                    const std::function<std::string()>& fallback) {
    if (!option.empty()) return withoutTrailingSeparator(option);
    // A variable that is set but empty counts as unset.
    if (env && *env) return withoutTrailingSeparator(env);
    return withoutTrailingSeparator(fallback ? fallback() : std::string());
}

std::string Platform::preferenceDir() {
    char* p = SDL_GetPrefPath("Brasswick", "Brasswick");
    if (!p) return "";
    std::string out = p;
    SDL_free(p);
    return out;
}

Log::Sink Platform::logSink(bool headless) {
    if (headless)
        return [](std::string_view line) {
            // A string_view need not end in NUL, so the precision carries its length.
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        };
    return [](std::string_view line) { SDL_Log("%.*s", static_cast<int>(line.size()), line.data()); };
}

void Platform::attach(World& world) {
    world_ = &world;
    world.setService<Platform>(this);
    world.log().setSink(printLog_ ? logSink(headless_) : Log::Sink{});
    // The sink is set before these lines are written, so they go where the rest of the log goes.
    if (!lock_->movedAside().empty())
        world.log().write("platform: a folder stood in the place of the lock file; moved aside to " +
                          lock_->movedAside());
    if (!lock_->held()) world.log().write("platform: " + lock_->error() + "; nothing will be saved");
}

void Platform::persistDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page's loader defines it once the folder is mounted (app/WebMain.cpp).
    EM_ASM({
        if (Module.brasswickPersist) Module.brasswickPersist();
    });
#endif
}

void Platform::requestQuit() {
    quit_ = true;
    if (world_) world_->requestQuit();
}

bool Platform::quitRequested() const {
    return quit_ || (world_ && world_->quitRequested());
}

}  // namespace engine
