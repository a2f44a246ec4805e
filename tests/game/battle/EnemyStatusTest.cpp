/*
 * Puts bleeding, stun, slowing and stone on an enemy and counts frames until each effect acts or
 * ends. Most cases place the enemy far away so that the knight cannot disturb its health or state,
 * while the attack case needs it close enough to fight. Frame counts assume 60 frames a second, so
 * a change of step length breaks them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "game/battle/BattleBench.h"
#include "game/battle/PlayerDamageText.h"

namespace game::testing {
namespace {

using EnemyStatus = BattleBench;

// The enemy stands far from the knight: nothing but the effects changes its health.
void farEnemy(engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots) {
    enemyAt(ctx, roots, "Human", 40);
}

// The shares come from the maximum health, cut to whole numbers: 90 gives 4, 4 and 9, leaving 86,
// 82 and 73, whereas a tenth of the remaining 82 would be 8. With 19 the first two ticks take 0
// and still show "-0".
TEST_F(EnemyStatus, BleedingDealsFiveFiveAndTenPercentAtItsFiftiethHundredthAndLastStep) {
    struct Case {
        int maxHealth;
        int ticks[3];
    } cases[] = {{90, {4, 4, 9}}, {19, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxHealth);
        start(7, farEnemy);
        frames(1);
        EnemyScript& e = enemy();
        // All three healths are set together so that the enemy starts full, with no difference
        // left for the gauge.
        e.MaxHealth = e.Health = e.ExHealth = c.maxHealth;
        e.getBlooding();  // its first step runs now; one more every frame
        ASSERT_TRUE(e.BloodEffectD);
        int expected = c.maxHealth;
        for (int tick = 0; tick < 3; ++tick) {
            frames(49);
            EXPECT_EQ(e.Health, expected) << "before tick " << tick;
            frames(1);
            expected -= c.ticks[tick];
            EXPECT_EQ(e.Health, expected) << "tick " << tick;
            EXPECT_EQ(e.DamageTextDummy->get<PlayerDamageText>()->Text, "-" + std::to_string(c.ticks[tick]));
        }
        EXPECT_FALSE(e.status.Blooding);
        // The status clears on the last tick, but the effect object needs one more frame to go.
        frames(1);
        EXPECT_FALSE(e.BloodEffectD.alive());
        // Each case needs a fresh game, so the fixture is rebuilt by hand. SetUp comes last
        // because the framework calls TearDown once more after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(EnemyStatus, AStunGivenAgainHalfASecondLaterLastsFourSecondsFromTheFirst) {
    start(7, farEnemy);
    frames(1);
    EnemyScript& e = enemy();
    e.getStun();
    ASSERT_TRUE(e.StunEffectD);
    frames(30);
    e.getStun();
    EXPECT_EQ(e.status.StunDur, 3);
    // The second stun is added to the first: it ends at frame 240, where a restarted two-second
    // stun would end at frame 150. One frame earlier it must still hold.
    frames(240 - 30 - 1);
    EXPECT_TRUE(e.status.Stunning);
    frames(1);
    EXPECT_FALSE(e.status.Stunning);
    EXPECT_EQ(e.status.StunDur, 0);
    EXPECT_FALSE(e.StunEffectD.alive());
}

// An enemy right in front of the knight that fights.
void nearEnemy(engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots) {
    enemyAt(ctx, roots, "Human", 0.6f);
}

TEST_F(EnemyStatus, AStunnedEnemyFinishesItsSwingThenStartsNoneUntilTheStunEnds) {
    start(7, nearEnemy);
    EnemyScript& e = enemy();
    engine::Animator& anim = *e.gameObject().get<engine::Animator>();
    // Hit by the stunning strike while an attack was already asked for.
    anim.setTrigger("isHit");
    frames(1);
    ASSERT_TRUE(anim.isInState("hit"));
    // This trigger is left pending when the stun arrives, so the loop below proves that an attack
    // already asked for is held back too.
    anim.setTrigger("isAttack2");
    e.getStun();
    int attackFrames = 0;
    for (int i = 0; i < 114 && e.status.Stunning; ++i) {  // just under the stun's two seconds
        frames(1);
        if (anim.isInState("attack")) ++attackFrames;
    }
    EXPECT_EQ(attackFrames, 0) << "no swing begins while stunned";
    // Runs frames until the condition holds or the limit is spent, and returns the condition's
    // final value, so a timeout fails the assertion.
    auto until = [&](auto done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
        return done();
    };
    ASSERT_TRUE(until([&] { return !e.status.Stunning; }, 30));
    EXPECT_TRUE(until([&] { return anim.isInState("attack"); }, 90)) << "it fights again after the stun";
}

TEST_F(EnemyStatus, SlowingHalvesTheAttackSpeedOnceStoneStopsItAndTintsFollowInOrder) {
    start(7, farEnemy);
    frames(1);
    EnemyScript& e = enemy();
    auto& sprite = *e.gameObject().get<engine::SpriteRenderer>();
    e.getFreezing();
    e.getFreezing();
    // Slowing twice still halves once: 0.3 becomes 0.15, not 0.075.
    EXPECT_FLOAT_EQ(e.ATKSpeed, 0.15f);
    frames(1);
    EXPECT_EQ(sprite.color, (engine::Color{0.5f, 0.5f, 1, 1}));
    e.getBlooding();
    frames(1);
    EXPECT_EQ(sprite.color, (engine::Color{0.5f, 0.5f, 1, 1})) << "slowing paints over bleeding";
    e.getStoned();
    EXPECT_FLOAT_EQ(e.ATKSpeed, 0);
    // Speeds change at the call itself, but the tint needs a frame to reach the sprite.
    frames(1);
    EXPECT_EQ(sprite.color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
}  // namespace game::testing
