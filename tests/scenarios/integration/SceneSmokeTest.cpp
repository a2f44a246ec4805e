// Every scene of the game started on its own, as `--scene N` starts it, and the start from the title.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/ads/DesktopBanner.h"
#include "engine/core/AssetError.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIImage.h"
#include "game/SceneMap.h"

namespace game::testing {
namespace {

// Debug lines the game writes on purpose; any other line of the log reports a fault.
bool isDebugLine(const std::string& line) {
    return line.rfind("TutorialTextIndex ", 0) == 0 || line == "AD FAIL";
}

// Distinct colours on a grid of sample points of the last frame drawn.
size_t distinctColours(const engine::Renderer& r) {
    std::set<uint32_t> seen;
    for (int y = 4; y < r.height(); y += 8)
        for (int x = 4; x < r.width(); x += 8) {
            engine::Pixel p = r.pixel(x, y);
            seen.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
        }
    return seen.size();
}

class SceneSmoke : public WholeGame {};

TEST_F(SceneSmoke, EverySceneStartsAloneRunsAndDrawsAFullFrame) {
    std::vector<int> scenes = world().scenes().indices();
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6};
    for (int n = 7; n <= 56; ++n) expected.push_back(n);
    for (int n : expected) EXPECT_TRUE(world().scenes().has(n)) << "scene " << n << " is not registered";

    for (int scene : scenes) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        TearDown();
        SetUp();
        try {
            app_->boot(scene);
            frames(120);
        } catch (const engine::AssetError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(world().scenes().current(), scene);
        // Title 0, hub 1, shop 2, training 3, inventory 4, battle rounds 5, boss rounds 6.
        const int track = scene < SceneCode::TutorialBattle  ? scene
                          : scene == SceneCode::TutorialBoss ? 6
                          : scene >= SceneCode::FirstStage && isBossStage(scene - SceneCode::FirstStage) ? 6
                          : scene >= SceneCode::TutorialBattle                                           ? 5
                                                                                                         : -1;
        if (track >= 0) run("expect-music sound/music_" + std::to_string(track));
        EXPECT_TRUE(app_->banner().isShowing()) << "the banner stays at the bottom of every scene";
        for (const std::string& line : world().log().lines()) EXPECT_TRUE(isDebugLine(line)) << line;
        app_->renderer().render();
        EXPECT_GE(distinctColours(app_->renderer()), 12u);
    }
}

TEST_F(SceneSmoke, TheTitleStartsTheHubThroughTheFade) {
    run(R"(
boot
expect-scene 0
expect-music sound/music_0
wait 1
press Canvas/StartButton
)");
    // The title's own cover darkens to black before the hub loads.
    engine::GameObject* cover = find("FadeCanvas/Cover");
    ASSERT_NE(cover, nullptr);
    float darkest = 0;
    ASSERT_TRUE(until(
        [&] {
            if (world().scenes().current() == 0)
                darkest = std::max(darkest, cover->get<engine::UIImage>()->color.a);
            return world().scenes().current() == 1;
        },
        600));
    EXPECT_GE(darkest, 1.0f);
    // The hub clears its own cover (its last step writes a little below zero) and plays its music.
    run(R"(
expect-music sound/music_1
wait 1.5
expect-alpha tag:Fade 0 0.03
)");
    for (const std::string& line : world().log().lines()) EXPECT_TRUE(isDebugLine(line)) << line;
    app_->renderer().render();
    EXPECT_GE(distinctColours(app_->renderer()), 12u);
}

}  // namespace
}  // namespace game::testing
