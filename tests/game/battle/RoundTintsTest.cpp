// The tints of the knight and of the enemy in front must survive their own hit animations: the
// animations drive the sprite frames, the round's rules own the colour.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/battle/PlayerscRound.h"

namespace game::testing {
namespace {

class RoundTints : public PlayerscRound {};

TEST_F(RoundTints, HitAnimationsLeaveTheTintsAsTheRoundSetThem) {
    // Bleeding takes precedence over being in front: the second case expects the pale red, not the
    // full red of the first.
    const engine::Color red{1, 0, 0, 1}, bleeding{1, 0.5f, 0.5f, 1}, grey{0.64f, 0.64f, 0.64f, 1};
    const engine::Color white{1, 1, 1, 1};
    struct Case {
        const char* what;
        int scene;
        int item;
        bool bleed;
        engine::Color enemy, knight;
    } cases[] = {
        {"in front, stage 0", 7, -1, false, red, white},
        {"in front and bleeding, stage 30", 37, -1, true, bleeding, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bench is rebuilt for each case, so no tint, bleeding or animation state carries over
        // from the one before.
        TearDown();
        SetUp();
        start({.enemyX = 3, .account = [&](PlayerAccount::User& u) { u.EquippedItem = c.item; }}, c.scene);
        ASSERT_TRUE(until([&] { return probe().road.FrontEnemy.get() != nullptr; }, 30));
        EnemyScript& e = *enemy();
        auto& enemySprite = *e.gameObject().get<engine::SpriteRenderer>();
        auto& enemyAnim = *e.gameObject().get<engine::Animator>();
        // Keeps the enemy far from death, so that a blow of 5 leads to the hit animation and back
        // out of it.
        e.MaxHealth = e.Health = e.ExHealth = 100000;
        if (c.bleed) e.getBlooding();
        // The draw has to be queued before the blows, since whichever roll comes next takes it.
        rnd().queueInt(99);  // not evaded
        e.Hitted2(5);
        // Strikes for 5 more than the knight's defence: with a DEF of 10 the blow is 15.
        round().HitScript2(int(probe().DEF) + 5);
        // Both animations must be seen to start before waiting for their end; otherwise that wait
        // would be met at once, before either had begun, and the colours would prove nothing.
        ASSERT_TRUE(until([&] { return enemyAnim.isInState("hit"); }, 10));
        ASSERT_TRUE(until([&] { return knightAnim().isInState("hit"); }, 10));
        ASSERT_TRUE(until([&] { return !enemyAnim.isInState("hit") && !knightAnim().isInState("hit"); }, 60));
        // Leaves the round two frames after the animations to settle the colours before they are
        // read.
        frames(2);
        EXPECT_EQ(enemySprite.color, c.enemy);
        EXPECT_EQ(body().get<engine::SpriteRenderer>()->color, c.knight);
    }
}

}  // namespace
}  // namespace game::testing
