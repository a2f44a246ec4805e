// What a won round pays, spent between rounds: the shop, the inventory and attribute training, each
// left through its fade back to the hub, and the next round's knight carrying all of it.
#include <gtest/gtest.h>

#include <string>

#include "WholeGame.h"
#include "game/catalogue/GameInfo.h"

namespace game::testing {
namespace {

class Progression : public WholeGame {};

TEST_F(Progression, AWonStageBuysAUnitEquipsItsItemTrainsAnAttributeAndTheNextRoundHasItAll) {
    ASSERT_TRUE(run(R"(
boot
set account.Tutorialing false
wait 1
press Canvas/StartButton
waitfor-scene 1 10
wait 0.5
press Canvas/BattleButton
wait 0.5
press Canvas/StageSelectScript/Body/Map/Round1
press Canvas/StageSelectScript/Body/Info/PlayButton
waitfor-scene 7 3
wait 0.6
)"));
    ASSERT_TRUE(playToTheChest());
    // The roulette lands on the stage's item.
    ASSERT_TRUE(until([&] { return user().GameGold > 0; }, 300));
    ASSERT_TRUE(run(R"(
draw 95
wait 2
expect-text RandomLabel "아이언 스워드"
expect account.ItemOwned[0] == true
expect account.UnlockedStage == 2
expect account.GameAttribute == 20
press MainMenuButton
waitfor-scene 1 3
)"));

    // A unit costs more than one stage pays: the purse is topped up to exactly its price.
    run("set account.GameGold " + std::to_string(GameInfo::Price[1]));
    ASSERT_TRUE(run(R"(
wait 0.5
press Canvas/ShopButton
waitfor-scene 2 3
wait 0.6
press Canvas/Unit1
press Canvas/BuyButton
press Canvas/EquipButton
expect account.GameGold == 0
expect account.Owned[1] == true
expect account.Equipped == 1
press Canvas/BackButton
waitfor-scene 1 3
wait 0.5
press Canvas/InventoryButton
waitfor-scene 4 3
wait 0.6
expect inventory.SelectedItem == 0
expect-text Canvas/OwnedCount 1/50
press Canvas/EquipButton
expect account.EquippedItem == 0
press Canvas/BackButton
waitfor-scene 1 3
wait 0.5
press Canvas/AttributeButton
waitfor-scene 3 3
wait 0.6
press Canvas/Attribute9
press Canvas/LevelUpButton
expect account.AttributeLevel[9] == 1
expect account.GameAttribute == 0
press Canvas/BackButton
waitfor-scene 1 3
wait 0.5
press Canvas/BattleButton
wait 0.5
press Canvas/StageSelectScript/Body/Map/Round2
press Canvas/StageSelectScript/Body/Info/PlayButton
waitfor-scene 8 3
wait 0.6
expect game.SelectedStage == 1
expect account.AddGold == 10
)"));
    const GameInfo& info = *world().findObjectOfType<GameInfo>();
    const GameInfo::Item& item = info.items[0];
    EXPECT_EQ(probe().MaxHealth, float(GameInfo::Health[1] + item.Health + item.EqHealth));
    EXPECT_EQ(probe().ATK, float(GameInfo::Attack[1] + item.Attack + item.EqAttack));
    EXPECT_EQ(probe().DEF, float(GameInfo::Shield[1] + item.Defense + item.EqDefense));
    EXPECT_EQ(probe().stamina.MaxStemina, float(GameInfo::Stemina[1] + item.Stemina + item.EqStemina));
}

}  // namespace
}  // namespace game::testing
