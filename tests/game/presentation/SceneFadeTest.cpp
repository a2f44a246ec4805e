#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/SceneFade.h"
#include "game/screens/MainScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

class SceneFadeTest : public GameApp {
  protected:
    engine::GameObject& cover() { return *world().findWithTag("Fade"); }
    float alpha() { return tintOf(cover())->a; }
    MainScript& hub() { return *world().findObjectOfType<MainScript>(); }
    // Frames until the scene is loaded again (at most `limit`); -1 when it was not.
    int framesUntilLoad(int limit) {
        int loads = 0;
        world().scenes().onLoaded([&loads](int) { ++loads; });
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (loads) return i;
        }
        return -1;
    }
};

TEST_F(SceneFadeTest, FadeOutRevealsTheSceneInThirtyFourSteps) {
    app_->boot(SceneCode::Hub);
    std::vector<float> written{alpha()};
    while (written.size() < 60) {
        frames(1);
        if (alpha() == written.back()) break;
        written.push_back(alpha());
    }
    ASSERT_EQ(written.size(), 34u);
    EXPECT_FLOAT_EQ(written.front(), 0.97f);
    EXPECT_GT(written[32], 0.0f);
    EXPECT_NEAR(written.back(), -0.02f, 1e-5f);  // left unclamped
}

TEST_F(SceneFadeTest, FirstFadeInClearsThePausesThenClimbsTenSteps) {
    app_->boot(SceneCode::Hub);
    frames(40);
    ASSERT_FALSE(hub().fadef());
    hub().startRoutine(hub().FadeIn(SceneCode::Hub));
    EXPECT_TRUE(hub().fadef());
    EXPECT_EQ(alpha(), 0.0f);
    frames(17);
    EXPECT_EQ(alpha(), 0.0f) << "still in the 0.3 s pause";
    frames(1);
    EXPECT_FLOAT_EQ(alpha(), 0.1f);
    // Nine more steps, then the frame that finds the cover full loads the scene.
    EXPECT_EQ(framesUntilLoad(20), 10);
    EXPECT_FALSE(hub().fadef()) << "the reloaded scene has a fresh controller";
}

TEST_F(SceneFadeTest, SecondFadeInSkipsTheResetAndThePause) {
    app_->boot(SceneCode::Hub);
    frames(40);
    hub().startRoutine(hub().FadeIn(SceneCode::Hub));
    frames(5);
    tintOf(cover())->a = 0.5f;
    hub().startRoutine(hub().FadeIn(SceneCode::Hub));
    EXPECT_FLOAT_EQ(alpha(), 0.6f);
    // 0.6 -> 1.0 in four more steps (the first chain is still pausing); the fifth frame loads.
    EXPECT_EQ(framesUntilLoad(30), 5);
}

TEST_F(SceneFadeTest, FadeInDuringTheFadeOutResetsTheCover) {
    app_->boot(SceneCode::Hub);
    frames(5);
    hub().startRoutine(hub().FadeIn(SceneCode::Hub));
    EXPECT_EQ(alpha(), 0.0f);
    frames(1);
    EXPECT_EQ(alpha(), 0.0f) << "the fade-out chain finds the cover clear and ends";
    EXPECT_EQ(framesUntilLoad(40), 27);
}

}  // namespace
}  // namespace game::testing
