/*
 * Works out an enemy's figures in layers: base values from the stage, then factors for size, kind
 * and scene, and last the knight's item. The order matters, because each scaling cuts off the
 * fraction before the next one starts from the result. Nothing is stored between calls.
 */
#include "game/battle/EnemySetup.h"

#include "engine/core/Math.h"
#include "game/catalogue/ItemCodes.h"

namespace game {

namespace {

int32_t saturate(int64_t v) {
    return engine::addSaturating(0, v);
}

int32_t scaled(int32_t v, float factor) {
    return engine::truncToInt(static_cast<float>(v) * factor);
}

}  // namespace

EnemySetup enemySetup(int stage, float parentScaleY, std::string_view kind, int buildIndex, int item,
                      int recordEvasion) {
    EnemySetup e;
    // Stages run 0-49; in 64 bits and saturated, any other value still gives numbers, not overflow.
    const int64_t s = stage;
    e.Evasion = recordEvasion;
    // The divisions are whole-number ones and run in the order written. Stage 12 gives 96 / 5 =
    // 19, times 12, plus 40 = 268 health; 12 * 3 + 10 = 46 attack; and 1 defence.
    e.MaxHealth = saturate((8 * s / 5) * s + 40);
    e.ATK = saturate(s * engine::truncToInt(static_cast<float>(s / 5) * 1.5f) + 10);
    e.DEF = saturate(s / 10 + (s / 15) * 5);
    e.Speed = 0.025f;
    e.ATKSpeed = 0.3f;
    e.AwakeDistance = 1.5f;
    e.BattleDistance = 0.5f;
    if (parentScaleY > 1) {
        e.MaxHealth = scaled(e.MaxHealth, 1.2f);
        e.ATK = scaled(e.ATK, 1.2f);
        e.DEF = scaled(e.DEF, 1.2f);
        e.Speed = 0.03f;
    }
    // Adds to the step above rather than replacing it: 268 health becomes 321, then 481.
    if (parentScaleY > 1.5f) {
        e.MaxHealth = scaled(e.MaxHealth, 1.5f);
        e.ATK = scaled(e.ATK, 1.5f);
        e.DEF = scaled(e.DEF, 1.5f);
        e.Speed = 0.03f;
    }
    if (kind == "DevilArcher" || kind == "Archer" || kind == "Mage") {
        e.AwakeDistance = 1.7f;
        e.BattleDistance = 1.0f;
    } else if (kind == "ArkMage") {
        e.AwakeDistance = 1.8f;
        e.BattleDistance = 1.8f;
    } else if (kind == "Bomber") {
        e.MaxHealth = scaled(e.MaxHealth, 0.8f);
        e.ATK = scaled(e.MaxHealth, 1.2f);
    }
    if (buildIndex > 46) {
        e.MaxHealth = engine::truncToInt(1.5f * static_cast<float>(e.MaxHealth));
        e.ATK = engine::truncToInt(1.2f * static_cast<float>(e.ATK));
    } else if (buildIndex >= 37) {
        e.MaxHealth = engine::truncToInt(1.35f * static_cast<float>(e.MaxHealth));
        e.ATK = engine::truncToInt(1.1f * static_cast<float>(e.ATK));
    }
    if (item == ItemCode::NoEvasion) e.Evasion = 0;
    // Comes last, so it halves the fully scaled defence, rounding down: 7 becomes 3.
    if (item == ItemCode::HalfDefence) e.DEF = e.DEF / 2;
    return e;
}

}  // namespace game
