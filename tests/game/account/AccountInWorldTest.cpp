// The account holder and the catalogue as scene components: loaded from the platform's data folder
// when the scene that holds them starts, and kept across every later scene load.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/FolderLock.h"
#include "engine/render/Renderer.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/account/NrbfWriter.h"
#include "game/account/PlayerAccount.h"
#include "game/account/SaveFolder.h"
#include "game/account/SystemSL.h"
#include "game/catalogue/GameInfo.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Build indices no game scene uses.
constexpr int kHolderScene = 900;
// Holds neither the account nor the catalogue, so either one found after loading it was carried
// over from the holder scene.
constexpr int kOtherScene = 901;

// Runs the whole game headless on the test's own data folder. A test first prepares the folder,
// then calls start(), then loads kHolderScene; the order matters because the account is read when
// that scene starts. Results are checked twice over: in memory through the components found in the
// world, and on disk through store().
class AccountInWorldTest : public testing::SaveFolder {
  protected:
    void start() {
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir_.string();
        // Emplacing destroys any application still held before the new one is built. The scenes
        // have to be added again each time, as they belong to the new application's world.
        app_.emplace(options, game_);
        // The title's order: the holder first, then the catalogue whose created hook loads it.
        addScene(kHolderScene, R"({"objects": [{"template": "longlived/PlayerAccount"},
                                               {"template": "longlived/GameInfo"},
                                               {"name": "Scenery"}]})");
        addScene(kOtherScene, R"({"objects": [{"name": "Scenery"}]})");
    }

    void addScene(int index, const char* text) {
        // Parsed now, so malformed text throws here and not during a later load. The builder keeps
        // the document alive through its shared pointer.
        auto json = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
        engine::Application& app = *app_;
        app.world().scenes().add(index, "test", [&app, json](engine::World& w) {
            return engine::ObjectBuilder::buildScene(w, app.registry(), app.templates(), *json, "test");
        });
    }

    engine::World& world() { return app_->world(); }
    // A new object for each call, so what a test reads comes from the file and not from anything
    // the running game holds.
    SystemSL store() const { return SystemSL(dir_); }

    // Declared before app_, so that it is destroyed after the application that was built with it.
    BrasswickGame game_;
    std::optional<engine::Application> app_;
};

TEST_F(AccountInWorldTest, SavedAccountIsLoadedAndBothSurviveSceneLoads) {
    PlayerData saved = PlayerData::Fresh();
    saved.GameGold = 1234;
    saved.UnlockedStage = 12;
    (*saved.ItemOwned)[7] = true;
    saved.sound = false;
    ASSERT_TRUE(store().SaveData(saved));

    start();
    world().scenes().loadNow(kHolderScene);
    PlayerAccount* account = world().findObjectOfType<PlayerAccount>();
    GameInfo* info = world().findObjectOfType<GameInfo>();
    ASSERT_NE(account, nullptr);
    ASSERT_NE(info, nullptr);
    // The account is created before the catalogue exists, so this checks that the two were joined
    // once both were there.
    EXPECT_EQ(account->catalogue(), info);
    EXPECT_EQ(account->SelectedUser.GameGold, 1234);
    EXPECT_EQ(account->SelectedUser.UnlockedStage, 12);
    EXPECT_TRUE(account->SelectedUser.ItemOwned[7]);
    EXPECT_FALSE(account->SelectedUser.sound);

    // Changed in memory only after the load, so finding 11 again at the end shows that the object
    // kept its state and was not built anew.
    info->setSelectedStage(11);
    // The second pass loads the scene that is already current. Equal pointers show the same
    // objects are still there, and the count of one rules out a duplicate beside them.
    for (int scene : {kOtherScene, kOtherScene}) {
        world().scenes().loadNow(scene);
        EXPECT_EQ(world().findObjectOfType<PlayerAccount>(), account);
        EXPECT_EQ(world().findObjectOfType<GameInfo>(), info);
        EXPECT_EQ(world().findObjectsOfType<PlayerAccount>().size(), 1u);
    }
    EXPECT_EQ(info->getSelectedStage(), 11);

    // The holder writes to the data folder it found through the platform.
    account->AddGameGold(-234);
    // 1234 - 234 = 1000, read back from disk: AddGameGold saves by itself, with no separate call.
    EXPECT_EQ(store().LoadData().GameGold, 1000);
    // LoadStat reads the catalogue the holder was bound to: unit 0 and owned item 7's stamina.
    account->LoadStat();
    EXPECT_EQ(account->SelectedUser.Health, 150);
    EXPECT_EQ(account->SelectedUser.Stemina, 118);
}

