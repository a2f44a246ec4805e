#pragma once
// The boss round's arithmetic: the knight's and the boss's health, the blows of each exchange, the
// boss's three phases and the gauge slide. The round keeps its own copies of the boss record's arrays,
// so nothing done here (ItemCode::ShorterPatterns, the tutorial) reaches the catalogue.

#include <array>
#include <cstdint>

#include "game/catalogue/ItemCodes.h"

namespace game {

class BossPhases {
  public:
    static constexpr int kPhases = 3;
    static constexpr int kShorterPatternsItem = ItemCode::ShorterPatterns;  // one cube fewer in every pattern
    static constexpr int kBossDamageItem = ItemCode::BossDamage;            // 70 % more damage on the boss

    float Health = 0;
    float ExHealth = 0;
    float MaxHealth = 1;
    float ATK = 0;
    float DEF = 0;  // stored, never used against the boss
    float BHealth = 0;
    float BExHealth = 0;
    std::array<int32_t, kPhases> BMaxHealth{1, 1, 2};
    std::array<int32_t, kPhases> BAttack{1, 1, 2};
    int32_t Phase = 0;

    // Knight from the account's derived stats; boss from copies of the record's arrays; phase 0.
    void setUp(int32_t health, int32_t attack, int32_t shield,
               const std::array<int32_t, kPhases>& bossMaxHealth,
               const std::array<int32_t, kPhases>& bossAttack);
    // The round's pattern lengths: a copy of the boss record's, one shorter each with
    // ItemCode::ShorterPatterns equipped (the item itself, not CopyEffect copying it).
    static std::array<int32_t, kPhases> patternLengths(const std::array<int32_t, kPhases>& bossPattern,
                                                       int32_t equippedItem);

    // The tutorial boss: one correct trace ends the first phase, whose blows cost nothing, and its first
    // pattern has two cubes.
    void applyTutorial(std::array<int32_t, kPhases>& patternLengths);

    // The knight's blow: BHealth falls by trunc(Value), times 1.7 with ItemCode::BossDamage, not below 0.
    void HitDamage(float Value, int32_t equippedItem);
    // The boss's blow of Value; the knight's defence does not reduce it. True when the knight is at 0.
    bool Damage(float Value);
    float currentBossAttack() const { return static_cast<float>(BAttack[clampedPhase()]); }
    float currentBossMaxHealth() const { return static_cast<float>(BMaxHealth[clampedPhase()]); }
    // The next phase with full health; false (nothing changes) in the last phase.
    bool NextPhase();

    // Gauge fill at step k (0..4) of the five-step slide from ex to cur, out of max.
    static float gaugeFill(float ex, float cur, float max, int k);

  private:
    int clampedPhase() const { return Phase < 0 ? 0 : (Phase >= kPhases ? kPhases - 1 : Phase); }
};

}  // namespace game
