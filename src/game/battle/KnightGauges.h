#pragma once
// The knight's two gauges and its timed effects as plain state with their rules, so the round's
// arithmetic can be tested without a world. Playersc holds one of each and does the engine side (bars,
// labels, effects, routines); the field names are the round's own (scenarios read them by name).

#include <cstdint>
#include <optional>

namespace game {

// Stamina: spent by strikes and dashes, refilled one step at a time while regeneration is on.
struct StaminaGauge {
    float Stemina = 0;
    float MaxStemina = 10;
    bool HealStem = true;  // off while the knight's body plays a hit reaction
    int32_t HealStemCount = 0;
    int32_t HealStemSpeed = 10;     // steps between two refills
    float ExStem = 0, StemDes = 0;  // the bar's shown fill and the fill it heads for

    // Spends `value`; true when some is left over (the bar flashes), false when the gauge ran dry.
    bool use(float value);
    // The regeneration step before its wait: counts while regeneration is on and the gauge not full.
    void countRefill();
    // After the wait: refills one step once the count has reached the speed; true when it did.
    bool refill();
    // The bar's next fill from the one shown: halfway towards the gauge.
    float barFill(float shown);
};

// The parry gauge: fills a step per frame, a press spends it whole (item NoParryCost keeps it).
struct ParryGauge {
    float ParringCount = 0;
    float MaxParringCount = 100;
    float ExParring = 0, ParringDes = 0;  // the bar's shown fill and the fill it heads for
    float Parringalpha = 1;               // the bar's own alpha, taken at the round's start
    bool ParringTiming = false;           // an enemy's attack can be parried now

    bool full() const { return ParringCount == MaxParringCount; }
    // One fill step from the bar's shown fill: the bar's next fill, or nothing once the gauge is full
    // (the bar is then dimmed).
    std::optional<float> fillStep(float shown);
    // The parry label's alpha: bright while a full gauge meets an open window.
    float labelAlpha() const { return ParringTiming && full() ? 0.8f : Parringalpha; }

    enum class Press { Refused, Missed, Countered };
    // What a press of the parry button does: refused while the knight cannot act or the gauge is not
    // full, missed outside an enemy's window, else a counter.
    Press press(bool canAct) const;
    // Empties the gauge after a press, unless the knight's item keeps it.
    void spend(bool keep) {
        if (!keep) ParringCount = 0;
    }
};

// The timed item effects' counters (regeneration, cursed drain) and the camera's glide at death.
struct TimedEffects {
    static constexpr int32_t kGlideSteps = 10;

    int32_t HealCount = 0;
    int32_t DealCount = 0;
    int32_t UpdateCameraCount = 0;
    float UpdateCameraPos = 0;

    // Regeneration before its wait: counts while hurt and out of reach, starts over within reach;
    // stands still while the round is paused.
    void countHeal(bool paused, bool outOfReach, bool hurt);
    // After the wait: true (and the count starts over) when a regeneration is due.
    bool healDue(bool running, bool hurt);
    // The cursed drain before its wait: counts while the knight lives and the round runs.
    void countDrain(bool running, bool alive);
    // After the wait: true (and the count starts over) when a drain is due.
    bool drainDue(bool running, bool alive);

    void startGlide() { UpdateCameraCount = 0; }
    // The glide's step towards the knight, taken at its first step (a tenth of the way).
    float glideStep(float holderX, float restX);
    // Counts a glide step; true once the glide has taken all of them.
    bool advanceGlide() { return ++UpdateCameraCount == kGlideSteps; }
};

}  // namespace game
