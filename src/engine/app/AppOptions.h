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
    bool fullscreen = false;         // --fullscreen
    bool help = false;
    // Not a command-line option: the folder whose templates/ and anim/ are loaded instead of the
    // game's assets, and where resources are also looked up (after the default roots). Tests that
    // bring their own little game point it at their data; empty: the game's assets.
    std::string assetDir;
    // Not a command-line option either: false keeps the log's lines in memory only, so a benchmark's
    // own output is not mixed with the game's.
    bool printLog = true;
};

// Parses argv; an error text for a bad option or value.
std::variant<AppOptions, std::string> parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace engine
