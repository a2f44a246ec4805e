/*
 * Checks that overlapping camera shakes end at the rest position, and that an open round menu
 * keeps the stage banner from starting the duel.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/boss/BossCameraScript.h"
#include "scenarios/boss/BossRound.h"

namespace game::testing {
namespace {

class BossCamera : public BossRound {
  protected:
    BossCameraScript& camera() { return *object("tag:MainCamera").get<BossCameraScript>(); }
    engine::Vec3 at() { return object("tag:MainCamera").transform().localPosition(); }
};

TEST_F(BossCamera, OverlappingShakesComeBackToTheRestPosition) {
    enter(kFirstBossScene);
    const engine::Vec3 rest = at();
    camera().Shake(0.5f, 0.1f);
    frames(2);
    ASSERT_FALSE(at() == rest);
    camera().Shake(0.5f, 0.1f);  // a second cube traced while the first shake runs
    frames(2);
    // The camera may still be displaced here, so its current position must not be taken as the new
    // rest position.
    camera().Shake(0.5f, 0.1f);
    frames(10);
    EXPECT_FALSE(camera().Shaked);
    EXPECT_EQ(at(), rest);
    EXPECT_EQ(camera().originPos, rest);
}

TEST_F(BossCamera, TheBannerDoesNotReleaseTheDuelWhileTheRoundMenuIsOpen) {
    enter(kFirstBossScene);
    boss().SetMenuing(true);
    run("wait 2.5");
    EXPECT_EQ(duel().speed(), 0.0f);
    EXPECT_EQ(duel().currentStateName(), "Wait");
    boss().SetMenuing(false);
    // The fresh load is the counter-check: with no menu open, the banner does start the duel.
    run("load " + std::to_string(kFirstBossScene) + "\nwait 2.5");
    EXPECT_EQ(duel().speed(), 1.0f);
}

}  // namespace
}  // namespace game::testing