TEST_F(AccountInWorldTest, StartWithoutAFileOrWithAnUnusableOne) {
    PlayerData outOfRange = PlayerData::Fresh();
    outOfRange.GameGold = 50;
    // This record encodes into a well-formed stream, so it is the value that makes it unusable and
    // not the format. Its 50 gold would show up below if any of the file were taken over.
    outOfRange.Equipped = 9;
    struct Case {
        const char* name;
        std::optional<Bytes> file;
    };
    const Case cases[] = {
        {"no file", std::nullopt},
        {"random bytes", Bytes{0x13, 0x37, 0x00, 0xFF, 0x42}},
        {"unit 9 equipped", NrbfWriter::encode(outOfRange)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's game must be gone before its folder is deleted, so that each case
        // starts with a new application on an empty folder.
        app_.reset();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (c.file) writeFile(store().filePath(), *c.file);

        start();
        world().scenes().loadNow(kHolderScene);
        PlayerAccount* account = world().findObjectOfType<PlayerAccount>();
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->SelectedUser.GameGold, 0);
        EXPECT_EQ(account->SelectedUser.Equipped, 0);
        // The fresh account is written at once; an unusable file is kept beside it, unchanged.
        EXPECT_EQ(readFile(store().filePath()), NrbfWriter::encode(PlayerData::Fresh()));
        if (c.file) {
            EXPECT_EQ(readFile(newestKept(store())), *c.file);
            // The player is told the old file was kept, and where.
            EXPECT_EQ(account->saveNotice().showing(), PlayerAccount::kMovedAsideNotice);
            EXPECT_EQ(account->saveNotice().detail(), newestKept(store()).string());
        } else {
            // With no old file there is nothing to keep, so no copy and no notice may appear.
            EXPECT_TRUE(store().keptFiles().empty());
            EXPECT_EQ(account->saveNotice().showing(), "");
        }
    }
}

TEST_F(AccountInWorldTest, ScenarioFieldsChangeTheAccountAndSaveIt) {
    start();
    world().scenes().loadNow(kHolderScene);
    engine::ScenarioDriver driver(*app_);
    // The script below names its fields as account.* and game.*; they have to be registered before
    // the driver runs it.
    game_.registerScenarioFields(driver);
    const engine::ScenarioResult r = driver.run(engine::parseScript(R"(
set account.GameGold 500
set account.ItemOwned[3] true
set account.AttributeLevel[11] 4
set account.vibe false
set game.SelectedStage 23
expect account.GameGold == 500
expect account.ItemOwned[3] == true
expect game.SelectedStage == 23
)",
                                                                    "fields"));
    for (const std::string& f : r.failures) ADD_FAILURE() << f;
    // The script has no save command, so finding the values on disk shows that setting a field
    // saves the account. AttributeLevel and vibe are checked only here, and the selected stage
    // only by the script itself.
    const PlayerData saved = store().LoadData();
    EXPECT_EQ(saved.GameGold, 500);
    EXPECT_TRUE((*saved.ItemOwned)[3]);
    EXPECT_EQ((*saved.AttributeLevel)[11], 4);
    EXPECT_FALSE(saved.vibe);
}

