/*
 * Steps a small world frame by frame and records the alpha that a GlowingEffect writes into a
 * sprite's colour. The effect changes alpha by 0.05 a frame and reverses direction near its two
 * limits; the tests count frames to find where it turns. They also cover swapped limits and the
 * optional rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/GlowingEffect.h"

namespace game::testing {
namespace {

struct GlowWorld {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    engine::SpriteRenderer* sprite = nullptr;
    GlowingEffect* glow = nullptr;

    GlowWorld(float maxGlow = 0.5f, float minGlow = 0.2f) {
        engine::GameObject& root = world.create("Glow");
        engine::GameObject& child = world.create("Sprite", &root);
        sprite = &child.add<engine::SpriteRenderer>();
        sprite->color = {1, 0.8f, 0.4f, 1};
        glow = &root.add<GlowingEffect>();
        // The effect writes through this pointer straight into the sprite's colour, which is why
        // run can read the result from the sprite.
        glow->glowTint = &sprite->color;
        glow->MaxGlow = maxGlow;
        glow->MinGlow = minGlow;
        world.flushPending();
    }
    // Alpha after each of `n` frames.
    std::vector<float> run(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            world.step(1.0 / 60.0);
            out.push_back(sprite->color.a);
        }
        return out;
    }
};

TEST(GlowingEffectTest, StartsInvisibleAndSwingsBetweenTenAndFiftyFive) {
    GlowWorld g;
    std::vector<float> a = g.run(60);
    EXPECT_NEAR(a[0], 0.05f, 1e-6f) << "from 0 at the start";
    EXPECT_EQ(g.sprite->color.g, 0.8f) << "only the alpha changes";
    // MaxGlow is 0.5, but the turn comes one step beyond it: eleven steps of 0.05 make 0.55.
    EXPECT_NEAR(a[10], 0.55f, 1e-5f);  // the eleventh frame
    EXPECT_LT(a[9], a[10]);
    EXPECT_LT(a[11], a[10]) << "turns after the eleventh frame";
    std::vector<float> swing(a.begin() + 10, a.end());
    EXPECT_NEAR(*std::max_element(swing.begin(), swing.end()), 0.55f, 1e-5f);
    EXPECT_NEAR(*std::min_element(swing.begin(), swing.end()), 0.10f, 1e-5f);
    // 0.55 down to 0.10 in nine steps and back up in nine.
    EXPECT_NEAR(a[19], 0.10f, 1e-5f);
    EXPECT_NEAR(a[28], 0.55f, 1e-5f);
    for (size_t i = 1; i < a.size(); ++i) EXPECT_NEAR(std::abs(a[i] - a[i - 1]), 0.05f, 1e-5f) << i;
}

TEST(GlowingEffectTest, LimitsTheWrongWayRoundTurnEveryFrame) {
    // With the maximum below the minimum, a value can be past both limits at once.
    GlowWorld g(0.1f, 0.4f);
    std::vector<float> a = g.run(12);
    size_t turn = 1;
    while (turn < a.size() && a[turn] > a[turn - 1]) ++turn;
    ASSERT_LT(turn, 6u);
    // Two neighbouring steps must differ in direction. Starting at turn + 1 keeps i - 2 within the
    // vector.
    for (size_t i = turn + 1; i < a.size(); ++i) EXPECT_NE(a[i] > a[i - 1], a[i - 1] > a[i - 2]) << i;
}

TEST(GlowingEffectTest, RotatingSpinsTheOwnObjectTwentyDegreesAFrame) {
    GlowWorld g;
    g.glow->RotatingGlowing = true;
    g.run(3);
    EXPECT_FLOAT_EQ(g.glow->transform().localRotation(), 60.0f);
}

}  // namespace
}  // namespace game::testing
