// The stage selection panel in the hub scene: pages, arrows and backgrounds, locked rounds, the
// selected round's title, rewards and item, the play button and the fade into the stage, and the
// tutorial panel's gates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/catalogue/GameInfo.h"
#include "game/screens/MainScript.h"
#include "game/screens/StageSelectScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// Drives the stage selection panel and its tutorial counterpart inside the hub, scene 1. Each test
// calls enter() to prepare the account and load the scene, presses buttons or calls panel methods
// through scripts, then compares the texts, sprites and states under this path with the catalogue
// in GameInfo. The panel keeps the page on show apart from the round picked, and many checks turn
// on that difference. Tests that press play end in loadedWithin(), which tells whether the fade
// led to a scene.
constexpr const char* kBody = "Canvas/StageSelectScript/Body/";

class StageSelectScriptTest : public GameApp {
  protected:
    // The setup lines run before the second load of scene 1, so the panel opens on the edited
    // account instead of being changed after it has opened. The wait lets the scene settle before
    // a test presses anything.
    void enter(const std::string& setup, bool tutorial = false) {
        run(std::string("start 1\nset account.Tutorialing ") + (tutorial ? "true" : "false") + "\n" + setup +
            "\nload 1\nwait 0.7");
    }
    StageSelectScript& panel() { return *world().findObjectOfType<StageSelectScript>(); }
    const GameInfo& info() { return *world().findObjectOfType<GameInfo>(); }
    std::string shown(const std::string& part) { return object(kBody + part).get<engine::UIText>()->text; }
    std::string sprite(const std::string& part) {
        return object(kBody + part).get<engine::UIImage>()->sprite;
    }
    // Element j stands for the button Round j+1 of the page on show, so {false, true} expects
    // Round1 open and Round2 locked.
    void expectLocks(const std::vector<bool>& locked) {
        for (size_t j = 0; j < locked.size(); ++j)
            run(std::string("expect-state ") + kBody + "Map/Round" + std::to_string(j + 1) + "/Lock " +
                (locked[j] ? "Locked" : "Unlocked"));
    }
    // Runs until a scene loads; its index, or -1.
    int loadedWithin(double seconds) {
        int loaded = -1;
        world().scenes().onLoaded([&loaded](int index) { loaded = index; });
        // Counts 60 frames to a second, so 1.5 allows 90 frames, and stops early once the callback
        // has stored an index.
        for (int i = 0; i < int(seconds * 60) && loaded < 0; ++i) frames(1);
        return loaded;
    }
};

TEST_F(StageSelectScriptTest, ANewAccountOpensOnItsFirstRound) {
    enter("");
    run("press Canvas/BattleButton\nwait 0.5\nexpect-state StageSelectScript StageSelect\nexpect "
        "hub.SelectedI == 1");
    // SelectedStage is the page, counted from 1, while SelectedStageNumber is the round counted
    // from 0 across all pages. Round 1-1 is therefore page 1 and number 0, and the number also
    // indexes info().stages.
    run("expect stages.SelectedStage == 1\nexpect stages.SelectedStageNumber == 0\nexpect stages.Playable == "
        "true");
    EXPECT_EQ(shown("Header/Title"), "S T A G E  1");
    EXPECT_EQ(shown("Info/StageTitle"), "Stage 1-1");
    EXPECT_EQ(shown("Map/Round3/Label"), "1-3");
    EXPECT_EQ(shown("Info/Gold/Value"), std::to_string(info().stages[0].RewardGold));
    EXPECT_EQ(shown("Info/Attribute/Value"), std::to_string(info().stages[0].RewardAttribute));
    EXPECT_EQ(sprite("Info/ItemSlot/Item"), info().items[0].spritePath);
    expectLocks({false, true, true, true, true});
    run(std::string("expect-state ") + kBody + "Info/PlayButton Live");
    run("expect stages.StageDownActive == false\nexpect stages.StageUpActive == true");
    run(std::string("expect-state ") + kBody + "PageDown Dead\nexpect-state " + kBody + "PageUp Live");
    // The scene's background stays until an arrow is pressed.
    EXPECT_EQ(sprite("Map"), "hub/stage_bg_0");
}

TEST_F(StageSelectScriptTest, ThePanelOpensOnTheLastStagePlayedWithoutChangingTheBackground) {
    enter("set account.UnlockedStage 30\nset account.LastPlayedStage 23");
    // With five rounds to a page, 23 = 4 * 5 + 3, which is the fourth round of page 5.
    run("expect stages.SelectedStage == 5\nexpect stages.SelectedStageNumber == 23");
    EXPECT_EQ(shown("Info/StageTitle"), "Stage 5-4");
    EXPECT_EQ(sprite("Map"), "hub/stage_bg_0");
    // The panel picks page and round by itself while loading, and that must not play the sound of
    // a press.
    EXPECT_EQ(audio().count(engine::RecordingAudio::Kind::Effect), 0u) << "opened silently";
}

