#include <gtest/gtest.h>

#include <vector>

#include "game/battle/BattleBench.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BladeScript.h"

namespace game::testing {
namespace {

using Swipe = BattleBench;

// An enemy right in front of the knight keeps the round in combat; it does not attack. The camera
// shows 4 world units of height, so that 45 screen points are 0.25 world units exactly.
void combatRound(engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots) {
    enemyAt(ctx, roots, "Human", 0.6f);
    ctx.world().findWithTag("MainCamera")->get<engine::Camera>()->size = 2;
}

TEST_F(Swipe, EveryChangeOfDirectionInOneTouchRequestsAStrike) {
    struct Move {
        float dx, dy;
        int frames;
        float cameraDx = 0;  // world units per frame: a strike's step or shake moving the camera
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        int strikes;
    } cases[] = {
        {"right, then back left", {{45, 0, 5}, {-45, 0, 5}}, 2},
        {"right, a pause, right again", {{45, 0, 4}, {0, 0, 10}, {45, 0, 4}}, 1},
        {"right, a pause while the camera shakes and steps, right again",
         {{45, 0, 4}, {0, 0, 5, 0.08f}, {0, 0, 5, -0.05f}, {45, 0, 4}},
         1},
        {"a zigzag", {{45, 0, 2}, {0, 45, 2}, {-45, 0, 2}, {0, -45, 2}}, 4},
        {"equal motion counts as vertical", {{45, 0, 3}, {45, 45, 3}}, 2},
        {"too slow to count", {{2, 0, 10}}, 0},
    };
    start(7, combatRound);
    frames(1);
    enemy().PosAttack = false;
    frames(30);
    ASSERT_EQ(probe().road.Status, 2) << "the enemy in front should have started combat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app_->recorder()->clear();
        engine::Vec2 p{640, 360};  // the camera's centre: 45 screen points are 0.25 world units exactly
        driver_->touchDown(p);
        frames(1);
        auto& blade = *world().findObjectOfType<BladeScript>();
        EXPECT_TRUE(blade.isCutting);
        ASSERT_TRUE(blade.currentBladeTrail);
        engine::ObjectRef trail = blade.currentBladeTrail;
        for (const Move& m : c.moves)
            for (int i = 0; i < m.frames; ++i) {
                if (m.cameraDx != 0)
                    world().findWithTag("MainCamera")->transform().translate({m.cameraDx, 0, 0});
                p = {p.x + m.dx, p.y + m.dy};
                driver_->touchMove(p);
                frames(1);
            }
        driver_->touchUp(p);
        frames(1);
        EXPECT_FALSE(blade.isCutting);
        EXPECT_EQ(recorded(engine::RecordingAudio::Kind::Vibration), c.strikes);
        EXPECT_TRUE(trail.alive()) << "the trail outlives the swipe by a second";
        frames(61);
        EXPECT_FALSE(trail.alive());
    }
}

// The trail is drawn only once the finger slides, and fades to nothing over the second it outlives the
// swipe; a press that does not slide (a button, a desktop key, a tap) never draws it.
TEST_F(Swipe, TheTrailShowsForASlideAndFadesOutOverASecond) {
    struct Case {
        const char* name;
        float dx;         // screen points per frame while held
        int heldFrames;   // 0: down and up within one frame
        bool drawn;
    } cases[] = {
        {"a slide", 45, 5, true},
        {"a press held still", 0, 20, false},
        {"a tap within one frame", 0, 0, false},
    };
    start(7, combatRound);
    frames(1);
    enemy().PosAttack = false;
    frames(30);
    ASSERT_EQ(probe().road.Status, 2);
    auto& blade = *world().findObjectOfType<BladeScript>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Vec2 p{640, 360};
        driver_->touchDown(p);
        if (c.heldFrames == 0) driver_->touchUp(p);
        frames(1);
        ASSERT_TRUE(blade.currentBladeTrail);
        engine::ObjectRef trail = blade.currentBladeTrail;
        auto* sprite = trail.get()->get<engine::SpriteRenderer>();
        auto drawn = [&] { return trail.alive() && sprite->visible && sprite->color.a > 0.01f; };
        bool everDrawn = drawn();
        for (int i = 0; i < c.heldFrames; ++i) {
            p.x += c.dx;
            driver_->touchMove(p);
            frames(1);
            everDrawn = everDrawn || drawn();
        }
        if (c.heldFrames > 0) {
            driver_->touchUp(p);
            frames(1);
        }
        EXPECT_EQ(everDrawn, c.drawn);
        float before = sprite->color.a;
        frames(30);
        if (c.drawn) {
            ASSERT_TRUE(trail.alive());
            EXPECT_LT(sprite->color.a, before * 0.65f) << "half a second on, the trail has faded";
            EXPECT_GT(sprite->color.a, before * 0.35f);
        } else {
            EXPECT_FALSE(drawn());
        }
        frames(32);
        EXPECT_FALSE(trail.alive()) << "gone a second after the touch ended";
    }
}

TEST_F(Swipe, ATouchThatWentDownOutsideCombatNeverBecomesASwipe) {
    start(7);
    frames(2);
    ASSERT_EQ(probe().road.Status, 0);
    driver_->touchDown({400, 360});
    frames(1);
    probe().road.Status = 2;
    for (int i = 1; i <= 5; ++i) {
        driver_->touchMove({400.0f + 30 * i, 360});
        frames(1);
    }
    EXPECT_FALSE(world().findObjectOfType<BladeScript>()->isCutting);
    EXPECT_EQ(recorded(engine::RecordingAudio::Kind::Vibration), 0);
}

using Chest = BattleBench;

TEST_F(Chest, OpeningTheChestStartsTheRewardSequenceOnce) {
    // Stage index 10 with one stage unlocked: every call of the reward sequence would unlock one more.
    start(7 + 10, {}, -1, /*chestX=*/30);
    frames(1);
    ASSERT_EQ(user().UnlockedStage, 1);
    world().findWithTag("Chest")->get<engine::Animator>()->setTrigger("open");
    frames(180);
    EXPECT_EQ(world().findWithTag("Chest")->get<engine::Animator>()->currentStateName(), "open");
    EXPECT_EQ(user().UnlockedStage, 2);
}

}  // namespace
}  // namespace game::testing
