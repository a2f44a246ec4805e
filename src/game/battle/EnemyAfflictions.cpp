#include "game/battle/EnemyAfflictions.h"

#include "engine/core/Math.h"

namespace game {

bool EnemyAfflictions::bleed() {
    if (Blooding) {
        BloodDur += kBleedSteps;
        return false;
    }
    BloodDur = kBleedSteps;
    Blooding = true;
    return true;
}

EnemyAfflictions::BleedStep EnemyAfflictions::bleedStep() const {
    if (BloodDur == 0) return BleedStep::End;
    return BloodDur % kBleedEvery == 0 ? BleedStep::Blow : BleedStep::None;
}

int32_t EnemyAfflictions::bleedBlow(int32_t maxHealth, bool end) {
    return engine::truncToInt(static_cast<float>(maxHealth) * (end ? 0.1f : 0.05f));
}

bool EnemyAfflictions::stun() {
    if (Stunning) {
        StunDur += kStunSeconds;
        return false;
    }
    StunDur = kStunSeconds;
    Stunning = true;
    return true;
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
