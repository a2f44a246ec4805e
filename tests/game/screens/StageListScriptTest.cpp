/*
 * Drives the hub's stage list through its buttons and through direct calls. The number of unlocked
 * stages decides which buttons are built, and picking a stage stores it in both the catalogue
 * object and the account before a fade leads to its scene. Picking is refused while the tutorial
 * runs, so a case that wants to play has to end the tutorial first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/catalogue/GameInfo.h"
#include "game/screens/StageListScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

class StageListScriptTest : public GameApp {
  protected:
    GameInfo& info() { return *world().findObjectOfType<GameInfo>(); }
    StageListScript& list() { return *world().findObjectOfType<StageListScript>(); }
    // The first boot creates the account; the hub is then loaded again so that the list is built
    // from the new count. The 40 frames let the arrival settle.
    void bootWithUnlocked(int unlocked) {
        app_->boot(kHubScene);
        account().SelectedUser.UnlockedStage = unlocked;
        world().scenes().load(kHubScene);
        frames(40);
    }
};

TEST_F(StageListScriptTest, OneButtonPerPlayableStageAndTheTutorialControls) {
    bootWithUnlocked(3);
    for (int n = 0; n < 3; ++n)
        EXPECT_NE(driver_->resolve("Canvas/List/Stage" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(driver_->resolve("Canvas/List/Stage3", true), nullptr);
    for (const char* name : {"TutorialBattle", "TutorialBoss", "EndTutorial"})
        EXPECT_NE(driver_->resolve(std::string("Canvas/List/") + name), nullptr) << name;
}

TEST_F(StageListScriptTest, PickingAStageStoresItAndFadesToItsScene) {
    bootWithUnlocked(3);
    run("press Canvas/List/Stage2\nframes 1");
    EXPECT_FALSE(list().fadef()) << "refused while the account is in the tutorial";
    run("press Canvas/List/EndTutorial\nframes 1");
    const int target = sceneOfStage(2);
    // An empty scene is registered if the target has none, so that the fade has something to load.
    if (!world().scenes().has(target))
        world().scenes().add(target, "stand-in",
                             [](engine::World&) { return std::vector<engine::GameObject*>{}; });
    int loaded = -1;
    world().scenes().onLoaded([&loaded](int index) { loaded = index; });
    run("press Canvas/List/Stage2\nframes 1");
    EXPECT_EQ(info().SelectedStage, 2);
    EXPECT_EQ(account().SelectedUser.LastPlayedStage, 2);
    EXPECT_TRUE(list().fadef());
    frames(40);
    EXPECT_EQ(loaded, target);
}

TEST_F(StageListScriptTest, ALockedStageIsRefused) {
    bootWithUnlocked(2);
    // With two stages unlocked the valid indexes are 0 and 1, so 2 is the first one past the end.
    list().PlayStage(2);
    list().PlayStage(-1);
    EXPECT_EQ(info().SelectedStage, 0);
    EXPECT_FALSE(list().fadef());
}

TEST_F(StageListScriptTest, EndingTheTutorialIsSaved) {
    bootWithUnlocked(1);
    ASSERT_TRUE(account().SelectedUser.Tutorialing);
    run("press Canvas/List/EndTutorial\nframes 1");
    EXPECT_FALSE(account().SelectedUser.Tutorialing);
    restart();
    app_->boot(kHubScene);
    EXPECT_FALSE(account().SelectedUser.Tutorialing);
}

TEST_F(StageListScriptTest, BackKeyQuits) {
    bootWithUnlocked(1);
    run("back");
    EXPECT_TRUE(world().quitRequested());
}

}  // namespace
}  // namespace game::testing
