// The inventory: pages, titles and the owned percentage, the preview of the four stats, opening on the
// equipped item, item 40's copy, equipping and unequipping, and the back key.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "game/catalogue/GameInfo.h"
#include "game/screens/InventoryRules.h"
#include "game/screens/InventoryScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

TEST(InventoryRules, EveryOwnedCountReadsTwiceItselfInPercent) {
    // Single precision: 29 / 50 × 100 in doubles truncates to 57.
    for (int n = 0; n <= 50; ++n) EXPECT_EQ(inventory::percent(n, 50), 2 * n) << n << " items";
}

TEST(InventoryRules, ThePreviewCountsTheItemItsEffectAndTheAttributes) {
    PlayerAccount account;
    GameInfo info;
    account.setUp(info);
    PlayerAccount::User u;
    // Item 3 is the only one owned, and attribute 0 stands at level 2 for both previews below.
    u.ItemOwned[3] = true;
    u.AttributeLevel[0] = 2;
    const GameInfo::Item& it = info.items[3];
    // The base attack is 10. The item adds Attack because it is owned and EqAttack because it is
    // the one previewed.
    const int attack = 10 + it.Attack + it.EqAttack;
    const float A = static_cast<float>(attack);
    // The two attribute levels give 20 percent and the item's effect another 0.2. The shares are
    // added before the cut: with an attack of 33, 6.6 + 6.6 gives 13, where cutting each share
    // first would give 12.
    const int bonus = engine::truncToInt(20.0f * 0.01f * A + 0.2f * A);
    const inventory::Stats s = inventory::preview(info, u, 3);
    EXPECT_EQ(s.Attack, attack + bonus);
    EXPECT_EQ(s.Health, 150 + it.Health + it.EqHealth);
    // An item not owned still previews its equip bonus; the effect of item 12 needs item 11.
    EXPECT_EQ(
        inventory::preview(info, u, 12).Attack,
        10 + it.Attack + info.items[12].EqAttack +
            engine::truncToInt(20.0f * 0.01f * static_cast<float>(10 + it.Attack + info.items[12].EqAttack)));
}

// Both accessors search the world on each call and dereference what they find, so the scene must
// be loaded before they are used.
class Inventory : public GameApp {
  protected:
    const GameInfo& info() { return *world().findObjectOfType<GameInfo>(); }
    InventoryScript& screen() { return *world().findObjectOfType<InventoryScript>(); }
};