TEST_F(StageSelectScriptTest, PagingStopsAtBothEndsAndChangesTheBackground) {
    enter("set account.UnlockedStage 51");
    run("press Canvas/BattleButton\nwait 0.5");
    const std::string down = std::string(kBody) + "PageDown", up = std::string(kBody) + "PageUp";
    run("press " + down + "\nexpect stages.SelectedStage == 1");
    // Indexed by page - 1. The first entry is never compared, because the loop starts at page 2.
    // The number in the name is (page - 1) / 2 rounded down, so pages 3 and 4 share 1.
    const char* backgrounds[] = {"",
                                 "hub/stage_bg_0",
                                 "hub/stage_bg_1",
                                 "hub/stage_bg_1",
                                 "hub/stage_bg_2",
                                 "hub/stage_bg_2",
                                 "hub/stage_bg_3",
                                 "hub/stage_bg_3",
                                 "hub/stage_bg_4",
                                 "hub/stage_bg_4"};
    for (int page = 2; page <= 10; ++page) {
        run("press " + up);
        EXPECT_EQ(panel().SelectedStage, page);
        EXPECT_EQ(sprite("Map"), backgrounds[page - 1]) << page;
        EXPECT_EQ(shown("Header/Title"), "S T A G E  " + std::to_string(page));
        EXPECT_EQ(shown("Map/Round1/Label"), std::to_string(page) + "-1");
    }
    // One press beyond page 10 must leave the page as it is.
    run("press " + up + "\nexpect stages.SelectedStage == 10\nexpect stages.StageUpActive == false");
    run("expect stages.StageDownActive == true\nwait 0.3\nexpect-state " + up + " Dead");
    // Paging keeps the selection: the title and the play button are those of the last round picked.
    EXPECT_EQ(shown("Info/StageTitle"), "Stage 1-1");
    run("expect stages.SelectedStageNumber == 0");
}

TEST_F(StageSelectScriptTest, TheBossRoundOfPageFourStartsSceneTwentySix) {
    enter("set account.UnlockedStage 20");
    run("press Canvas/BattleButton\nwait 0.5\ncall StageSelectScript StageSelectScript.SetStage 4");
    // Round 5 of page 4 has the number 3 * 5 + 4 = 19. UnlockedStage 20 is just enough for it, as
    // the rounds with numbers below that value are open.
    run(std::string("press ") + kBody + "Map/Round5\nwait 0.3");
    EXPECT_EQ(shown("Info/StageTitle"), "Stage 4-BOSS");
    EXPECT_EQ(shown("Info/Gold/Value"), std::to_string(info().stages[19].RewardGold));
    run("expect stages.SelectedStageNumber == 19\nexpect stages.Playable == true");
    run(std::string("press ") + kBody + "Info/PlayButton");
    run("expect game.SelectedStage == 19\nexpect account.LastPlayedStage == 19\nexpect hub.Fadef == true");
    EXPECT_EQ(loadedWithin(1.5), SceneCode::ofStage(19));
    // The line above only compares the load with ofStage, so the literal catches a change in the
    // mapping itself.
    EXPECT_EQ(SceneCode::ofStage(19), 26);
}

TEST_F(StageSelectScriptTest, ALockedRoundShowsItsRewardsButCannotBePlayed) {
    enter("set account.UnlockedStage 3");
    run("press Canvas/BattleButton\nwait 0.5");
    expectLocks({false, false, false, true, true});
    // An open round is picked first so that there is a selection to keep: pressing the locked
    // Round4 changes the title, rewards and ring, but the number stays 1 and Playable turns false.
    run(std::string("press ") + kBody + "Map/Round2\nexpect stages.SelectedStageNumber == 1");
    run(std::string("press ") + kBody + "Map/Round4\nwait 0.3");
    EXPECT_EQ(shown("Info/StageTitle"), "Stage 1-4");
    EXPECT_EQ(shown("Info/Gold/Value"), std::to_string(info().stages[3].RewardGold));
    EXPECT_EQ(sprite("Info/ItemSlot/Item"), info().items[3].spritePath);
    run("expect stages.SelectedStageNumber == 1\nexpect stages.Playable == false");
    // The ring marks the round picked, locked or not, and only on its own page.
    run(std::string("expect-active ") + kBody + "Map/Round4/Picked true\nexpect-active " + kBody +
        "Map/Round2/Picked false");
    run("call StageSelectScript StageSelectScript.StageUp\nexpect-active " + std::string(kBody) +
        "Map/Round4/Picked false\ncall StageSelectScript StageSelectScript.StageDown");
    run(std::string("expect-state ") + kBody + "Info/PlayButton Dead");
    run(std::string("press ") + kBody +
        "Info/PlayButton\nexpect hub.Fadef == false\nexpect account.LastPlayedStage == 0");
    // Running a full second without a load shows that the dead button did not start a delayed
    // change of scene either.
    EXPECT_EQ(loadedWithin(1), -1);
}

