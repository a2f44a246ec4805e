/*
 * Checks the figures an enemy fights with, first from enemySetup alone and then in a built battle
 * scene. The table passes the stage, holder scale, kind, build index and item directly, so a wrong
 * figure points at the formulas. The scene test repeats one table row through the real wiring, so
 * a failure there alone points at how the enemy gathers those inputs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/battle/BattleBench.h"
#include "game/battle/EnemyScript.h"

namespace game::testing {
namespace {

// Fractions are cut off, as at stage 15: scale 1.25 turns 400 health, 70 attack and 6 defence into
// 480, 84 and 7 (7.2). Scale 1.6 multiplies by a further 1.5 to 720, 126 and 10, while speed stays
// at 0.03. Item 31 turns defence 7 into 3.
TEST(EnemySetup, FiguresByStageSizeKindBandAndItem) {
    struct Case {
        int stage;
        float scaleY;
        const char* kind;
        int item;
        int health, atk, def, evasion;
        float speed, awake, battle;
    } cases[] = {
        // The stage formulas, each band applied by the scene's build index (7 + stage).
        {0, 1, "Human", -1, 40, 10, 0, 10, 0.025f, 1.5f, 0.5f},
        {3, 1, "Human", -1, 52, 10, 0, 10, 0.025f, 1.5f, 0.5f},
        {5, 1, "Animal", -1, 80, 15, 0, 10, 0.025f, 1.5f, 0.5f},
        {10, 1, "Human", -1, 200, 40, 1, 10, 0.025f, 1.5f, 0.5f},
        {15, 1, "Human", -1, 400, 70, 6, 10, 0.025f, 1.5f, 0.5f},
        {20, 1, "Human", -1, 680, 130, 7, 10, 0.025f, 1.5f, 0.5f},
        {29, 1, "Human", -1, 1374, 213, 7, 10, 0.025f, 1.5f, 0.5f},
        {30, 1, "Human", -1, 1998, 308, 13, 10, 0.025f, 1.5f, 0.5f},
        {38, 1, "Human", -1, 3132, 429, 13, 10, 0.025f, 1.5f, 0.5f},
        {40, 1, "Human", -1, 3900, 588, 14, 10, 0.025f, 1.5f, 0.5f},
        {48, 1, "Human", -1, 5532, 760, 19, 10, 0.025f, 1.5f, 0.5f},
        // Size classes: above 1, then above 1.5 on top of it.
        {15, 1.25f, "Human", -1, 480, 84, 7, 10, 0.03f, 1.5f, 0.5f},
        {15, 1.6f, "Human", -1, 720, 126, 10, 10, 0.03f, 1.5f, 0.5f},
        // Kinds.
        {5, 1, "Bomber", -1, 64, 76, 0, 10, 0.025f, 1.5f, 0.5f},
        {5, 1, "Archer", -1, 80, 15, 0, 10, 0.025f, 1.7f, 1.0f},
        {5, 1, "DevilArcher", -1, 80, 15, 0, 10, 0.025f, 1.7f, 1.0f},
        {5, 1, "Mage", -1, 80, 15, 0, 10, 0.025f, 1.7f, 1.0f},
        {5, 1, "ArkMage", -1, 80, 15, 0, 10, 0.025f, 1.8f, 1.8f},
        // Items 44 (no evasion) and 31 (half defence).
        {20, 1, "Human", 44, 680, 130, 7, 0, 0.025f, 1.5f, 0.5f},
        {20, 1, "Human", 31, 680, 130, 3, 10, 0.025f, 1.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " stage " + std::to_string(c.stage) + " scale " +
                     std::to_string(c.scaleY));
        // The build index moves with the stage here, since it selects the band; a fixed index
        // would leave the later bands untested.
        const EnemySetup e = enemySetup(c.stage, c.scaleY, c.kind, 7 + c.stage, c.item, 10);
        EXPECT_EQ(e.MaxHealth, c.health);
        EXPECT_EQ(e.ATK, c.atk);
        EXPECT_EQ(e.DEF, c.def);
        EXPECT_EQ(e.Evasion, c.evasion);
        EXPECT_FLOAT_EQ(e.Speed, c.speed);
        EXPECT_FLOAT_EQ(e.AwakeDistance, c.awake);
        EXPECT_FLOAT_EQ(e.BattleDistance, c.battle);
    }
}

TEST(EnemySetup, StagesFarOutsideTheGameSaturateInsteadOfOverflowing) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Build index 7 keeps the first band while the stage goes to the limit. Health and attack stop
    // at the largest int, but defence still fits below it and so must be exact.
    const EnemySetup high = enemySetup(kMax, 1, "Human", 7, -1, 10);
    EXPECT_EQ(high.MaxHealth, kMax);
    EXPECT_EQ(high.ATK, kMax);
    EXPECT_EQ(high.DEF, 930576244);
    // The lowest stage also ends at the upper limit, not at a negative figure.
    const EnemySetup low = enemySetup(std::numeric_limits<int32_t>::min(), 1, "Human", 7, -1, 10);
    EXPECT_EQ(low.MaxHealth, kMax);
    EXPECT_EQ(low.ATK, kMax);
}

using EnemyInScene = BattleBench;

TEST_F(EnemyInScene, TakesItsFiguresFromTheSelectedStageItsHolderAndItsRecord) {
    // Stage 15 with a holder scale of 1.6 is the table's row with 720 health, so both tests must
    // change together.
    start(7 + 15, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "Human", 40, 1.6f); });
    frames(1);
    EXPECT_EQ(enemy().MaxHealth, 720);
    EXPECT_EQ(enemy().Health, 720);
    // ExHealth starts equal to Health, so the gauge has no earlier loss to slide from.
    EXPECT_EQ(enemy().ExHealth, 720);
    EXPECT_EQ(enemy().ATK, 126);
    EXPECT_EQ(enemy().DEF, 10);
    EXPECT_EQ(enemy().Evasion, 10);
    EXPECT_FLOAT_EQ(enemy().Speed, 0.03f);
    // The gauge bar keeps its place above the enemy.
    const engine::Vec3 bar = enemy().HealthGageBar->transform().position();
    EXPECT_NEAR(bar.y - enemy().transform().position().y, enemy().offset.y, 1e-6);
}

}  // namespace
}  // namespace game::testing
