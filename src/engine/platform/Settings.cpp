/*
 * Loads and saves the settings as JSON and holds the running copy in SettingsStore. Loading first
 * judges the file as a whole, then each field by itself, so one bad field costs only its own
 * value; complaints gather in one string that the store logs. The store compares settings_, the
 * values in use, with written_, the values last loaded or saved, to decide whether the file needs
 * writing. A change reaches the listeners first and the file after them.
 */
#include "engine/platform/Settings.h"
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileWrite.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>


namespace engine {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// Leaves `out` alone unless the value is good, which is how the defaults in Settings survive. A
// missing key is silent; a wrong one adds to `problem`.
void readInt(const nlohmann::json& j, const char* key, int lo, int hi, int& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The range is tested on the wide value before narrowing: 4294967396 would turn into 100 in a
    // 32-bit int and pass. A number written as 80.0 is not an integer to the parser and is
    // refused.
    if (it->is_number_integer() && it->get<long long>() >= lo && it->get<long long>() <= hi) {
        out = int(it->get<long long>());
        return;
    }
    problem += std::string(problem.empty() ? "" : "; ") + key + " is not a whole number in " +
               std::to_string(lo) + ".." + std::to_string(hi);
}

void readBool(const nlohmann::json& j, const char* key, bool& out, std::string& problem) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
        return;
    }
    problem += std::string(problem.empty() ? "" : "; ") + key + " is not true or false";
}

void readLanguage(const nlohmann::json& j, std::string& out, std::string& problem) {
    auto it = j.find("language");
    if (it == j.end()) return;
    // The empty string is accepted because saveSettings writes it while no language has been
    // chosen.
    if (it->is_string() && (*it == "" || *it == "ko" || *it == "en")) {
        out = it->get<std::string>();
        return;
    }
    problem += std::string(problem.empty() ? "" : "; ") + "language is not a known language";
}

}  // namespace

SettingsLoad loadSettings(const std::string& dir) {
    SettingsLoad out;
    const std::filesystem::path path = std::filesystem::path(dir) / Settings::kFileName;
    std::error_code ec;
    // symlink_status does not follow links, so a link under this name counts as found and is then
    // refused as not a regular file.
    auto status = std::filesystem::symlink_status(path, ec);
    if (ec || !std::filesystem::exists(status)) return out;
    out.found = true;
    if (!std::filesystem::is_regular_file(status)) {
        out.problem = "not a regular file";
        return out;
    }
    // The size is checked before reading, so a huge file is never pulled into memory.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes || ec) {
        out.problem = "larger than 64 KiB";
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; broken text comes back as a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        out.problem = "not a JSON object";
        return out;
    }
    Settings& s = out.settings;
    readInt(j, "musicVolume", 0, 100, s.musicVolume, out.problem);
    readInt(j, "effectsVolume", 0, 100, s.effectsVolume, out.problem);
    readBool(j, "fullscreen", s.fullscreen, out.problem);
    // A width of 500 is under the minimum of 640, so 1280 stays, and the height is still read on
    // its own.
    readInt(j, "windowWidth", Settings::kMinWindowWidth, Settings::kMaxWindowSide, s.windowWidth, out.problem);
    readInt(j, "windowHeight", Settings::kMinWindowHeight, Settings::kMaxWindowSide, s.windowHeight, out.problem);
    readInt(j, "screenShake", 0, 100, s.screenShake, out.problem);
    readBool(j, "rumble", s.rumble, out.problem);
    readBool(j, "refusalHints", s.refusalHints, out.problem);
    readLanguage(j, s.language, out.problem);
    return out;
}

bool saveSettings(const std::string& dir, const Settings& s, std::string* error) {
    // The ordered type keeps the keys in the order given here; the plain json type would sort them
    // by name.
    nlohmann::ordered_json j;
    j["musicVolume"] = s.musicVolume;
    j["effectsVolume"] = s.effectsVolume;
    j["fullscreen"] = s.fullscreen;
    j["windowWidth"] = s.windowWidth;
    j["windowHeight"] = s.windowHeight;
    j["screenShake"] = s.screenShake;
    j["rumble"] = s.rumble;
    j["refusalHints"] = s.refusalHints;
    j["language"] = s.language;
    const std::string text = j.dump(2) + "\n";
    const std::string path = (std::filesystem::path(dir) / Settings::kFileName).string();
    std::string why;
    if (writeWholeFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace engine


namespace engine {

SettingsStore::SettingsStore(std::string dir, Log& log, bool mayWrite)
    : dir_(std::move(dir)), log_(log), mayWrite_(mayWrite) {
    SettingsLoad load = loadSettings(dir_);
    foundAtStart_ = load.found;
    settings_ = load.settings;
    // Starting equal means a run that changes nothing writes nothing, even when some fields fell
    // back to defaults.
    written_ = settings_;
    if (!load.problem.empty())
        log_.write(std::string("settings: ") + Settings::kFileName + ": " + load.problem + "; defaults used for it");
}

void SettingsStore::set(const Settings& settings) {
    if (settings == settings_) return;
    // Listeners receive both values, and settings_ is replaced before they run, so get() already
    // gives the new one inside a listener.
    Settings before = settings_;
    settings_ = settings;
    for (const Listener& l : listeners_) l(settings_, before);
    flush();
}

void SettingsStore::flush() {
    if (!mayWrite_ || settings_ == written_) return;
    std::string error;
    if (saveSettings(dir_, settings_, &error)) {
        // Updated only after a successful write, so a failed save is tried again at the next
        // flush.
        written_ = settings_;
        Platform::persistDataFolder();
    } else
        log_.write("settings: not saved: " + error);
}

void SettingsStore::attach(World& world) {
    world.setService<SettingsStore>(this);
}

}  // namespace engine