TEST_F(StageSelectScriptTest, TheRewardsCountUpInFiveStepsFromWhatIsShown) {
    enter("set account.UnlockedStage 40");
    run("press Canvas/BattleButton\nwait 0.5\ncall StageSelectScript StageSelectScript.getStage 38\nwait "
        "0.3");
    const int target = info().stages[38].RewardGold;
    ASSERT_EQ(shown("Info/Gold/Value"), std::to_string(target));
    // The count starts from the text on show, so writing 0 here gives it a known start.
    // SelectStage 4 picks number 38 again, the fourth round of page 8, and the target stays the
    // same.
    object(std::string(kBody) + "Info/Gold/Value").get<engine::UIText>()->setText("0");
    run("call StageSelectScript StageSelectScript.SelectStage 4");
    // The first step is taken at once by the call, so it is read before any waiting; the other
    // four follow 0.05 s apart.
    std::vector<std::string> steps{shown("Info/Gold/Value")};
    for (int i = 0; i < 4; ++i) {
        run("wait 0.05");
        steps.push_back(shown("Info/Gold/Value"));
    }
    int v = 0;
    for (int i = 0; i < 4; ++i) {
        // Integer halving, as the panel does it: a target of 100 from 0 would show 50, 75, 87 and
        // 93. The fifth step is checked separately because it jumps to the target, where halving
        // would give 96.
        v = (v + target) / 2;
        EXPECT_EQ(steps[i], std::to_string(v)) << i;
    }
    EXPECT_EQ(steps[4], std::to_string(target));
    run("expect stages.UpdateRewardCount == 5");
}

TEST_F(StageSelectScriptTest, ClosingHandsTheHubBackAndIsRefusedInTheTutorial) {
    enter("");
    // The hub's other buttons must not answer while the panel is open, so the diamond screen stays
    // closed.
    run("press Canvas/BattleButton\nwait 0.5\npress Canvas/Currencies/Diamond/PlusButton\nframes 2");
    run("expect-state DiaScreen Closed");
    run(std::string("press ") + kBody + "CloseButton\nwait 0.4\nexpect-state StageSelectScript Closed");
    run("expect hub.SelectedI == -1");
    run("set account.Tutorialing true\npress Canvas/BattleButton\nwait 0.5");
    run("expect-state StageSelectScript Closed\nexpect-state tutorialStageScript Closed\nexpect "
        "hub.SelectedI == -1");
    // Closing a panel that is already closed must leave its state alone.
    run("call StageSelectScript StageSelectScript.CloseStageSelect\nexpect-state StageSelectScript Closed");
}

TEST_F(StageSelectScriptTest, TheTutorialPanelWaitsForItsLines) {
    enter("", true);
    // A reference into the live account: writes to it take effect without a script, and the
    // panel's own change to the line index can be read back through it.
    PlayerAccount::User& u = account().SelectedUser;
    u.TutorialTextIndex = 2;
    // While TutoD is true the battle button opens nothing; the same press works once it is false.
    run("set hub.TutoD true\npress Canvas/BattleButton\nwait 0.5\nexpect-state tutorialStageScript Closed");
    run("set hub.TutoD false\npress Canvas/BattleButton\nwait 0.5\nexpect-state tutorialStageScript "
        "StageSelect");
    run("expect hub.SelectedI == 1\nexpect-state StageSelectScript Closed");
    const std::string tut = "Canvas/tutorialStageScript/Body/";
    // The round answers only at line 13, the play button only at line 16 once the line's delay is over.
    run("press " + tut + "TutorialRound\nwait 0.3");
    EXPECT_EQ(object(tut + "Gold/Value").get<engine::UIText>()->text, "0");
    // Unlocking only opens the lock and brings the particle. The rewards appear after the line
    // index is 13 and the round is pressed again.
    run("call tutorialStageScript tutorialStageScript.UnlockTutoStage\nwait 0.4");
    run("expect-state " + tut + "TutorialRound/Lock Unlocked\nexpect-exists StarParticle true");
    u.TutorialTextIndex = 13;
    run("press " + tut + "TutorialRound\nwait 0.3\nexpect-state " + tut + "PlayButton Live");
    EXPECT_EQ(object(tut + "Gold/Value").get<engine::UIText>()->text, "10");
    EXPECT_EQ(object(tut + "Attribute/Value").get<engine::UIText>()->text, "5");
    EXPECT_EQ(u.TutorialTextIndex, 16) << "the round button moves the tutorial on to the play button's line";
    run("set hub.TutoD true\npress " + tut + "PlayButton\nexpect hub.Fadef == false");
    run("set hub.TutoD false\npress " + tut + "PlayButton\nexpect hub.Fadef == true");
    EXPECT_EQ(loadedWithin(1.5), SceneCode::TutorialBattle);
}

}  // namespace
}  // namespace game::testing
