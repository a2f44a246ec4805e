// The shop: who may buy what, the two buttons' labels and colours, purchases in gold and diamonds with
// the locks rechecked, equipping with the stats recomputed and saved, the count-ups and the back key.
#include <gtest/gtest.h>

#include "game/screens/ScreenKit.h"
#include "game/screens/ShopRules.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

using shop::OwnedUnits;

// Checks the shop at two levels. The rule test calls the label and colour functions on made-up
// ownership arrays, without a scene. The Shop tests hand GameApp a script that starts scene 2,
// edits the account where needed, then presses buttons and checks account fields, labels and lock
// states. Two of them go on to restart and boot, which proves that the change reached the save,
// since their scripts contain no save command.
TEST(ShopRules, BuyLabelFollowsOwnershipAndTheOrderNotThePurse) {
    const OwnedUnits fresh{true, false, false, false, false, false};
    const OwnedUnits afterUnit1{true, true, false, false, false, false};
    const OwnedUnits noUnit0{false, false, false, false, false, false};  // only an edited save
    struct Case {
        OwnedUnits owned;
        int unit;
        const char* label;
        engine::Color color;
    } cases[] = {
        {fresh, 0, "O W N E D", screen_kit::kCurrent},    {fresh, 1, "B U Y", screen_kit::kAvailable},
        {fresh, 2, "B U Y", screen_kit::kUnavailable},    {fresh, 4, "B U Y", screen_kit::kAvailable},
        {fresh, 5, "B U Y", screen_kit::kUnavailable},    {afterUnit1, 1, "O W N E D", screen_kit::kCurrent},
        {afterUnit1, 2, "B U Y", screen_kit::kAvailable}, {afterUnit1, 3, "B U Y", screen_kit::kUnavailable},
        {noUnit0, 0, "B U Y", screen_kit::kAvailable},    {noUnit0, -1, "B U Y", screen_kit::kUnavailable},
    };
    // Ownership alone decides the colour: with only unit 0 owned, unit 1 is available, and unit 2
    // becomes so once unit 1 is owned. Unit 4 is available without unit 3, and index -1 still
    // yields a label, in the unavailable colour.
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.unit));
        const shop::Label l = shop::buyLabel(c.owned, c.unit);
        EXPECT_EQ(l.text, c.label);
        EXPECT_EQ(l.color, c.color);
    }
    EXPECT_EQ(shop::equipColor(fresh, 0, 0), screen_kit::kCurrent);
    EXPECT_EQ(shop::equipColor(afterUnit1, 1, 0), screen_kit::kAvailable);
    EXPECT_EQ(shop::equipColor(fresh, 1, 0), screen_kit::kUnavailable);
}

class Shop : public GameApp {};

