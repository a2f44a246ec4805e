/*
 * Flies missiles through a bench battle and checks, frame by frame, where they are, what they
 * deliver and when they vanish. The tests place an arrow or a fireball by template name and hand
 * the arrow its blow, or let an enemy throw. One frame moves a missile by one step, so the frame
 * counts are step counts and the expected positions follow from them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/ArrowScript.h"
#include "game/battle/BattleBench.h"
#include "game/battle/FireBallScript.h"

namespace game::testing {
namespace {

using Missiles = BattleBench;

// The knight's body stands at x 0 (its holder at y -0.123).
engine::GameObject& missile(engine::World& w, const char* name, engine::Vec3 at) {
    return w.instantiate(name, nullptr, at);
}

TEST_F(Missiles, AnArrowCrossesToItsAimInTwentyStepsAndLandsOnTheGroundLine) {
    start(7);
    frames(1);
    const float y0 = 0.0f;
    engine::GameObject& arrow = missile(world(), "fx/Arrow", {1.0f, y0, 0});
    engine::ObjectRef ref = arrow.ref();
    frames(1);  // start hook and first step
    auto& a = *arrow.get<ArrowScript>();
    EXPECT_FLOAT_EQ(a.AccX, -0.05f);
    // (0 - 1) / 20 gives the -0.05 of AccX. With the step already taken these twenty make 21, so x
    // ends at 1 - 21 x 0.05 = -0.05.
    frames(20);
    EXPECT_NEAR(arrow.transform().position().x, -0.05f, 1e-5) << "21 steps: past the aim by one step";
    EXPECT_NEAR(arrow.transform().position().y, y0, 1e-5) << "back at its starting height after 21 steps";
    // From height 0 it falls below -0.265 at its 24th step and disappears after that step's wait.
    frames(3);
    EXPECT_LE(arrow.transform().position().y, ArrowScript::kGroundY);
    EXPECT_TRUE(ref.alive());
    frames(1);
    EXPECT_FALSE(ref.alive());
}

TEST_F(Missiles, AFireballHitsAtItsFourteenthStepFromOneUnitAway) {
    start(7);
    frames(1);
    engine::GameObject& ball = missile(world(), "fx/FireBall", {1.0f, -0.1f, 0});
    engine::ObjectRef ref = ball.ref();
    // Thirteen steps of 0.05 lead from 1 to 0.35, still short of a hit; the step that hits then
    // ends at 0.2.
    frames(13);
    auto& f = *ball.get<FireBallScript>();
    EXPECT_FALSE(f.Hit);
    EXPECT_NEAR(ball.transform().position().x, 0.35f, 1e-5);
    frames(1);
    EXPECT_TRUE(f.Hit);
    EXPECT_NEAR(ball.transform().position().x, 0.2f, 1e-5);
    EXPECT_EQ(ball.get<engine::Animator>()->currentStateName(), "death");
    frames(30);
    EXPECT_FALSE(ref.alive()) << "its death animation removes it";
}

TEST_F(Missiles, AnArrowOfARemovedThrowerStillLandsItsBlowAndMissilesWaitWhileTheMenuIsOpen) {
    start(7);
    frames(2);
    PlayerscProbe k = probe();
    k.road.EnemyDistance = 0.4f;
    const float health = k.Health;
    ASSERT_GT(health, 0);
    auto blow = std::make_shared<EnemyBlow>(EnemyBlow{10, 0.5f, "Archer 0"});  // the thrower keeps no other part
    engine::GameObject& arrow = missile(world(), "fx/Arrow", {1.0f, 0.0f, 0});
    engine::ObjectRef ref = arrow.ref();
    arrow.get<ArrowScript>()->E = blow;
    // From here the arrow's own reference has to keep the blow alive, as it must when the thrower
    // is gone.
    blow.reset();
    frames(5);
    k.Menuing = true;
    const engine::Vec3 held = arrow.transform().position();
    // Thirty frames outlast the whole flight of about 25, so an arrow that ignored the menu would
    // be gone, not merely displaced.
    frames(30);
    EXPECT_EQ(arrow.transform().position(), held);
    k.Menuing = false;
    frames(30);
    EXPECT_FALSE(ref.alive());
    EXPECT_LT(k.Health, health);
}

TEST_F(Missiles, AnArrowThatFellsTheKnightNamesItsThrowerAndALaterBlowDoesNotRenameIt) {
    start(7, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "Archer", 6.0f, 1.25f); });
    frames(2);
    const EnemyBlowRef blow = enemy().blow();
    EXPECT_EQ(blow->from, "Archer 1") << "its kind and size class";
    // The blow was fetched first: its reference keeps the name readable after the holder, and the
    // enemy with it, is destroyed.
    world().destroy(*enemy().gameObject().parent());  // the thrower is gone: no enemy in front
    frames(1);
    PlayerscProbe k = probe();
    k.road.EnemyDistance = 0.4f;
    k.Health = 1;
    engine::GameObject& arrow = missile(world(), "fx/Arrow", {1.0f, 0.0f, 0});
    arrow.get<ArrowScript>()->E = std::make_shared<EnemyBlow>(EnemyBlow{10, 0.5f, blow->from});
    frames(60);
    ASSERT_LE(k.Health, 0);
    EXPECT_EQ(k.FelledBy, "Archer 1");
    EnemyScript::landBlow(k.knight, EnemyBlow{10, 0.5f, "Bomber 0"});
    EXPECT_EQ(k.FelledBy, "Archer 1") << "the blow that took the last health names the enemy";
}

TEST_F(Missiles, ADevilArchersVolleyHasThreeArrowsOfWhichOnlyTheMiddleAimDelivers) {
    start(7, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "DevilArcher", 1.0f); });
    frames(1);
    enemy().ThrowMissile();
    frames(1);
    auto arrows = world().findObjectsOfType<ArrowScript>();
    ASSERT_EQ(arrows.size(), 3u);
    int delivering = 0;
    for (ArrowScript* a : arrows) {
        // An arrow without a blow has nothing to deliver. E is set on the one arrow aimed at 0.25,
        // so a volley costs the knight one blow, not three.
        if (a->E) {
            ++delivering;
            EXPECT_FLOAT_EQ(a->DestX, 0.25f);
        }
    }
    EXPECT_EQ(delivering, 1);
}

}  // namespace
}  // namespace game::testing
