#pragma once
// Command-line options of the game executable.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<int> scene;        // --scene N: start this scene directly
    std::string script;              // --script FILE: run a scenario (implies --headless)
    std::string dataDir;             // --data-dir DIR (else BRASSWICK_DATA_DIR, else the platform's)
    std::optional<uint64_t> frames;  // --frames N: stop after N frames
    std::string screenshot;          // --screenshot FILE.png: save the last frame
    std::optional<uint64_t> seed;    // --seed N: seed the random source
    int width = 1280, height = 720;  // --size WxH: window size
    bool sizeGiven = false;          // --size was given: it wins over the size kept in the settings
    bool fullscreen = false;         // --fullscreen
    bool windowed = false;           // --windowed: a window even when the settings keep fullscreen
    bool help = false;
    std::string record;         // --record FILE: write a replay of this run
    std::string replay;         // --replay FILE: play a replay instead of taking input
    double replaySpeed = 1;     // --replay-speed X: in a window, X times the recorded pace (1/16-16)
    bool forceReplay = false;   // --force-replay: play a replay recorded by another build
    std::string language;       // --language ko|en: the texts' language (kept in the settings)
    // Not command-line options. The run's own settings written into its replay (the bot's options), and
    // whether a recording that cannot be made only warns (the replay every run keeps by default).
    std::vector<std::string> recordArgs;
    bool recordQuietly = false;
    // Not a command-line option: without --record, keep the replay of this run as kLastRunReplay in the
    // data folder (when this run owns the folder), quietly.
    bool keepLastRun = false;
    static constexpr const char* kLastRunReplay = "last-run.replay";
    // Not a command-line option: the folder whose templates/ and anim/ are loaded instead of the
    // game's assets, and where resources are also looked up (after the default roots). Tests that
    // bring their own little game point it at their data; empty: the game's assets.
    std::string assetDir;
    // Not a command-line option either: false keeps the log's lines in memory only, so a benchmark's
    // own output is not mixed with the game's.
    bool printLog = true;
    // Not a command-line option: false for a bot's run, whose saves skip the flushes to disk (each is
    // still written whole and renamed into place); its last save before exit is flushed in full.
    bool flushSaves = true;
};

// Parses argv; an error text for a bad option or value.
std::variant<AppOptions, std::string> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace engine