// The first start brings up an account that can be set, and the load after it opens the screen
// again with the changed fields. The later tests follow the same order.
TEST_F(Inventory, AnEmptyAccountOpensOnPageOneWithTheFirstSlotSelected) {
    EXPECT_TRUE(run(R"(
start 4
set account.Tutorialing false
load 4
wait 0.5
expect-music sound/music_4
expect inventory.SelectedStageNumber == 1
expect inventory.SelectedItem == 0
expect-state Canvas/Slot0 Selected
expect-state Canvas/Slot1 Unowned
expect-state Canvas/Slot4 Unowned
expect-text Canvas/OwnedCount 0/50
expect-text Canvas/OwnedPercent 0%
expect-text Canvas/StageText "S T A G E  1"
expect-text Canvas/OwnedState UNOWNED
expect-color Canvas/EquipButton/Label 1 0.5 0.5 1
expect-color Canvas/UnequipButton/Label 1 0.5 0.5 1
expect-state Canvas/PageDown Dead
expect-state Canvas/PageUp Live
press Canvas/PageDown
expect inventory.SelectedStageNumber == 1
)"));
}

// A page holds five items, so slot 4 on page 3 is item 2 * 5 + 4 = 14. Turning the pages alone
// leaves the selection on item 0.
TEST_F(Inventory, TheBossSlotIsTitledWithThePrefixAndThePagesGrade) {
    EXPECT_TRUE(run(R"(
start 4
set account.Tutorialing false
set account.ItemOwned[0] true
load 4
wait 0.5
expect-text Canvas/OwnedCount 1/50
expect-text Canvas/OwnedPercent 2%
press Canvas/PageUp
press Canvas/PageUp
expect inventory.SelectedStageNumber == 3
expect inventory.SelectedItem == 0
press Canvas/Slot4
expect inventory.SelectedItem == 14
)"));
    const GameInfo& i = info();
    // The colour and grade tables are indexed by the page counted from zero, hence 2 for page 3.
    EXPECT_TRUE(run("expect-text Canvas/ItemTitle \"<#FF0000><BOSS>" + i.ItemColor[2] + "[" + i.ItemGrade[2] +
                    "]<#FFFFFF> " + i.items[14].Name + "\""));
}

// Item 23 lies on page 23 / 5 + 1 = 5 in slot 3. The screen is loaded twice with the sounds
// cleared in between, so the count of zero clicks covers only the second opening, when the item is
// already equipped.
TEST_F(Inventory, ItOpensQuietlyOnTheEquippedItem) {
    EXPECT_TRUE(run(R"(
start 4
set account.Tutorialing false
set account.ItemOwned[23] true
set account.EquippedItem 23
load 4
clear-sound
load 4
wait 0.5
expect inventory.SelectedStageNumber == 5
expect inventory.SelectedItem == 23
expect-state Canvas/Slot3 Selected
expect-effect sound/fx_01 0
expect-alpha Canvas/EquippedItem 1
expect-text Canvas/OwnedState "O W N E D"
expect-color Canvas/EquipButton/Label 0.5 0.5 1 1
expect-active Canvas/CopyButton false
)"));
}

// Item 40 is slot 0 of page 9, and ExCal holds the number of the item it copies.
TEST_F(Inventory, ItemFortyCopiesItem25WithItsNameAndItsAttack) {
    EXPECT_TRUE(run(R"(
start 4
set account.Tutorialing false
set account.ItemOwned[40] true
set account.ItemOwned[25] true
set account.EquippedItem 40
set account.ExCal 25
load 4
wait 0.5
expect inventory.SelectedItem == 40
expect-active Canvas/CopyButton true
press Canvas/Slot0
)"));
    const GameInfo& i = info();
    const std::string plain = i.ItemColor[8] + "[" + i.ItemGrade[8] + "]<#FFFFFF> " + i.items[40].Name;
    EXPECT_TRUE(run("expect-text Canvas/ItemTitle \"" + plain + "<#40FF40>[" + i.items[25].Name + "]\""));
    // Both owned items add their Attack, but only item 40 adds its equip bonus. Three quarters of
    // the sum, cut to a whole number, go on top: 33 would become 33 + 24 = 57.
    const int attack = 10 + i.items[25].Attack + i.items[40].Attack + i.items[40].EqAttack;
    EXPECT_EQ(screen().Attack, attack + engine::truncToInt(0.75f * static_cast<float>(attack)));
    // Three pages down from page 9 is page 6, whose slot 0 is item 5 * 5 = 25. The copy label has
    // one colour on item 40 itself and another on an item it can take.
    EXPECT_TRUE(run(R"(
wait 0.3
expect-color Canvas/CopyButton/Label 1 0.5 0.5 1
press Canvas/PageDown
press Canvas/PageDown
press Canvas/PageDown
press Canvas/Slot0
expect inventory.SelectedItem == 25
expect-color Canvas/CopyButton/Label 0.5 0.5 1 1
)"));
}

// Slot 2 is not owned, so pressing equip there must leave -1. Slot 3 then shows that the same
// button works for an owned item.
TEST_F(Inventory, EquipThenUnequipLeavesNothingEquipped) {
    EXPECT_TRUE(run(R"(
start 4
set account.Tutorialing false
set account.ItemOwned[3] true
load 4
wait 0.5
press Canvas/Slot2
press Canvas/EquipButton
expect account.EquippedItem == -1
press Canvas/Slot3
press Canvas/EquipButton
expect account.EquippedItem == 3
expect-alpha Canvas/EquippedItem 1
expect-state Canvas/Slot3 Selected
expect-color Canvas/UnequipButton/Label 0.5 1 0.5 1
press Canvas/Slot0
expect-state Canvas/Slot3 Equipped
press Canvas/UnequipButton
expect account.EquippedItem == -1
expect-alpha Canvas/EquippedItem 0
expect-state Canvas/Slot3 Owned
)"));
    // The restart makes the check read the saved account instead of the one still in memory.
    restart();
    EXPECT_TRUE(run("boot\nexpect account.EquippedItem == -1"));
}

TEST_F(Inventory, TheBackKeyReturnsToTheHubWithoutTheClick) {
    EXPECT_TRUE(run(R"(
start 4
set account.Tutorialing false
load 4
wait 0.5
clear-sound
back
waitfor-scene 1 3
expect-effect sound/fx_01 0
)"));
}

}  // namespace
}  // namespace game::testing
