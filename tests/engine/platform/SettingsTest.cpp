// The player's settings file: defaults, a round trip, and every way a file can be unusable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

// Gives each test a folder of its own, empty at the start and deleted at the end, so no test sees
// settings saved by another.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("brasswick-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The path can repeat from run to run, so what an interrupted run left behind is cleared
        // first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Opening the stream truncates the file, so each call replaces the whole text; the temporary
    // stream closes it before the next load.
    void write(const std::string& text) { std::ofstream(dir_ / engine::Settings::kFileName) << text; }
    std::filesystem::path dir_;
};

TEST_F(SettingsFile, AFirstRunHasDefaultsAndNoFile) {
    engine::SettingsLoad load = engine::loadSettings(dir_.string());
    // A missing file is no problem to report: found is false and the reason stays empty.
    EXPECT_FALSE(load.found);
    EXPECT_TRUE(load.problem.empty());
    EXPECT_EQ(load.settings, engine::Settings{});
    EXPECT_EQ(load.settings.musicVolume, 100);
    EXPECT_FALSE(load.settings.refusalHints);
}

TEST_F(SettingsFile, WhatIsSavedIsLoaded) {
    engine::Settings s;
    s.musicVolume = 35;
    // Zero is a real volume and must come back as 0, not as the default of 100.
    s.effectsVolume = 0;
    s.fullscreen = true;
    s.windowWidth = 1600;
    s.windowHeight = 900;
    s.screenShake = 0;
    s.rumble = false;
    s.refusalHints = true;
    s.language = "en";
    ASSERT_TRUE(engine::saveSettings(dir_.string(), s));
    // A finished save leaves no ".tmp" file beside the settings.
    EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string(engine::Settings::kFileName) + ".tmp")));
    engine::SettingsLoad load = engine::loadSettings(dir_.string());
    EXPECT_TRUE(load.found);
    EXPECT_TRUE(load.problem.empty()) << load.problem;
    EXPECT_EQ(load.settings, s);
}

TEST_F(SettingsFile, ABrokenFileOrFieldGivesDefaultsAndSaysWhy) {
    struct Case {
        const char* text;
        const char* problem;  // part of the reason given
        int musicVolume;      // what is taken
        int effectsVolume;
    };
    // Text that is no JSON object gives defaults throughout, while a bad field loses only its own
    // value: 140 and 20 load as 100 and 20. Bad values are replaced, not clamped or converted: -1
    // gives 100 rather than 0, and neither "50" nor 12.5 is taken as a number.
    const Case cases[] = {
        {"", "not a JSON object", 100, 100},
        {"{\"musicVolume\": 40", "not a JSON object", 100, 100},
        {"[1, 2]", "not a JSON object", 100, 100},
        {"{\"musicVolume\": 140, \"effectsVolume\": 20}", "musicVolume", 100, 20},
        {"{\"musicVolume\": -1}", "musicVolume", 100, 100},
        {"{\"musicVolume\": \"50\"}", "musicVolume", 100, 100},
        {"{\"musicVolume\": 12.5}", "musicVolume", 100, 100},
        {"{\"musicVolume\": 9223372036854775807}", "musicVolume", 100, 100},
        {"{\"fullscreen\": 1, \"musicVolume\": 7}", "fullscreen", 7, 100},
        {"{\"windowWidth\": 10}", "windowWidth", 100, 100},
        {"{\"language\": \"../../etc\"}", "language", 100, 100},
    };
    for (const Case& c : cases) {
        write(c.text);
        engine::SettingsLoad load = engine::loadSettings(dir_.string());
        EXPECT_TRUE(load.found) << c.text;
        EXPECT_NE(load.problem.find(c.problem), std::string::npos) << c.text << " -> " << load.problem;
        EXPECT_EQ(load.settings.musicVolume, c.musicVolume) << c.text;
        EXPECT_EQ(load.settings.effectsVolume, c.effectsVolume) << c.text;
    }
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileIsRefused) {
    // Something with the right name exists, so found is true, unlike on a first run, yet there is
    // nothing to read.
    std::filesystem::create_directories(dir_ / engine::Settings::kFileName);
    engine::SettingsLoad load = engine::loadSettings(dir_.string());
    EXPECT_TRUE(load.found);
    EXPECT_EQ(load.problem, "not a regular file");
    EXPECT_EQ(load.settings, engine::Settings{});
    std::string error;
    // Saving must fail as well and give a reason through the optional last argument.
    EXPECT_FALSE(engine::saveSettings(dir_.string(), engine::Settings{}, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(SettingsFile, TheStoreLogsABrokenFileTellsListenersAndWritesOnlyChanges) {
    write("{\"musicVolume\": 500}");
    engine::Log log;
    // The store loads the file while being constructed, so the log already holds the complaint on
    // the next line. The last argument says whether it may write to the folder.
    engine::SettingsStore store(dir_.string(), log, true);
    EXPECT_TRUE(log.contains("settings: settings.json: musicVolume"));
    EXPECT_EQ(store.get().musicVolume, 100);

    int calls = 0;
    store.onChange([&](const engine::Settings& now, const engine::Settings& before) {
        ++calls;
        // Holds for the first change only: a call for the repeated set would see 30 as the earlier
        // value and fail here too.
        EXPECT_EQ(before.musicVolume, 100);
        EXPECT_EQ(now.musicVolume, 30);
    });
    engine::Settings s = store.get();
    s.musicVolume = 30;
    store.set(s);
    store.set(s);  // no change: no call
    EXPECT_EQ(calls, 1);
    // Loaded afresh from disk, which shows that set itself wrote the file, with no separate save.
    EXPECT_EQ(engine::loadSettings(dir_.string()).settings.musicVolume, 30);

    engine::SettingsStore readOnly(dir_.string(), log, false);  // another game holds the folder
    // Without write permission a change still takes effect in memory, so get gives 60 while the
    // file keeps 30.
    s.musicVolume = 60;
    readOnly.set(s);
    EXPECT_EQ(readOnly.get().musicVolume, 60);
    EXPECT_EQ(engine::loadSettings(dir_.string()).settings.musicVolume, 30);
}

}  // namespace
