/*
 * Keeps the numbers of a boss round. setUp() loads both fighters, HitDamage() and Damage() take
 * the blows, and NextPhase() refills the boss. A blow first saves the old health in the Ex field,
 * from which gaugeFill() slides the bar.
 */
#include "game/boss/BossPhases.h"

#include "engine/core/Math.h"

namespace game {

void BossPhases::setUp(int32_t health, int32_t attack, int32_t shield,
                       const std::array<int32_t, kPhases>& bossMaxHealth,
                       const std::array<int32_t, kPhases>& bossAttack) {
    MaxHealth = static_cast<float>(health);
    Health = static_cast<float>(health);
    ATK = static_cast<float>(attack);
    DEF = static_cast<float>(shield);
    BMaxHealth = bossMaxHealth;
    BAttack = bossAttack;
    Phase = 0;
    BHealth = static_cast<float>(BMaxHealth[Phase]);
}

std::array<int32_t, BossPhases::kPhases> BossPhases::patternLengths(
    const std::array<int32_t, kPhases>& bossPattern, int32_t equippedItem) {
    std::array<int32_t, kPhases> lengths = bossPattern;
    if (equippedItem == kShorterPatternsItem)
        for (int32_t& n : lengths) n -= 1;
    return lengths;
}

void BossPhases::applyTutorial(std::array<int32_t, kPhases>& patternLengths) {
    // Has to follow setUp(), which would overwrite BHealth and BAttack again.
    BHealth = 1;
    BAttack[0] = 0;
    patternLengths[0] = 2;
}

void BossPhases::HitDamage(float Value, int32_t equippedItem) {
    BExHealth = BHealth;
    int32_t d = engine::truncToInt(Value);
    // Truncates a second time: a Value of 7.9 is 7 by now, and 7 * 1.7 = 11.9 becomes 11.
    if (equippedItem == kBossDamageItem) d = engine::truncToInt(static_cast<float>(d) * 1.7f);
    BHealth = BHealth - static_cast<float>(d);
    if (BHealth < 0) BHealth = 0;
}

bool BossPhases::Damage(float Value) {
    ExHealth = Health;
    Health = Health - Value;
    if (Health < 0) Health = 0;
    // The exact comparison works because a negative result was set to 0 just above.
    return Health == 0;
}

bool BossPhases::NextPhase() {
    if (Phase >= kPhases - 1) return false;
    Phase += 1;
    BHealth = static_cast<float>(BMaxHealth[Phase]);
    return true;
}

float BossPhases::gaugeFill(float ex, float cur, float max, int k) {
    // max must not be 0. Sliding from 10 to 5 out of 10, k = 0 gives 0.9 and k = 4 gives 0.5, the
    // final fill.
    return ex / max + (cur / max - ex / max) * static_cast<float>(k + 1) / 5.0f;
}

}  // namespace game
