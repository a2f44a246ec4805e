#pragma once
// The status effects the knight's items put on an enemy (bleeding, stun, slowing, stone) as plain state
// with their rules, so their timing and damage can be tested without a world. EnemyScript holds one and
// runs the routines, effects and blows; the field names are the round's own (scenarios read them).

#include <cstdint>

namespace game {

struct EnemyAfflictions {
    static constexpr int32_t kBleedSteps = 150;  // 10 ms steps a bleeding lasts (a new one adds as many)
    static constexpr int32_t kBleedEvery = 50;   // a bleeding blow every this many steps
    static constexpr int32_t kStunSeconds = 2;   // a stun lasts (a new one adds as long)

    int32_t StunDur = 0;
    bool Stunning = false;
    int32_t BloodDur = 0;
    bool Blooding = false;
    bool Freezing = false;
    bool Stoned = false;

    // A bleeding strike: true when it starts a bleeding, false when it lengthens the one running.
    bool bleed();
    // A bleeding step is counted before its wait; after the wait, what the step does. At the end the
    // last blow lands first, then the bleeding is over.
    void countBleed() { BloodDur -= 1; }
    enum class BleedStep { None, Blow, End };
    BleedStep bleedStep() const;
    void endBleed() { Blooding = false; }
    // The blow of a bleeding step: 5 % of the maximum health, 10 % at its end.
    static int32_t bleedBlow(int32_t maxHealth, bool end);

    // A stunning strike: true when it starts a stun, false when it lengthens the one running.
    bool stun();
    // A stun's second is counted before its wait; after the wait, true once the stun is over.
    void countStun() { StunDur -= 1; }
    bool stunOver() const { return StunDur == 0; }
    void endStun() { Stunning = false; }

    // Slowing halves the attack speed once; stone stops it. Both return the new attack speed.
    float freeze(float atkSpeed);
    float stone(float atkSpeed);
};

}  // namespace game
