/*
 * Plays the end of a round by script and checks the account, the panels and the scene reached.
 * Each test starts its scene, turns the tutorial off in the account and loads the scene again, so
 * the round begins with the tutorial already off. The waits let animations and fades finish, so
 * moving a check to before its wait changes what it sees.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/app/Application.h"
#include "engine/scenario/ScenarioDriver.h"
#include "engine/scenario/Script.h"
#include "game/BrasswickGame.h"
#include "game/scenario/ScenarioFields.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// The round end in the real battle and boss scenes: the panels the rounds place, their animations and
// buttons, and the exits through the fade.
class RoundEndScenario : public GameApp {};

// Scene 7 holds stage 0, so the next stage is scene 8 with SelectedStage 1.
TEST_F(RoundEndScenario, AWonBattleRoundPaysAndLeadsToTheNextStage) {
    run(R"(
start 7
set account.Tutorialing false
load 7
wait 0.5
expect round.RewardGold == 30
call GameManager Playersc.getReward
expect account.UnlockedStage == 2
expect-active RewardPanel true
wait 1.4
expect account.GameGold == 30
expect account.GameAttribute == 20
expect-alpha RewardPanel 1   # opaque: nothing of the round shows through
draw 80
wait 1.5
expect-text RandomLabel 꽝
expect round.RewardButtonEnable == true
press NextStageButton
expect round.Moving == true
waitfor-scene 8 3
expect account.LastPlayedStage == 1
expect game.SelectedStage == 1
)");
}

// The round leaves 37 gold and the video brings it to 55, so its prize is 18. The button is then
// inactive and cannot pay again.
TEST_F(RoundEndScenario, TheVideoButtonPaysAFinishedVideoOnce) {
    run(R"(
start 8
set account.Tutorialing false
load 8
wait 0.5
call GameManager Playersc.getReward
wait 1.4
draw 80
wait 1.5
expect account.GameGold == 37
expect-state VideoRoulette Waiting
expect-text VideoLabel "광고 보상"
clear-sound
wait 1
expect-effect sound/fx_08 0
press VideoButton
)");
    // The script is split here because the video is finished from C++, which needs one showing.
    ASSERT_TRUE(app_->rewardedVideo().showing());
    app_->rewardedVideo().finishVideo();
    run(R"(
draw 10
wait 0.3
expect-state VideoRoulette Spin
wait 1.7
expect-text VideoLabel Gold
expect account.GameGold == 55
expect round.RewardButtonEnable == true
expect-active VideoButton false
expect-state MainMenuButton Live
)");
}

// The second time, back takes the place of RoundMenuButton before the round is left.
TEST_F(RoundEndScenario, TheBattleMenuOpensFromItsButtonAndLeavesForTheHub) {
    run(R"(
start 7
set account.Tutorialing false
load 7
wait 0.5
press RoundMenuButton
wait 0.5
expect round.Menuing == true
press ResumeButton
wait 0.5
expect round.Menuing == false
expect-active RoundMenu false
back
wait 0.5
press MainMenuButton
waitfor-scene 1 3
)");
}

// Scene 56 is stage 49, the highest index. Pressing the dead button must not start a move, or the
// retry after it would prove nothing.
TEST_F(RoundEndScenario, TheLastBossRoundOffersNoNextStage) {
    run(R"(
start 56
set account.Tutorialing false
load 56
wait 0.5
call BossScript BossScript.getReward
expect account.UnlockedStage == 2
wait 3.5
expect-alpha RewardPanel 1
expect account.GameGold >= 373
expect round.RewardButtonEnable == true
expect-state NextStageButton Dead
expect-state RetryButton Live
press NextStageButton
wait 1
expect round.Moving == false
press RetryButton
waitfor-scene 56 3
)");
}

}  // namespace
}  // namespace game::testing
