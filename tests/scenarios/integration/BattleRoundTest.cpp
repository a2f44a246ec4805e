// Battle rounds played through as a player plays them: charge and dash along the road, the attack
// button against each enemy in front, the chest, the reward panel and its exits; and a fallen knight
// retrying from the round menu.
#include <gtest/gtest.h>

#include <string>

#include "WholeGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "game/SceneMap.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"

namespace game::testing {
namespace {

class BattleRound : public WholeGame {
  protected:
    size_t enemiesLeft() { return world().findObjectsOfType<EnemyScript>().size(); }
};

TEST_F(BattleRound, AStageFromTheTitleIsFoughtToTheChestPaidUnlockedAndLeadsToTheNext) {
    run(R"(
boot
wait 1
press Canvas/StartButton
waitfor-scene 1 10
set account.Tutorialing false
set game.SelectedStage 0
load 7
wait 0.6
expect-scene 7
expect account.GameGold == 0
expect account.UnlockedStage == 1
)");
    const size_t enemies = enemiesLeft();
    ASSERT_GE(enemies, 1u);
    ASSERT_TRUE(playToTheChest());
    EXPECT_EQ(enemiesLeft(), 0u) << "the chest lies beyond every enemy of the road";
    EXPECT_GT(probe().Health, 0);

    // The count-up pays the stage's gold and attribute points; the roulette draws an "X".
    ASSERT_TRUE(until([&] { return user().GameGold > 0; }, 300));
    run(R"(
draw 80
wait 2
expect-text RandomLabel 꽝
expect round.RewardButtonEnable == true
expect account.UnlockedStage == 2
)");
    const int gold = user().GameGold, attributes = user().GameAttribute;
    run("expect round.RewardGold == " + std::to_string(gold) +
        "\nexpect round.RewardAttribute == " + std::to_string(attributes));
    EXPECT_GT(attributes, 0);

    run(R"(
press NextStageButton
expect round.Moving == true
waitfor-scene 8 3
wait 0.6
expect game.SelectedStage == 1
expect account.LastPlayedStage == 1
expect account.GameGold == )" +
        std::to_string(gold));
    EXPECT_EQ(probe().Health, probe().MaxHealth) << "the next round starts afresh";
    EXPECT_GE(enemiesLeft(), 1u);

    // Everything paid was saved: a new run of the program has it.
    restart();
    run("boot\nexpect account.GameGold == " + std::to_string(gold) +
        "\nexpect account.GameAttribute == " + std::to_string(attributes) +
        "\nexpect account.UnlockedStage == 2\nexpect account.Tutorialing == false");
}

TEST_F(BattleRound, AFallenKnightRetriesTheStageFromTheRoundMenu) {
    // The last battle stage is far beyond a new knight: its first blow is lethal.
    run(R"(
start 55
set account.Tutorialing false
load 55
wait 0.6
expect game.SelectedStage == 48
)");
    ASSERT_FALSE(playToTheChest());
    ASSERT_EQ(probe().Health, 0);
    run(R"(
wait 3
expect-active Tombstone true
expect-active BattleRound/Canvas/YouDied true
expect-active RewardPanel false
expect-active BattleRound/Canvas/Combat false
expect-active BattleRound/Canvas/MoveButton false
expect-active BattleRound/Character/DashMarker false
back
wait 1
expect round.Menuing == true
expect-active BattleRound/Canvas/RoundMenu true
)");
    const engine::ObjectRef fallen = knight().gameObject().ref();
    run("press BattleRound/Canvas/RoundMenu/MenuTab/RetryButton\nexpect round.Moving == true");
    ASSERT_TRUE(until([&] { return !fallen.get() && world().findObjectOfType<Playersc>(); }, 300));
    run(R"(
wait 0.6
expect-scene 55
expect game.SelectedStage == 48
expect round.Menuing == false
expect-active Tombstone false
expect-active BattleRound/Canvas/YouDied false
expect account.Tutorialing == false
)");
    EXPECT_EQ(probe().Health, probe().MaxHealth);
    EXPECT_GE(enemiesLeft(), 1u);
}

TEST_F(BattleRound, AnEnemyWhoseSwingEndedDuringThePauseFightsOnAfterIt) {
    run("start 55\nset account.Tutorialing false\nload 55\nwait 0.6");
    ASSERT_TRUE(until([&] {
        if (probe().road.Status == 0 && active(kMove))
            run(std::string("hold ") + kMove + "\nframes 24\nrelease");
        return probe().road.Status == 2 && knight().frontEnemy();
    }));
    EnemyScript& enemy = *knight().frontEnemy();
    engine::Animator& swing = *enemy.gameObject().get<engine::Animator>();
    // The menu is asked for as a lethal swing begins; the swing ends while the round stands still.
    ASSERT_TRUE(until([&] { return swing.currentStateName() == "attack"; }));
    run("back");
    ASSERT_TRUE(until([&] { return probe().Menuing; }, 120));
    run("wait 3");
    ASSERT_GT(probe().Health, 0) << "the pause shields the knight";
    run("back");
    ASSERT_TRUE(until([&] { return !probe().Menuing; }, 120));
    // Back in the round the enemy's next blow is as lethal as ever.
    EXPECT_TRUE(until([&] { return probe().Health <= 0; }, 60 * 6))
        << "the enemy stands idle for good (PosAttack " << enemy.PosAttack << ")";
}

TEST_F(BattleRound, EveryRoadLeadsPastAllItsEnemiesToTheChest) {
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (isBossStage(stage)) continue;
        SCOPED_TRACE("stage " + std::to_string(stage));
        TearDown();
        SetUp();
        const std::string scene = std::to_string(SceneCode::ofStage(stage));
        run("start " + scene + "\nset account.Tutorialing false\nload " + scene + "\nframes 1");
        // A knight far beyond the stage, so that only the road itself can stop him.
        probe().ATK = 100000;
        probe().Health = probe().MaxHealth = 1e6f;
        ASSERT_GE(enemiesLeft(), 1u);
        EXPECT_TRUE(playToTheChest(300));
        EXPECT_EQ(enemiesLeft(), 0u);
        for (const std::string& line : world().log().lines())
            EXPECT_EQ(line.rfind("TutorialTextIndex ", 0), 0u) << line;
    }
}

TEST_F(BattleRound, TheRoundMenuOpensOverTheStageBannerOfTheRoundsFirstSecond) {
    run("start 8\nset account.Tutorialing false\nload 8\nwait 0.7\nback\nframes 2\n"
        "expect-active BattleRound/Canvas/RoundMenu true");
    engine::GameObject* canvas = find("BattleRound/Canvas");
    ASSERT_NE(canvas, nullptr);
    int banner = -1, menu = -1, i = 0;
    for (const engine::Transform* t : canvas->transform().children()) {
        if (t->gameObject().name() == "StageText") banner = i;
        if (t->gameObject().name() == "RoundMenu") menu = i;
        ++i;
    }
    ASSERT_GE(banner, 0) << "the banner of the round's start is gone already";
    EXPECT_LT(banner, menu) << "the banner is drawn over the open menu";
}

}  // namespace
}  // namespace game::testing
