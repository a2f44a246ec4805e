/*
 * Checks the road data of the battle stages from file to world. The shipped stage file is loaded
 * and held to the rules of length, spacing and bomber placement; small broken files are written to
 * confirm that loading rejects them and points at the exact place; and one road is placed in a
 * scene and compared enemy by enemy with its data. Loading needs the app's templates, so all the
 * tests run on the battle bench.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/AssetError.h"
#include "game/SceneMap.h"
#include "game/battle/BattleBench.h"
#include "game/battle/StageRoads.h"

namespace game::testing {
namespace {

using Roads = BattleBench;

TEST_F(Roads, EveryBattleStageHasAFairRoadThatGrowsAndShowsEveryKind) {
    const StageRoads roads = StageRoads::load(assetPath("stages.json"), app_->templates());
    std::set<std::string> kinds;
    std::set<int> sizes;
    // These carry over from one battle stage to the next; boss stages have no road and leave them
    // as they are. Zero lets the first road pass against nothing.
    size_t lastCount = 0;
    size_t lastOfGroupBefore = 0;
    int battleStages = 0;
    for (int stage = 0; stage < kStageCount; ++stage) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(roads.hasRoad(stage), !isBossStage(stage));
        const StageRoads::Road* r = roads.road(stage);
        if (!r) continue;
        ++battleStages;
        // Within a group a road is never shorter than the one before; a group's first road may take up
        // to two enemies off (the enemy rule steps up there), and its last road is as long as the last
        // road of the group before, or longer.
        const bool groupStart = stage % 5 == 0;
        // The allowance is added on the left because the sizes are unsigned: taking 2 from a
        // lastCount of 0 would wrap to a huge number. After a road of 6 enemies, a group's first
        // road passes with 4, since 4 + 2 >= 6.
        EXPECT_GE(r->enemies.size() + (groupStart ? 2 : 0), lastCount) << "a later stage is never shorter";
        EXPECT_LE(r->enemies.size(), 10u);
        if (stage % 5 == 3) {
            EXPECT_GE(r->enemies.size(), lastOfGroupBefore) << "a group's last road is its longest yet";
            lastOfGroupBefore = r->enemies.size();
        }
        lastCount = r->enemies.size();
        // Room to wake each enemy on its own: the next one stands beyond the widest waking distance.
        for (size_t i = 1; i < r->enemies.size(); ++i) EXPECT_GE(r->enemies[i].x - r->enemies[i - 1].x, 2.0f);
        // A bomber strikes for about five ordinary blows: one to a road, never big, met early late on.
        int bombers = 0;
        for (size_t i = 0; i < r->enemies.size(); ++i) {
            const StageRoads::Enemy& e = r->enemies[i];
            kinds.insert(e.kind);
            sizes.insert(e.size);
            if (e.kind != "Bomber") continue;
            ++bombers;
            EXPECT_LE(e.size, stage < 30 ? 1 : 0);
            if (stage >= 25) {
                // The index counts from zero, so the bomber must be among the first three enemies
                // of the road.
                EXPECT_LT(i, 3u);
            }
        }
        EXPECT_LE(bombers, 1);
    }
    EXPECT_EQ(battleStages, 40);
    // The sets are compared whole, so a kind or size that no road uses fails just as an unexpected
    // one does.
    EXPECT_EQ(kinds, (std::set<std::string>{"Animal", "Human", "Archer", "DevilArcher", "Mage", "ArkMage",
                                            "Bomber"}));
    EXPECT_EQ(sizes, (std::set<int>{0, 1, 2}));
    ASSERT_TRUE(roads.hasRoad(StageRoads::kTutorialRoad));
    EXPECT_EQ(roads.road(StageRoads::kTutorialRoad)->enemies.size(), 1u);
}

TEST_F(Roads, ABrokenRoadNamesTheFileAndThePlace) {
    // Each enemy is written second on its road, after a valid one at x 2, hence index 1 in every
    // path. A bad value is reported at its own field, a missing x at the enemy object, and an
    // unknown key at that key. The x of 1 fails because it lies before its neighbour.
    struct Case {
        const char* enemy;
        const char* where;
    } cases[] = {
        {R"({"kind": "Dragon", "code": 0, "type": "animal", "size": 0, "x": 3})", "/roads/0/enemies/1/kind"},
        {R"({"kind": "Human", "code": 5, "type": "human", "size": 0, "x": 3})", "/roads/0/enemies/1/code"},
        {R"({"kind": "Human", "code": 0, "type": "robot", "size": 0, "x": 3})", "/roads/0/enemies/1/type"},
        {R"({"kind": "Human", "code": 0, "type": "human", "size": 3, "x": 3})", "/roads/0/enemies/1/size"},
        {R"({"kind": "Human", "code": 0, "type": "human", "size": 0, "x": 1})", "/roads/0/enemies/1/x"},
        {R"({"kind": "Human", "code": 0, "type": "human", "size": 0})", "/roads/0/enemies/1"},
        {R"({"kind": "Human", "code": 0, "type": "human", "size": 0, "x": 3, "hp": 9})",
         "/roads/0/enemies/1/hp"},
    };
    const std::string file = (dir_ / "roads.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded; opening it again replaces the previous case's text.
        std::ofstream(file) << R"({"groundY": 0, "chest": "world/Chest", "roads": [{"stage": 0, "chestX": 9,
            "enemies": [{"kind": "Animal", "code": 0, "type": "animal", "size": 0, "x": 2}, )"
                            << c.enemy << "]}]}";
        try {
            StageRoads::load(file, app_->templates());
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.where(), c.where);
        }
    }
    // Everything here but the stage number matches the valid part of the cases above, so the stage
    // is what must be refused.
    std::ofstream(file) << R"({"groundY": 0, "chest": "world/Chest", "roads": [{"stage": 4, "chestX": 9,
        "enemies": [{"kind": "Animal", "code": 0, "type": "animal", "size": 0, "x": 2}]}]})";
    EXPECT_THROW(StageRoads::load(file, app_->templates()), engine::AssetError) << "stage 4 is a boss round";
}

TEST_F(Roads, APlacedRoadGivesEachEnemyItsKindCodeLookAndSize) {
    const StageRoads roads = StageRoads::load(assetPath("stages.json"), app_->templates());
    // Refers into the loaded roads, which must therefore outlive it.
    const StageRoads::Road& r = *roads.road(48);
    // Battle scenes start at index 7, so stage 48 is scene 55. The chest is expected at the road's
    // own chestX further down, not at the 0 passed here.
    start(7 + 48, [&roads](engine::LoadContext& ctx, auto& roots) { roads.place(ctx, 48, roots); }, -1,
          /*chestX=*/0);
    frames(1);
    auto enemies = world().findObjectsOfType<EnemyScript>();
    // The loop below pairs enemies by index, so the counts must match first, and the world must
    // list them in road order.
    ASSERT_EQ(enemies.size(), r.enemies.size());
    for (size_t i = 0; i < enemies.size(); ++i) {
        const StageRoads::Enemy& e = r.enemies[i];
        SCOPED_TRACE(e.kind);
        EXPECT_EQ(enemies[i]->gameObject().name(), e.kind);
        EXPECT_EQ(enemies[i]->Code, e.code);
        EXPECT_EQ(enemies[i]->Type, e.type == 0 ? "동물" : "인간");
        // Position and scale belong to the enemy's parent, while the name, code and type are read
        // from the enemy itself.
        const engine::Transform& holder = enemies[i]->gameObject().parent()->transform();
        EXPECT_FLOAT_EQ(holder.position().x, e.x);
        EXPECT_FLOAT_EQ(holder.localScale().y, StageRoads::kSizeScale[e.size]);
        // Scaling about the centre would sink or lift the feet, so the holder's height must make
        // up for it. At scale 1.5 it stands half a kFootDepth above e.y, and the feet stay at e.y
        // - kFootDepth.
        EXPECT_NEAR(holder.position().y - StageRoads::kFootDepth * holder.localScale().y,
                    e.y - StageRoads::kFootDepth, 1e-5)
            << "every size stands on the road";
        // Health is compared with a fresh setup for the same stage, scale, kind and scene, so a
        // size applied to the look but not to the strength would show up.
        EXPECT_EQ(enemies[i]->MaxHealth,
                  enemySetup(48, StageRoads::kSizeScale[e.size], e.kind, 7 + 48, -1, 10).MaxHealth);
    }
    engine::GameObject* chest = world().findWithTag("Chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_FLOAT_EQ(chest->transform().position().x, r.chestX);
    // The start marker has to move with the chest; both are expected at the same x.
    EXPECT_FLOAT_EQ(world().find("ChestStartPosition")->transform().position().x, r.chestX);
}

}  // namespace
}  // namespace game::testing