// Counts lines and not occurrences, over the whole log so far. The expected numbers in the tests
// are therefore running totals: a second failure makes 2, and a good save leaves it at 2.
size_t linesWith(const engine::Log& log, const std::string& text) {
    return static_cast<size_t>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The strip's accent line across the top of the screen, in the last frame drawn.
bool noticeDrawn(engine::Application& app) {
    // Draws the current state without advancing the game by a frame, so asking does not use up any
    // of the notice's time.
    app.renderer().render();
    const engine::Pixel p = app.renderer().pixel(640, 720 - 64 + 1);
    // The bounds take a strong red with about 90 green and 50 blue, with some room either side.
    // Black fails on red, and white on green and blue.
    return p.r > 200 && p.g > 70 && p.g < 110 && p.b > 30 && p.b < 70;
}

TEST_F(AccountInWorldTest, AFailedSaveIsLoggedEveryTimeAndShownOnceUntilASaveSucceeds) {
    start();
    world().scenes().loadNow(kHolderScene);
    PlayerAccount* account = world().findObjectOfType<PlayerAccount>();
    ASSERT_NE(account, nullptr);
    const std::string failed = "save: cannot write " + store().filePath().string() + ": Is a directory";
    const std::string notice = PlayerAccount::noticeText(SystemSL::Problem::WriteFailed);
    EXPECT_EQ(account->saveNotice().showing(), "");
    EXPECT_FALSE(noticeDrawn(*app_));

    // A folder in the save file's place: every save fails until it goes.
    fs::remove(store().filePath());
    // The fresh account's file has to be removed first, because no folder can be made beneath a
    // regular file. The inner folder keeps the outer one from being empty, so a plain remove
    // cannot clear the way for a save.
    fs::create_directories(store().filePath() / "blocker");
    account->AddGameGold(5);
    EXPECT_EQ(linesWith(world().log(), failed), 1u);
    EXPECT_EQ(account->saveNotice().showing(), notice);
    EXPECT_TRUE(noticeDrawn(*app_));
    // 420 frames, enough for the notice to run out by itself, so the next check can tell a notice
    // shown again from one still on screen.
    for (int i = 0; i < 7 * 60; ++i) app_->frame();
    EXPECT_EQ(account->saveNotice().showing(), "");
    account->AddGameGold(5);
    EXPECT_EQ(linesWith(world().log(), failed), 2u);
    EXPECT_EQ(account->saveNotice().showing(), "") << "shown once, not at every failed save";

    fs::remove_all(store().filePath());
    account->AddGameGold(1);
    // 5 + 5 + 1 = 11: the gold from the two failed saves stayed in memory, and the first save that
    // works writes all of it.
    EXPECT_EQ(store().LoadData().GameGold, 11);
    EXPECT_EQ(linesWith(world().log(), failed), 2u);
    fs::remove(store().filePath());
    fs::create_directories(store().filePath() / "blocker");
    account->AddGameGold(1);
    EXPECT_EQ(account->saveNotice().showing(), notice) << "a new failure after a good save is shown again";
}

TEST_F(AccountInWorldTest, ASecondGameOnTheFolderPlaysTheAccountButNeverSavesIt) {
    PlayerData saved = PlayerData::Fresh();
    saved.GameGold = 77;
    ASSERT_TRUE(store().SaveData(saved));
    const Bytes before = readFile(store().filePath());
    // Plays the part of the other running game. It is taken before start() and held to the end of
    // the test, so the application never gets the lock.
    engine::FolderLock first(dir_.string());
    ASSERT_TRUE(first.held());

    start();
    world().scenes().loadNow(kHolderScene);
    PlayerAccount* account = world().findObjectOfType<PlayerAccount>();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->SelectedUser.GameGold, 77);
    EXPECT_TRUE(world().log().contains("is in use by another instance of the game; nothing will be saved"));
    EXPECT_EQ(account->saveNotice().showing(), PlayerAccount::noticeText(SystemSL::Problem::FolderInUse));
    // Adding gold and resetting the user would both write the file in a normal game; here the
    // bytes must stay as they were.
    account->AddGameGold(5);
    account->InitUser();
    EXPECT_EQ(readFile(store().filePath()), before);
    // The exact list also rules out temporary files and copies set aside, which a refused save
    // must not leave behind.
    EXPECT_EQ(entries(), (std::vector<std::string>{"UD.dxt", engine::FolderLock::kFileName}));
    EXPECT_GE(linesWith(world().log(), "save: not saving " + store().filePath().string()), 3u);
}

TEST_F(AccountInWorldTest, AStrayThingInTheLockFilesPlaceNeverLetsTwoGamesSave) {
    const fs::path lock = dir_ / engine::FolderLock::kFileName;
    struct Case {
        const char* name;
        std::function<void()> make;
        bool saves;  // a folder is moved aside and the lock taken; anything else: no lock, no saves
    };
    // The stray things are made by callbacks because the folder is emptied for each case. The link
    // points to a name that does not exist, so following it would create a file elsewhere.
    const Case cases[] = {
        {"a folder", [&] { fs::create_directories(lock / "inside"); }, true},
        {"a link", [&] { fs::create_symlink(dir_ / "elsewhere", lock); }, false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_.reset();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        PlayerData saved = PlayerData::Fresh();
        saved.GameGold = 77;
        // Saved before the stray thing is put in place, so each case has an account to load
        // whether or not the lock can be had.
        ASSERT_TRUE(store().SaveData(saved));
        const Bytes before = readFile(store().filePath());
        c.make();

        start();
        world().scenes().loadNow(kHolderScene);
        PlayerAccount* account = world().findObjectOfType<PlayerAccount>();
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->SelectedUser.GameGold, 77);
        account->AddGameGold(5);
        // Tried while the application is still alive. In the folder case it fails because the game
        // holds the lock; in the others the stray thing is still in the way.
        engine::FolderLock second(dir_.string());
        EXPECT_FALSE(second.held()) << "a second game never holds the folder at the same time";
        if (c.saves) {
            EXPECT_TRUE(world().log().contains("a folder stood in the place of the lock file; moved aside to"));
            EXPECT_TRUE(second.takenByAnother());
            // 77 + 5 = 82: once the folder is moved aside, the game saves as usual.
            EXPECT_EQ(store().LoadData().GameGold, 82);
            // Counts an entry only if it has the moved-aside name and still holds "inside". One
            // such entry means the folder was renamed with its content and not deleted or emptied.
            size_t asideWithItsContent = 0;
            for (const auto& e : fs::directory_iterator(dir_))
                asideWithItsContent += e.path().filename().string().rfind("brasswick.lock.bad-", 0) == 0 &&
                                       fs::is_directory(e.path() / "inside");
            EXPECT_EQ(asideWithItsContent, 1u);
        } else {
            EXPECT_TRUE(world().log().contains("; nothing will be saved"));
            EXPECT_EQ(account->saveNotice().showing(), PlayerAccount::noticeText(SystemSL::Problem::NoLock));
            EXPECT_EQ(readFile(store().filePath()), before);
        }
    }
}

}  // namespace
}  // namespace game
