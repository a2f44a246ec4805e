// Every scene on a save at the limits of its format: every number at the lowest or the highest int32,
// every flag set or cleared, the codes at the ends of their ranges. Nothing may crash, and under the
// sanitizers no sum, cost or negation on a saved value may overflow.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "game/account/PlayerData.h"
#include "game/account/SystemSL.h"
#include "game/catalogue/SceneCodes.h"
#include "game/screens/AttributeScript.h"
#include "game/screens/InventoryScript.h"
#include "game/screens/ShopScript.h"

namespace game::testing {
namespace {

// The save holds no floats: its numbers are all int32, its flags bool.
PlayerData atTheLimits(bool high) {
    const int32_t v = high ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    PlayerData pd;
    pd.Owned = std::vector<bool>(PlayerData::kUnitCount, high);
    pd.ItemOwned = std::vector<bool>(PlayerData::kItemCount, high);
    pd.AttributeLevel = std::vector<int32_t>(PlayerData::kAttributeCount, v);
    pd.GameGold = pd.GameAttribute = pd.GameDiamond = v;
    pd.Health = pd.Attack = pd.Shield = pd.Stemina = v;
    // Codes the reader checks, at the ends of what it accepts.
    pd.Equipped = high ? PlayerData::kUnitCount - 1 : 0;
    pd.UnlockedStage = high ? PlayerData::kStageCount + 1 : 1;
    pd.LastPlayedStage = high ? PlayerData::kStageCount - 1 : 0;
    pd.EquippedItem = pd.ExCal = high ? PlayerData::kItemCount - 1 : -1;
    pd.DHDBanner = pd.sound = pd.vibe = pd.Tutorialing = high;
    return pd;
}

class ExtremeSaveTour : public WholeGame {
  protected:
    // Calls "Type.Op" with `arg` on the scene's component of type T.
    template <class T>
    void call(const std::string& op, engine::OpArg arg = {}) {
        T* c = world().findObjectOfType<T>();
        ASSERT_NE(c, nullptr) << op;
        const engine::BoundOp bound = world().registry().bind(op, arg);
        ASSERT_TRUE(bound) << op;
        engine::invoke(bound, c->gameObject());
        frames(2);
    }

    // What a player would press on the screen of `scene`.
    void play(int scene) {
        if (scene == SceneCode::Shop)
            for (int unit = 0; unit < PlayerData::kUnitCount; ++unit) {
                call<ShopScript>("ShopScript.Clicked", unit);
                call<ShopScript>("ShopScript.Buy");
                call<ShopScript>("ShopScript.Equip");
            }
        if (scene == SceneCode::Training)
            for (int a = 0; a < PlayerData::kAttributeCount; ++a) {
                call<AttributeScript>("AttributeScript.SelectAttribute", a);
                call<AttributeScript>("AttributeScript.LevelUP");
            }
        if (scene == SceneCode::Inventory)
            for (int item = 0; item < PlayerData::kItemCount; item += 7) {
                call<InventoryScript>("InventoryScript.SelectItem", item);
                call<InventoryScript>("InventoryScript.Equip");
                call<InventoryScript>("InventoryScript.StageUp");
            }
        if (scene == SceneCode::TutorialBattle ||
            (scene >= SceneCode::FirstStage && !isBossStage(scene - SceneCode::FirstStage))) {
            // A charge and a dash, then strikes whenever the attack button shows.
            if (active(kMove)) run(std::string("hold ") + kMove + "\nwait 1\nrelease");
            for (int i = 0; i < 120; ++i)
                if (active(kAttack))
                    run(std::string("press ") + kAttack);
                else
                    frames(1);
        }
        frames(60);
    }

    void tour(bool high) {
        for (int scene : world().scenes().indices()) {
            SCOPED_TRACE("scene " + std::to_string(scene));
            ASSERT_TRUE(SystemSL(dir_).SaveData(atTheLimits(high)));
            restart();
            app_->boot(scene);
            ASSERT_EQ(account().SelectedUser.GameGold, atTheLimits(high).GameGold) << "the save is the one played";
            frames(60);
            play(scene);
            app_->renderer().render();
        }
    }
};

// Two tests, so the two tours run side by side.
TEST_F(ExtremeSaveTour, EverySceneRunsOnASaveAtTheLowestValues) {
    tour(false);
}

TEST_F(ExtremeSaveTour, EverySceneRunsOnASaveAtTheHighestValues) {
    tour(true);
}


}  // namespace
}  // namespace game::testing
