/*
 * Keeps the counters and flags of an enemy's afflictions; the caller runs the waits and applies
 * the returned blows and speeds.
 */
#include "game/battle/EnemyAfflictions.h"

#include "engine/core/Math.h"

namespace game {

namespace {

// A new affliction starts its routine; one already running is lengthened instead.
bool afflict(bool& on, int32_t& left, int32_t length) {
    if (on) {
        // A second bleeding with 100 steps left makes 250.
        left += length;
        return false;
    }
    left = length;
    on = true;
    return true;
}

}  // namespace

bool EnemyAfflictions::bleed() {
    return afflict(Blooding, BloodDur, kBleedSteps);
}

EnemyAfflictions::BleedStep EnemyAfflictions::bleedStep() const {
    // Tested first because 0 is also a multiple of 50. A single bleeding gives blows at 100 and
    // 50, then the end at 0.
    if (BloodDur == 0) return BleedStep::End;
    return BloodDur % kBleedEvery == 0 ? BleedStep::Blow : BleedStep::None;
}

int32_t EnemyAfflictions::bleedBlow(int32_t maxHealth, bool end) {
    // Fractions are dropped: a maximum of 50 gives 2 per blow and 5 at the end.
    return engine::truncToInt(static_cast<float>(maxHealth) * (end ? 0.1f : 0.05f));
}

bool EnemyAfflictions::stun() {
    return afflict(Stunning, StunDur, kStunSeconds);
}

float EnemyAfflictions::freeze(float atkSpeed) {
    if (Freezing) return atkSpeed;
    Freezing = true;
    return atkSpeed * 0.5f;
}

float EnemyAfflictions::stone(float atkSpeed) {
    if (Stoned) return atkSpeed;
    Stoned = true;
    return 0;
}

}  // namespace game
