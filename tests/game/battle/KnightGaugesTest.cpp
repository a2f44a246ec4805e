// The knight's gauges and timed effects without a world: spending, refills, the parry press, the
// regeneration and drain counts and the death glide.
#include "game/battle/KnightGauges.h"

#include <gtest/gtest.h>

#include <string>

#include "game/battle/KnightStrike.h"

namespace game {
namespace {

// Spending succeeds, and the bar flashes, only when something is left over. Spending 30 from 50
// leaves 20, while 30 from 30 or from 12 both end at 0 without a flash.
TEST(KnightGauges, SpendingStamina) {
    struct Case {
        float have, spend, left;
        bool flashes;
    } cases[] = {
        {50, 30, 20, true},  // enough: spent, the bar flashes
        {30, 30, 0, false},  // exactly all of it: emptied, no flash
        {12, 30, 0, false},  // too little: emptied, never negative
        {0, 0, 0, false},    // an empty gauge stays empty
        {5, 0.5f, 4.5f, true},
    };
    for (const Case& c : cases) {
        StaminaGauge g;
        g.MaxStemina = 100;
        g.Stemina = c.have;
        EXPECT_EQ(g.use(c.spend), c.flashes) << c.have << " - " << c.spend;
        EXPECT_EQ(g.Stemina, c.left) << c.have << " - " << c.spend;
    }
}

// A refill adds 10 here once the count reaches HealStemSpeed, and the count then starts again, so
// 20 steps give two refills. The sum is not cut at the maximum: 95 becomes 105.
TEST(KnightGauges, StaminaRefillsEverySpeedStepsUntilFull) {
    struct Case {
        const char* what;
        bool regen;
        float from, max;
        int speed, steps;
        float after;
    } cases[] = {
        {"one refill at the speed", true, 0, 100, 10, 10, 10},
        {"not before it", true, 0, 100, 10, 9, 0},
        {"two refills", true, 0, 100, 10, 20, 20},
        {"regeneration off", false, 0, 100, 10, 50, 0},
        {"a full gauge does not count", true, 100, 100, 10, 30, 100},
        {"the last refill may pass the maximum", true, 95, 100, 10, 10, 105},
    };
    for (const Case& c : cases) {
        StaminaGauge g;
        g.HealStem = c.regen;
        g.Stemina = c.from;
        g.MaxStemina = c.max;
        g.HealStemSpeed = c.speed;
        for (int i = 0; i < c.steps; ++i) {
            // Counting comes before refilling, so the tenth round already brings the refill.
            g.countRefill();
            g.refill();
        }
        EXPECT_FLOAT_EQ(g.Stemina, c.after) << c.what;
    }
}

// A bar moves half of the way to its aim on each call. With stamina at 50 of 100 the aim is 0.5,
// so 1.0 becomes 0.75 and then 0.625.
TEST(KnightGauges, BarsMoveHalfwayAndTheParryBarStopsWhenFull) {
    StaminaGauge s;
    s.MaxStemina = 100;
    s.Stemina = 50;
    EXPECT_FLOAT_EQ(s.barFill(1.0f), 0.75f);
    EXPECT_FLOAT_EQ(s.barFill(0.75f), 0.625f);

    ParryGauge p;
    p.ParringCount = 98;
    // This check also advances the gauge, from 98 to 99. The next line depends on it: it aims at
    // 0.99 and only then raises the count to 100.
    ASSERT_TRUE(p.fillStep(0.5f).has_value());
    EXPECT_FLOAT_EQ(*p.fillStep(0.9f), (0.99f + 0.9f) * 0.5f) << "the aim is taken before the step";
    EXPECT_TRUE(p.full());
    EXPECT_FALSE(p.fillStep(1.0f).has_value()) << "a full gauge is dimmed, not filled";
    EXPECT_EQ(p.ParringCount, 100);
}

// A counter needs a knight who can act, a full gauge and an open window. Without the first two the
// press is refused, and with only the window lacking it is missed. The label ignores whether the
// knight can act: it is 0.8 with a full gauge and an open window, otherwise Parringalpha.
TEST(KnightGauges, ParryPressAndLabel) {
    struct Case {
        const char* what;
        bool canAct;
        float gauge;
        bool window;
        ParryGauge::Press press;
        float label;
    } cases[] = {
        {"a counter", true, 100, true, ParryGauge::Press::Countered, 0.8f},
        {"outside the window", true, 100, false, ParryGauge::Press::Missed, 0.4f},
        {"gauge not full", true, 99, true, ParryGauge::Press::Refused, 0.4f},
        {"knight cannot act", false, 100, true, ParryGauge::Press::Refused, 0.8f},
    };
    for (const Case& c : cases) {
        ParryGauge g;
        g.Parringalpha = 0.4f;
        g.ParringCount = c.gauge;
        g.ParringTiming = c.window;
        EXPECT_EQ(g.press(c.canAct), c.press) << c.what;
        // The label is read after the press and is still bright after a counter, so the press
        // itself does not empty the gauge; that is left to spend.
        EXPECT_FLOAT_EQ(g.labelAlpha(), c.label) << c.what;
    }
    ParryGauge g;
    g.ParringCount = 100;
    g.spend(true);
    EXPECT_EQ(g.ParringCount, 100) << "the item keeps the gauge";
    g.spend(false);
    EXPECT_EQ(g.ParringCount, 0);
}

// The first argument of countHeal is true when the round is paused, while that of healDue is true
// when it runs. The other arguments tell whether the knight is out of reach and whether he is
// hurt.
TEST(KnightGauges, RegenerationCountsOutOfReachAndPausesWithTheMenu) {
    TimedEffects e;
    // One step short of kHealSteps, so the single unpaused count further down is the one that
    // makes healing due.
    for (int i = 0; i < kHealSteps - 1; ++i) e.countHeal(false, true, true);
    EXPECT_FALSE(e.healDue(true, true));
    e.countHeal(true, true, true);
    EXPECT_FALSE(e.healDue(true, true)) << "a paused round does not count";
    e.countHeal(false, true, true);
    EXPECT_FALSE(e.healDue(false, true)) << "nor heals";
    EXPECT_FALSE(e.healDue(true, false)) << "a knight at full health is not healed";
    // A true answer also resets the count, so asking is not free of effect; the refusals before it
    // left the count alone.
    EXPECT_TRUE(e.healDue(true, true));
    EXPECT_EQ(e.HealCount, 0);

    e.HealCount = 50;
    e.countHeal(false, true, false);
    EXPECT_EQ(e.HealCount, 50) << "unhurt: the count stands";
    e.countHeal(false, false, true);
    EXPECT_EQ(e.HealCount, 0) << "within reach: it starts over";
}

// The limit is strict: a count equal to kDrainSteps is not due, and one more is. As with healing,
// the true answer sets the count back to 0.
TEST(KnightGauges, DrainIsDueAfterMoreThanItsSteps) {
    TimedEffects e;
    for (int i = 0; i < kDrainSteps; ++i) e.countDrain(true, true);
    EXPECT_FALSE(e.drainDue(true, true)) << "exactly the steps is not enough";
    e.countDrain(false, true);
    e.countDrain(true, false);
    EXPECT_EQ(e.DealCount, kDrainSteps) << "neither paused nor dead counts";
    e.countDrain(true, true);
    EXPECT_FALSE(e.drainDue(false, true));
    EXPECT_TRUE(e.drainDue(true, true));
    EXPECT_EQ(e.DealCount, 0);
}

// The first call after startGlide fixes the step length. Later calls return it whatever positions
// they are given, so the glide keeps an even pace.
TEST(KnightGauges, DeathGlideTakesItsStepOnceAndEndsAfterTen) {
    TimedEffects e;
    e.startGlide();
    EXPECT_FLOAT_EQ(e.glideStep(2.1f, 1.0f), 0.1f);
    // Starts at 1 for the step already taken above; the loop adds the others until advanceGlide
    // reports the end.
    int steps = 1;
    while (!e.advanceGlide()) {
        EXPECT_FLOAT_EQ(e.glideStep(9.0f, 5.0f), 0.1f) << "the step stays the first one";
        ++steps;
    }
    EXPECT_EQ(steps, TimedEffects::kGlideSteps);
}

}  // namespace
}  // namespace game
