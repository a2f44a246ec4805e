// The enemy's status effects without a world: how long bleeding and stun last and what bleeding costs.
#include "game/battle/EnemyAfflictions.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

using Step = EnemyAfflictions::BleedStep;

// Runs a bleeding to its end and returns the blows it deals, the last one included.
std::vector<int32_t> bleedOut(EnemyAfflictions& a, int32_t maxHealth) {
    std::vector<int32_t> blows;
    for (int guard = 0; guard < 10000; ++guard) {
        a.countBleed();
        const Step step = a.bleedStep();
        // The ending step leaves the loop without adding an ordinary blow; the larger closing blow
        // is added once after it.
        if (step == Step::End) break;
        if (step == Step::Blow) blows.push_back(EnemyAfflictions::bleedBlow(maxHealth, false));
    }
    blows.push_back(EnemyAfflictions::bleedBlow(maxHealth, true));
    a.endBleed();
    return blows;
}

TEST(EnemyAfflictions, BleedingDealsTwoSmallBlowsAndAFinalOne) {
    EnemyAfflictions a;
    ASSERT_TRUE(a.bleed());
    EXPECT_EQ(bleedOut(a, 100), (std::vector<int32_t>{5, 5, 10}));
    EXPECT_FALSE(a.Blooding);
    EXPECT_EQ(a.BloodDur, 0);
}

// One bleeding lasts kBleedSteps, and 40 counted steps leave 110 of them. The second call adds a
// whole duration to that rest and returns false, which tells the caller to start nothing new.
TEST(EnemyAfflictions, ASecondBleedingLengthensTheFirst) {
    EnemyAfflictions a;
    ASSERT_TRUE(a.bleed());
    for (int i = 0; i < 40; ++i) a.countBleed();
    EXPECT_FALSE(a.bleed()) << "no second routine";
    EXPECT_EQ(a.BloodDur, 110 + EnemyAfflictions::kBleedSteps);
    EXPECT_EQ(bleedOut(a, 40).size(), 6u) << "five blows of 2 then the last of 4";
}

// A blow is 5 % of the maximum health, the ending one 10 %, with the fraction cut off: 39 gives
// 1.95 and so 1, or 3.9 and so 3 at the end.
TEST(EnemyAfflictions, BlowsRoundDownAndAreZeroForTinyEnemies) {
    struct Case {
        int32_t maxHealth;
        bool end;
        int32_t blow;
    } cases[] = {{100, false, 5}, {100, true, 10}, {39, false, 1},
                 {39, true, 3},   {19, false, 0},  {9, true, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(EnemyAfflictions::bleedBlow(c.maxHealth, c.end), c.blow)
            << c.maxHealth << (c.end ? " end" : "");
}

TEST(EnemyAfflictions, StunLastsTwoSecondsAndStacks) {
    EnemyAfflictions a;
    ASSERT_TRUE(a.stun());
    a.countStun();
    EXPECT_FALSE(a.stunOver());
    EXPECT_FALSE(a.stun()) << "a stun while stunned lengthens it";
    EXPECT_EQ(a.StunDur, 3);
    // The one second counted before the second stun is included. StunDur goes 2, 1, then 3 after
    // the second stun, and three more counts bring the total to 4.
    int seconds = 1;
    for (; !a.stunOver(); ++seconds) a.countStun();
    EXPECT_EQ(seconds, 4);
    a.endStun();
    EXPECT_FALSE(a.Stunning);
}

TEST(EnemyAfflictions, SlowingAndStoneApplyOnce) {
    EnemyAfflictions a;
    // freeze takes the present speed and returns the new one. The second call finds Freezing set
    // and hands its argument back unchanged.
    EXPECT_FLOAT_EQ(a.freeze(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(a.freeze(0.25f), 0.25f) << "slowing does not halve twice";
    EXPECT_FLOAT_EQ(a.stone(0.25f), 0);
    EXPECT_TRUE(a.Freezing && a.Stoned);
}

}  // namespace
}  // namespace game
