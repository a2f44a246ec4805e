#pragma once
// The player's desktop settings, kept in a file of our own beside the save (settings.json in the data
// folder), never inside the save file. Every field has a default; a field that is missing, of the wrong
// type or out of range takes its default, and a file that cannot be read or parsed as a whole gives
// all defaults (the caller logs why). Written by replacing the file atomically.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct Settings {
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kMinWindowWidth = 640, kMinWindowHeight = 360;
    static constexpr int kMaxWindowSide = 16384;

    int musicVolume = 100;     // 0..100, applied to the music channel
    int effectsVolume = 100;   // 0..100, scales every effect's own volume
    bool fullscreen = false;   // desktop fullscreen
    int windowWidth = 1280;    // the window's size when not fullscreen
    int windowHeight = 720;
    int screenShake = 100;     // percent of the drawn shake offset: 100 as designed, 0 none
    bool rumble = true;        // gamepad rumble where the phone would vibrate (the game's switch still rules)
    bool refusalHints = false; // feedback when a screen refuses a press (off: refusals stay silent)
    std::string language;      // "ko", "en"; empty until chosen

    bool operator==(const Settings&) const = default;
};

struct SettingsLoad {
    Settings settings;
    bool found = false;   // a file was there
    std::string problem;  // why the file (or a field of it) was not taken; empty when all was read
};

// Reads `dir`/settings.json. Never throws; a file over 64 KiB or not a regular file is refused.
SettingsLoad loadSettings(const std::string& dir);
// Writes `dir`/settings.json through a temporary file and a rename; false (with `error`) on failure.
bool saveSettings(const std::string& dir, const Settings& settings, std::string* error = nullptr);

}  // namespace engine

namespace engine {

class World;
class Log;

// The settings of this run: loaded once at start, changed by the game's settings panel and by F11, and
// written back when they change (only by the game that holds the data folder). Registered as the
// world's SettingsStore service; whoever applies a setting (the window, the mixer) listens for changes.
class SettingsStore {
  public:
    using Listener = std::function<void(const Settings& now, const Settings& before)>;

    // Loads from `dir`, logging a file that was not taken as a whole or in part.
    SettingsStore(std::string dir, Log& log, bool mayWrite);

    const Settings& get() const { return settings_; }
    // Whether a settings file was there at start (a first run has none).
    bool foundAtStart() const { return foundAtStart_; }
    // Replaces the settings, tells the listeners, and writes the file when anything changed.
    void set(const Settings& settings);
    void onChange(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Writes the current settings now (used when the program ends with a moved window).
    void flush();

    void attach(World& world);

  private:
    std::string dir_;
    Log& log_;
    bool mayWrite_;
    bool foundAtStart_ = false;
    Settings settings_;
    Settings written_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