TEST_F(Shop, ANewAccountBuysUnit1InGoldAndUnit2BecomesBuyable) {
    // Unit 2 is tried first, while unit 1 is missing, so the 1000 gold must stay untouched. Unit 1
    // then leaves 200, a price of 800, and buying does not equip: Equipped stays 0.
    EXPECT_TRUE(run(R"(
start 2
set account.GameGold 1000
load 2
wait 0.5
expect-music sound/music_2
expect-state Canvas/Unit0 isEquipped
expect-state Canvas/Unit1 isUnowned
expect-text Canvas/Unit1/Lock/Need "구매 가능"
expect-text Canvas/Unit2/Lock/Need "이전 유닛 필요"
expect-text Canvas/Unit4/Lock/Need "다이아 구매"
press Canvas/Unit2
expect-text Canvas/BuyButton/Label "B U Y"
expect-color Canvas/BuyButton/Label 1 0.5 0.5 1
press Canvas/BuyButton
expect account.GameGold == 1000
press Canvas/Unit1
expect-state Canvas/Unit2 isUnowned
expect-state Canvas/Unit1 isSelected
expect-color Canvas/BuyButton/Label 0.5 1 0.5 1
expect-color Canvas/EquipButton/Label 1 0.5 0.5 1
press Canvas/BuyButton
expect account.GameGold == 200
expect account.Owned[1] == true
expect account.Equipped == 0
expect-text Canvas/BuyButton/Label "O W N E D"
expect-color Canvas/BuyButton/Label 0.5 0.5 1 1
expect-color Canvas/EquipButton/Label 0.5 1 0.5 1
expect-active Canvas/Unit1/Lock false
expect-active Canvas/Unit2/Lock true
expect-text Canvas/Unit2/Lock/Need "구매 가능"
expect-text Canvas/Unit3/Lock/Need "이전 유닛 필요"
wait 0.3
expect-text Canvas/PlayerText4 200
press Canvas/Unit2
expect-text Canvas/BuyButton/Label "B U Y"
expect-color Canvas/BuyButton/Label 0.5 1 0.5 1
expect-state Canvas/Unit1 isOwned
)"));
    restart();
    EXPECT_TRUE(run("boot\nexpect account.Owned[1] == true\nexpect account.GameGold == 200"));
}

TEST_F(Shop, Unit4IsPaidInDiamondsAndItsLockGoesAtOnce) {
    // With 499 diamonds the label already has the available colour, yet the press buys nothing;
    // raised to 500 without a reload, the same button sells. The purse is therefore read at the
    // press.
    EXPECT_TRUE(run(R"(
start 2
set account.GameDiamond 499
set account.GameGold 9000
load 2
wait 0.5
press Canvas/Unit4
expect-active Canvas/PriceDiamond true
expect-active Canvas/PriceGold false
expect-color Canvas/BuyButton/Label 0.5 1 0.5 1
press Canvas/BuyButton
expect account.GameDiamond == 499
expect account.Owned[4] == false
set account.GameDiamond 500
press Canvas/BuyButton
expect account.GameDiamond == 0
expect account.GameGold == 9000
expect account.Owned[4] == true
expect-active Canvas/Unit4/Lock false
expect-active Canvas/Unit1/Lock true
)"));
}

TEST_F(Shop, Unit5IsNeverSoldAndShowsNoPrice) {
    // Both purses are full, so the refusal cannot come from a lack of funds.
    EXPECT_TRUE(run(R"(
start 2
set account.GameGold 99999
set account.GameDiamond 99999
load 2
wait 0.5
press Canvas/Unit5
wait 0.3
expect-text Canvas/ShopText4 -
expect-text Canvas/ShopText0 1500
expect-color Canvas/BuyButton/Label 1 0.5 0.5 1
press Canvas/BuyButton
expect account.Owned[5] == false
expect account.GameGold == 99999
clear-sound
press Canvas/Unit5
expect-effect sound/fx_01 1
expect shop.Selected == 5
press Canvas/Unit1
expect-active Canvas/PriceGold true
expect-active Canvas/PriceDiamond false
)"));
}

TEST_F(Shop, UnitZeroWithoutOwnershipIsBuyableByRule) {
    // Only an edited save gets here; unit 0 has no unit before it to look at.
    EXPECT_TRUE(run(R"(
start 2
set account.Owned[0] false
set account.Equipped 1
set account.Owned[1] true
load 2
wait 0.3
press Canvas/Unit0
expect-color Canvas/BuyButton/Label 0.5 1 0.5 1
press Canvas/BuyButton
expect account.Owned[0] == true
)"));
}

TEST_F(Shop, EquipChangesTheStatsAtOnceAndAfterARestart) {
    // Unit 0 is pressed at the end because a selected unit shows isSelected, which would hide unit
    // 1's isEquipped state.
    EXPECT_TRUE(run(R"(
start 2
set account.Owned[1] true
load 2
wait 0.5
press Canvas/Unit1
press Canvas/EquipButton
expect account.Equipped == 1
expect account.Health == 220
expect account.Attack == 18
expect shop.Equipped == 1
expect-state Canvas/Unit0 isOwned
expect-color Canvas/EquipButton/Label 0.5 0.5 1 1
wait 0.3
expect-text Canvas/PlayerText0 220
press Canvas/Unit0
expect-state Canvas/Unit1 isEquipped
)"));
    restart();
    EXPECT_TRUE(run("boot\nexpect account.Equipped == 1\nexpect account.Health == 220"));
}

// Each step goes halfway to the target, rounded down: (375 + 750) / 2 = 562. A fifth halving would
// give (703 + 750) / 2 = 726, so the last step has to set the target itself. The final 6 frames
// check that nothing moves afterwards.
TEST_F(Shop, TheCountUpLandsExactlyOnTheFifthStep) {
    // Unit 3's health 750 from 0: 375, 562, 656, 703, then 750, a step every 0.05 s (3 frames).
    EXPECT_TRUE(run(R"(
start 2
wait 0.5
press Canvas/Unit3
expect-text Canvas/ShopText0 375
frames 9
expect-text Canvas/ShopText0 703
frames 3
expect-text Canvas/ShopText0 750
expect-text Canvas/ShopText4 7000
expect shop.UpdateShopCount == 5
frames 6
expect-text Canvas/ShopText0 750
)"));
}

TEST_F(Shop, TheBackKeyReturnsToTheHubWithoutTheClick) {
    // Clearing the recorded sounds first makes the count of 0 cover the back key alone.
    EXPECT_TRUE(run(R"(
start 2
wait 0.5
clear-sound
back
waitfor-scene 1 3
expect-effect sound/fx_01 0
)"));
}

}  // namespace
}  // namespace game::testing
