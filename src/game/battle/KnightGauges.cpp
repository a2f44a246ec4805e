/*
 * Does the arithmetic of the knight's stamina, parry gauge and timed effects. Refills,
 * regeneration and drain work as a pair of calls around the caller's wait: one counts, the other
 * tests the count and resets it when due. Bar fills are computed from the fill currently shown,
 * which the caller passes in.
 */
#include "game/battle/KnightGauges.h"

#include "game/battle/KnightStrike.h"

namespace game {

bool StaminaGauge::use(float value) {
    // The test is strict: spending 10 of 10 empties the gauge and returns false, just like asking
    // for more than is left.
    if (value < Stemina) {
        Stemina -= value;
        return true;
    }
    Stemina = 0;
    return false;
}

void StaminaGauge::countRefill() {
    if (HealStem && Stemina < MaxStemina) HealStemCount += 1;
}

bool StaminaGauge::refill() {
    if (HealStemCount < HealStemSpeed || Stemina >= MaxStemina) return false;
    HealStemCount = 0;
    Stemina += staminaStep(MaxStemina);
    return true;
}

float StaminaGauge::barFill(float shown) {
    ExStem = shown;
    StemDes = Stemina / MaxStemina;
    // Closes half the gap on each call: shown 1.0 with 4 of 10 left gives 0.7, then 0.55.
    return (StemDes + ExStem) * 0.5f;
}

std::optional<float> ParryGauge::fillStep(float shown) {
    ExParring = shown;
    ParringDes = ParringCount / MaxParringCount;
    if (ParringCount >= MaxParringCount) return std::nullopt;
    // Whole steps from 0 must meet MaxParringCount exactly, because full() compares for equality;
    // a fractional maximum would be passed and never count as full.
    ParringCount += 1;
    return (ParringDes + ExParring) * 0.5f;
}

ParryGauge::Press ParryGauge::press(bool canAct) const {
    if (!canAct || !full()) return Press::Refused;
    return ParringTiming ? Press::Countered : Press::Missed;
}

void TimedEffects::countHeal(bool paused, bool outOfReach, bool hurt) {
    if (paused) return;
    if (!outOfReach)
        HealCount = 0;
    else if (hurt)
        HealCount += 1;
}

bool TimedEffects::healDue(bool running, bool hurt) {
    if (!running || HealCount < kHealSteps || !hurt) return false;
    HealCount = 0;
    return true;
}

void TimedEffects::countDrain(bool running, bool alive) {
    if (running && alive) DealCount += 1;
}

bool TimedEffects::drainDue(bool running, bool alive) {
    // Needs one count more than kDrainSteps, whereas healDue is satisfied at kHealSteps itself.
    if (!running || DealCount <= kDrainSteps || !alive) return false;
    DealCount = 0;
    return true;
}

float TimedEffects::glideStep(float holderX, float restX) {
    // Fixed on the first step only, so later calls return the same stride: holderX 2.1 and restX 0
    // give 0.2 for each of the ten steps.
    if (UpdateCameraCount == 0) UpdateCameraPos = (holderX - 0.1f - restX) / 10;
    return UpdateCameraPos;
}

}  // namespace game
