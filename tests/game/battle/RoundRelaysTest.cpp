#include <gtest/gtest.h>

#include "game/battle/BattleBench.h"
#include "game/battle/CameraShake.h"
#include "game/battle/PlayerDamageText.h"

namespace game::testing {
namespace {

using RoundRelays = BattleBench;

// A camera with CameraShake, its limits at x -1 and 3, following the bench's knight.
void shakenCamera(engine::World& w, std::vector<engine::GameObject*>& roots) {
    engine::GameObject& lo = w.create("CameraMin");
    lo.transform().setLocalPosition({-1, 0.1f, -10});
    engine::GameObject& hi = w.create("CameraMax");
    hi.transform().setLocalPosition({3, 0.1f, -10});
    engine::GameObject* cam = roots[0];
    auto& shake = cam->add<CameraShake>();
    shake.CameraMinPosition = lo.ref();
    shake.CameraMaxPosition = hi.ref();
    roots.push_back(&lo);
    roots.push_back(&hi);
}

TEST_F(RoundRelays, TheCameraFollowsTheKnightUpToItsLimitAndAShakeEndsAtRest) {
    start(7, shakenCamera, /*withController=*/true);
    frames(1);
    engine::GameObject& cam = *world().findWithTag("MainCamera");
    auto& shake = *cam.get<CameraShake>();
    engine::GameObject& holder = *probe().Character.get();
    holder.transform().translate({1, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(cam.transform().position().x, 1);
    holder.transform().translate({10, 0, 0});
    frames(1);
    EXPECT_EQ(cam.transform().position(), (engine::Vec3{3, 0.1f, -10})) << "held at the right marker";
    const engine::Vec3 rest = cam.transform().position();
    shake.startShake(0.2f, 0.2f);
    int moved = 0;
    while (shake.Shaked && moved < 100) {
        frames(1);
        moved += cam.transform().position() != rest;
    }
    EXPECT_GE(moved, 12);
    EXPECT_LE(moved, 13);
    EXPECT_EQ(cam.transform().position(), rest) << "a shake centred on the marker ends on it";
}

TEST_F(RoundRelays, ANumberFollowsItsObjectAndStaysWhereItWasWhenTheObjectGoes) {
    start(7, [](engine::World& w, auto& roots) { enemyAt(w, roots, "Human", 1.5f); });
    frames(1);
    engine::GameObject& target = enemy().gameObject();
    engine::GameObject& number = PlayerDamageText::show(world(), *world().templates().find("fx/DamageText"),
                                                        *world().findWithTag("Canvas"), &target, "-7");
    engine::ObjectRef ref = number.ref();
    frames(1);
    const engine::Vec3 p = target.transform().position();
    EXPECT_EQ(number.transform().position(), (engine::Vec3{p.x, p.y + 0.25f, 0}));
    EXPECT_EQ(number.getInChildren<engine::UIText>()->text, "-7");
    target.parent()->transform().translate({0.5f, 0, 0});
    frames(1);
    EXPECT_FLOAT_EQ(number.transform().position().x, p.x + 0.5f);
    world().destroy(*target.parent());
    frames(2);
    EXPECT_FLOAT_EQ(number.transform().position().x, p.x + 0.5f);
    frames(60);
    EXPECT_FALSE(ref.alive()) << "gone after a second";
}

}  // namespace
}  // namespace game::testing
