/*
 * Tests the arithmetic of a boss duel on bare BossPhases values, with no scene and no input. setUp
 * takes the player's numbers and the boss's three healths and attacks; after that HitDamage lowers
 * BHealth, Damage lowers Health, and the value before the blow stays in BExHealth or ExHealth. The
 * phase moves on only when the caller asks through NextPhase, which returns false in the last
 * phase. patternLengths and gaugeFill work from their arguments alone.
 */
#include "game/boss/BossPhases.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Boss 0: MaxHealth 20/30/40, Attack 10/15/20, Pattern 3/3/4.
constexpr std::array<int32_t, 3> kBoss0Health{20, 30, 40}, kBoss0Attack{10, 15, 20}, kBoss0Pattern{3, 3, 4};

// Correct traces needed per phase when every exchange is won, as the duel's checks run them.
std::array<int, 3> tracesPerPhase(BossPhases& p, int item) {
    std::array<int, 3> n{};
    // The limit of 100 blows ends the loop if the phases never finish; the counts then fail the
    // comparison instead of hanging the test.
    for (int guard = 0; guard < 100; ++guard) {
        p.HitDamage(p.ATK, item);
        // The blow is counted before NextPhase runs, while Phase still names the phase that took
        // it.
        ++n[p.Phase];
        if (p.BHealth == 0 && !p.NextPhase()) break;
    }
    return n;
}

TEST(BossPhases, Boss0WithAttack12NeedsTwoThreeAndFourTraces) {
    BossPhases p;
    p.setUp(150, 12, 999, kBoss0Health, kBoss0Attack);
    EXPECT_EQ(p.BHealth, 20);
    // Blows of 12 first reach 20, 30 and 40 at 24, 36 and 48. The surplus of a blow is lost at the
    // phase change: if it were carried over, the last phase would need only 3.
    EXPECT_EQ(tracesPerPhase(p, -1), (std::array<int, 3>{2, 3, 4}));
    EXPECT_EQ(p.Phase, 2);
    EXPECT_EQ(p.BHealth, 0);
    EXPECT_FALSE(p.NextPhase());
    EXPECT_EQ(p.Phase, 2);
}

TEST(BossPhases, FailedExchangesCostThePhaseAttackIgnoringDefenceAndClampAtZero) {
    BossPhases p;
    p.setUp(50, 12, 1000, kBoss0Health, kBoss0Attack);
    for (float expected : {10.0f, 15.0f, 20.0f}) {
        float before = p.Health;
        EXPECT_FALSE(p.Damage(p.currentBossAttack()));
        EXPECT_EQ(before - p.Health, expected);
        EXPECT_EQ(p.ExHealth, before);
        // Health goes 50, 40, 25, 5. The third call finds no further phase and leaves the attack
        // at 20 for the blow below.
        p.NextPhase();
    }
    EXPECT_EQ(p.Health, 5);
    EXPECT_TRUE(p.Damage(p.currentBossAttack()));  // 5 - 20 stops at 0
    EXPECT_EQ(p.Health, 0);

    BossPhases exact;
    exact.setUp(10, 12, 0, kBoss0Health, kBoss0Attack);
    EXPECT_TRUE(exact.Damage(exact.currentBossAttack()));  // exactly 0 counts as a fall too
}

TEST(BossPhases, Item19AddsSeventyPercentAndBossHealthClampsAtZero) {
    struct Case {
        float atk;
        int item;
        float bossHealth;
        float expected;
    } cases[] = {
        {37, 19, 100, 38},   // trunc(37 * 1.7f) = 62
        {37, 40, 100, 63},   // item 40 does not lend item 19's boss bonus here
        {12.9f, -1, 20, 8},  // the blow is truncated first
        {50, -1, 20, 0},     // never below 0
    };
    for (const Case& c : cases) {
        BossPhases p;
        p.setUp(100, 0, 0, {static_cast<int32_t>(c.bossHealth), 1, 1}, kBoss0Attack);
        // In the first case 37 * 1.7 is 62.9, cut to 62, which leaves 38; rounding up would leave
        // 37.
        p.HitDamage(c.atk, c.item);
        EXPECT_EQ(p.BHealth, c.expected) << c.atk << " item " << c.item;
        EXPECT_EQ(p.BExHealth, c.bossHealth);
    }
}

// Item 24 takes one cube off each phase, so 3, 3, 4 becomes 2, 2, 3. The record must stay as it
// was, or each later duel would start from lengths already shortened.
TEST(BossPhases, Item24ShortensTheRoundsCopyOnly) {
    std::array<int32_t, 3> record = kBoss0Pattern;
    EXPECT_EQ(BossPhases::patternLengths(record, 24), (std::array<int32_t, 3>{2, 2, 3}));
    EXPECT_EQ(record, kBoss0Pattern);
    EXPECT_EQ(BossPhases::patternLengths(record, -1), (std::array<int32_t, 3>{3, 3, 4}));
    EXPECT_EQ(BossPhases::patternLengths(record, 40), (std::array<int32_t, 3>{3, 3, 4}));
}

TEST(BossPhases, GaugeSlidesInFiveStepsToTheNewValue) {
    // 150 -> 140 of 150: fills 0.98667, 0.97333, ..., exactly 140/150 at the fifth step.
    float last = 0;
    for (int k = 0; k < 5; ++k) {
        // Step k shows the old value plus (k + 1) fifths of the change, so k = 0 already differs
        // from the start: 148 of 150 here, and 6 of 30 in the refill below.
        float f = BossPhases::gaugeFill(150, 140, 150, k);
        if (k > 0) {
            EXPECT_LT(f, last);
        }
        last = f;
    }
    EXPECT_FLOAT_EQ(last, 140.0f / 150.0f);
    EXPECT_FLOAT_EQ(BossPhases::gaugeFill(0, 30, 30, 0), 0.2f);  // a refill after a phase change
}

TEST(BossPhases, TutorialBossFallsInOneTraceAndHitsForNothingInItsFirstPhase) {
    BossPhases p;
    p.setUp(150, 10, 3, kBoss0Health, kBoss0Attack);
    std::array<int32_t, 3> lengths = BossPhases::patternLengths(kBoss0Pattern, 24);
    // The lengths go in already shortened by item 24 and must come out the same.
    p.applyTutorial(lengths);
    EXPECT_EQ(lengths, (std::array<int32_t, 3>{2, 2, 3}));
    EXPECT_FALSE(p.Damage(p.currentBossAttack()));
    EXPECT_EQ(p.Health, 150);
    p.HitDamage(p.ATK, -1);
    EXPECT_EQ(p.BHealth, 0);
    EXPECT_TRUE(p.NextPhase());
    // The easing ends with the first phase: 30 and 15 are boss 0's ordinary health and attack for
    // its second.
    EXPECT_EQ(p.BHealth, 30);
    EXPECT_EQ(p.currentBossAttack(), 15);
}

}  // namespace
}  // namespace game
