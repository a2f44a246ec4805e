/*
 * Computes the figures of strikes, blows, revivals and timed effects from plain inputs and a
 * random source, without touching the round's state. A strike's damage is built up step by step,
 * each step scaling, replacing or adding to what the earlier ones left, so their order decides the
 * result. Item conditions stand left of their draw, so an unequipped item consumes none.
 */
#include "game/battle/KnightStrike.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/catalogue/ItemCodes.h"

namespace game {

namespace {

constexpr int32_t kOutrightKill = 99999999;

int32_t times(int32_t d, float factor) {
    return engine::truncToInt(float(d) * factor);
}

}  // namespace

StrikeOutcome strikeOf(const StrikeInput& in, engine::Random& rnd) {
    StrikeOutcome out;
    const auto is = [&](int32_t code) { return in.item == code; };
    const int32_t c = rnd.percent();
    int32_t d = engine::truncToInt(in.ATK);
    // At 25 of 100 health the factor is 1.75, at full health 1. MaxHealth must not be 0.
    if (is(ItemCode::LostHealthAttack)) d = times(d, (1 - in.Health / in.MaxHealth) + 1);
    if (is(ItemCode::Chain)) d = times(d, in.HitAddAttack * 0.05f + 1);
    // CriPro 10 makes draws 0 to 9 critical. CriQuan is a percentage, so 200 turns 12 into 24.
    if (c < in.CriPro) {
        out.critical = true;
        d = engine::truncToInt(float(d) * 0.01f * float(in.CriQuan));
        if (is(ItemCode::InstantKill) && rnd.percent() == 0) d = kOutrightKill;
    }
    if (is(ItemCode::AnimalSlayer) && in.enemyType == "동물") d = times(d, 1.5f);
    if (is(ItemCode::HumanSlayer) && in.enemyType == "인간") d = times(d, 1.5f);
    // Replaces the damage so far with the enemy's health; a parry counter or an item factor below
    // can still raise it.
    if (rnd.percent() < in.DeathShot) d = in.enemyHealth;
    // The counter's share comes from ATK, not from d, so a critical doesn't enlarge it: ATK 40 at
    // 25 % adds 10.
    if (in.parried)
        d = engine::addSaturating(d, engine::truncToInt(in.ATK * (float(in.ParryingAttack) * 0.01f)));
    if (is(ItemCode::Bleeding) && rnd.percent() < 50) out.bleeding = true;
    if (is(ItemCode::MoonSlash) && rnd.percent() < 30) {
        out.moonSlash = true;
        d = times(d, 1.5f);
    }
    if (is(ItemCode::Stun) && rnd.percent() <= 4) out.stun = true;
    if (is(ItemCode::WaterStrike) && rnd.percent() < 30) {
        out.water = true;
        d = times(d, 1.7f);
    }
    if (is(ItemCode::FireStrike) && rnd.percent() < 100) {
        out.fire = true;
        d = times(d, 1.4f);
    }
    if (is(ItemCode::SelfHarm) && rnd.percent() <= 4) out.selfHarm = true;
    if (is(ItemCode::Lightning) && rnd.percent() <= 4) {
        out.thunder = true;
        d = times(d, 3.5f);
    }
    if (is(ItemCode::Freezing)) out.freezing = true;
    if (is(ItemCode::Petrify) && rnd.percent() <= 9) out.petrify = true;
    out.damage = d;
    return out;
}

int32_t earthquakeOf(int32_t item, int32_t damage, engine::Random& rnd) {
    if (item != ItemCode::Earthquake || rnd.percent() > 9) return -1;
    return times(damage, 0.2f);
}

float strikeStamina(float surcharge, int32_t hitAddStemina) {
    return surcharge * (float(hitAddStemina) * 0.01f) + 10;
}

// Attack 20 against DEF 5 leaves 15, and a parry at 20 % makes it 12. The clamp comes last because
// a DEF above the attack gives a negative value.
float blowDamage(int32_t attack, const BlowInput& in, engine::Random& rnd) {
    int32_t v = engine::addSaturating(attack, -int64_t{engine::truncToInt(in.DEF)});
    if (in.parried) v = engine::truncToInt((float(in.ParryingDefense) * -0.01f + 1) * float(v));
    if (in.item == ItemCode::LessDamageTaken) v = times(v, 0.8f);
    if (rnd.percent() < in.GGBG) v = 0;
    return float(std::max(v, 0));
}

bool freeParry(int32_t item, engine::Random& rnd) {
    return item == ItemCode::FreeParry && rnd.percent() < 30;
}

// FreeRevival needs its pair and works while the caller's flag is unset; ChanceRevival has no such
// limit and revives on draws 0 to 14.
Fall fallOf(int32_t item, bool ownsPair, bool freeRevivalUsed, engine::Random& rnd) {
    if (item == ItemCode::FreeRevival && ownsPair && !freeRevivalUsed) return Fall::FreeRevival;
    if (item == ItemCode::ChanceRevival) return rnd.percent() < 15 ? Fall::ChanceRevival : Fall::Dies;
    return Fall::Dies;
}

float cursedDrain(float maxHealth) {
    return float(engine::truncToInt(maxHealth * 0.01f));
}

float staminaStep(float maxStemina) {
    return float(engine::truncToInt(maxStemina * 0.1f));
}

int32_t staminaSteps(int32_t item, int32_t steps) {
    return item == ItemCode::FasterStamina ? engine::truncToInt(float(steps) * 0.3f) : steps;
}

float drainOf(int32_t attack) {
    return float(attack) * 0.3f;
}

// Returns the new health total, not the amount healed, with no cap applied here: 40 health and an
// enemy maximum of 100 give 55.
int32_t killHealing(int32_t health, int32_t enemyMaxHealth) {
    return engine::truncToInt(float(enemyMaxHealth) * 0.15f + float(health));
}

}  // namespace game
