/*
 * Checks two things that copy their place from another object each frame: the camera, which trails
 * the knight between two marker objects and is shaken on top of that, and a damage number, which
 * hangs over its target. Each test moves the followed object, runs a frame and compares positions,
 * so a frame must pass between a move and its check. The bench supplies the world, the knight and
 * the enemy, and time advances only through the frame calls.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleBench.h"
#include "game/battle/CameraShake.h"
#include "game/battle/PlayerDamageText.h"

namespace game::testing {
namespace {

using RoundRelays = BattleBench;

TEST_F(RoundRelays, TheCameraFollowsTheKnightUpToItsLimitAndAShakeEndsAtRest) {
    start(7);
    frames(1);
    // The camera's limits moved to x -1 and 3 (at y 0.1), close around the knight (the round has set
    // the right one after its road's chest).
    world().find("CameraMin")->transform().setPosition({-1, 0.1f, -10});
    world().find("CameraMax")->transform().setPosition({3, 0.1f, -10});
    engine::GameObject& cam = *world().findWithTag("MainCamera");
    auto& shake = *cam.get<CameraShake>();
    engine::GameObject& holder = *probe().Character.get();
    // The camera keeps the lead on the knight that the scene gives it.
    const float lead = cam.transform().position().x - holder.transform().position().x;
    // One unit keeps the camera short of the right marker, so the lead must be unchanged; the ten
    // units added later push it past x 3, where the marker takes over.
    holder.transform().translate({1, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(cam.transform().position().x, holder.transform().position().x + lead);
    EXPECT_LT(cam.transform().position().x, 3) << "still short of the right marker";
    holder.transform().translate({10, 0, 0});
    frames(1);
    EXPECT_EQ(cam.transform().position(), (engine::Vec3{3, 0.1f, -10})) << "held at the right marker";
    const engine::Vec3 rest = cam.transform().position();
    shake.startShake(0.2f, 0.2f);
    int moved = 0;
    while (shake.Shaked && moved < 100) {
        frames(1);
        // Adds one for each frame that leaves the camera away from its resting place, so the total
        // is the shake's visible length in frames.
        moved += cam.transform().position() != rest;
    }
    EXPECT_GE(moved, 12);
    // 0.2 seconds at 60 frames a second is 12 frames; the thirteenth allows for the time running
    // out just after a frame boundary.
    EXPECT_LE(moved, 13);
    EXPECT_EQ(cam.transform().position(), rest) << "a shake centred on the marker ends on it";
}

TEST_F(RoundRelays, ANumberFollowsItsObjectAndStaysWhereItWasWhenTheObjectGoes) {
    start(7, [](engine::LoadContext& ctx, auto& roots) { enemyAt(ctx, roots, "Human", 1.5f); });
    frames(1);
    engine::GameObject& target = enemy().gameObject();
    engine::GameObject& number = PlayerDamageText::show(world(), *world().templates().find("fx/DamageText"),
                                                        *world().findWithTag("Canvas"), &target, "-7");
    engine::ObjectRef ref = number.ref();
    frames(1);
    // A copy, so it still serves as the base for the checks made after the target is destroyed.
    const engine::Vec3 p = target.transform().position();
    EXPECT_EQ(number.transform().position(), (engine::Vec3{p.x, p.y + 0.25f, 0}));
    EXPECT_EQ(number.getInChildren<engine::UIText>()->text, "-7");
    // Moves the holder rather than the enemy, so the number has to follow the target's world
    // position, which changes through its parent.
    target.parent()->transform().translate({0.5f, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(number.transform().position().x, p.x + 0.5f);
    // Destroying the holder takes the target with it. From here the target reference must not be
    // used, and the number has to keep the last x it was given.
    world().destroy(*target.parent());
    frames(2);
    EXPECT_FLOAT_EQ(number.transform().position().x, p.x + 0.5f);
    frames(60);
    EXPECT_FALSE(ref.alive()) << "gone after a second";
}

}  // namespace
}  // namespace game::testing
