/*
 * Tests the desktop rewarded video and banner: when results arrive, who receives touches, and what
 * gets drawn. Most video tests step a world by hand at 60 frames a second, so 300 frames make up
 * the 5 second video and the timing does not depend on the real clock. The recurring rule is that
 * a result is never reported inside the call that causes it, but in the next world step. Drawing
 * is checked in two ways, by pixels from a real renderer and by a painter that records texts and
 * sprites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/DesktopBanner.h"
#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

using engine::ShowResult;

namespace {

// A world with one attached 5 second video. The registry and templates are declared before the
// world because it is constructed from them, and the video comes last of these because the
// constructor attaches it to the world.
struct AdsFixture {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    engine::DesktopRewardedVideo video{{.placement = "rewardedVideo", .duration = 5.0}};
    std::vector<ShowResult> results;
    std::vector<uint64_t> deliveredInFrame;

    AdsFixture() { video.attach(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    // Stores each result with the frame number at the moment of delivery, so a test can tell both
    // how often and when the callback ran. The callback captures this fixture, which therefore has
    // to stay in place while a result is pending.
    void show(const std::string& placement = "rewardedVideo") {
        video.show(placement, [this](ShowResult r) {
            results.push_back(r);
            deliveredInFrame.push_back(world.frameCount());
        });
    }
    // The centre of the control, computed from its rectangle so that the tests do not depend on
    // where the layout puts it.
    engine::Vec2 control() const {
        auto r = video.controlRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

}  // namespace

TEST(DesktopRewardedVideo, WatchedToTheEndAndClosedIsFinishedInTheNextFrame) {
    AdsFixture fx;
    fx.frames(1);
    ASSERT_TRUE(fx.video.isReady("rewardedVideo"));
    fx.show();
    EXPECT_TRUE(fx.video.showing());
    EXPECT_FALSE(fx.video.isReady("rewardedVideo")) << "one video at a time";
    // 300 steps of 1/60 s use up the 5 seconds; the remaining time is then expected to be exactly
    // 0, not slightly off through rounding.
    fx.frames(5 * 60);
    EXPECT_TRUE(fx.results.empty()) << "the end of the countdown alone reports nothing";
    EXPECT_EQ(fx.video.remaining(), 0.0);

    EXPECT_TRUE(fx.video.handleTouch(fx.control()));
    EXPECT_FALSE(fx.video.showing());
    EXPECT_TRUE(fx.results.empty()) << "never inside the press";
    uint64_t pressedIn = fx.world.frameCount();
    // One step would be enough for the delivery; the two further steps would expose a result that
    // is reported twice.
    fx.frames(3);
    ASSERT_EQ(fx.results, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(fx.deliveredInFrame[0], pressedIn + 1);
}

TEST(DesktopRewardedVideo, SkipBeforeTheEndIsSkippedAndTheOverlayTakesEveryTouch) {
    AdsFixture fx;
    fx.show();
    fx.frames(4 * 60);
    // After 240 frames about 1 second is left. The bound of 0.9 leaves room for rounding in the
    // summed steps.
    EXPECT_GT(fx.video.remaining(), 0.9);
    EXPECT_TRUE(fx.video.wantsInput());
    EXPECT_TRUE(fx.video.handleTouch({10, 10})) << "a touch beside the control is swallowed";
    EXPECT_TRUE(fx.video.showing());
    fx.video.handleTouch(fx.control());
    fx.frames(1);
    EXPECT_EQ(fx.results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(fx.video.wantsInput());
    // The same point that closed the video a moment ago is no longer taken once the overlay is
    // gone.
    EXPECT_FALSE(fx.video.handleTouch(fx.control())) << "closed: touches go to the game";
    EXPECT_TRUE(fx.video.isReady("rewardedVideo")) << "can be watched again";
}

TEST(DesktopRewardedVideo, NoVideoReadyFailsInTheNextFrameNotInsideShow) {
    // The two ways to have no video: nothing is ready at all, or a video is ready but under a
    // different placement name.
    struct Case {
        bool ready;
        const char* placement;
    } cases[] = {{false, "rewardedVideo"}, {true, "otherPlacement"}};
    for (auto c : cases) {
        AdsFixture fx;
        fx.video.setReady(c.ready);
        EXPECT_FALSE(fx.video.isReady(c.placement));
        fx.frames(2);
        fx.show(c.placement);
        EXPECT_TRUE(fx.results.empty());
        EXPECT_FALSE(fx.video.showing());
        fx.frames(1);
        EXPECT_EQ(fx.results, std::vector<ShowResult>{ShowResult::Failed}) << c.placement;
        // Two steps before show() and one after it make the delivery frame number 3.
        EXPECT_EQ(fx.deliveredInFrame[0], 3u);
    }
}

TEST(DesktopRewardedVideo, HelpersReportLikeTheControls) {
    AdsFixture fx;
    fx.show();
    fx.video.skipVideo();
    // This step delivers the skipped result and leaves the video free to be shown again.
    // finishVideo() below then reports Finished without the 5 seconds having run.
    fx.frames(1);
    fx.show();
    fx.video.finishVideo();
    fx.frames(1);
    EXPECT_EQ(fx.results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
}

TEST(DesktopBanner, ShowsOnlyOnceRequestedAndHides) {
    engine::DesktopBanner banner;
    // Calling show() before any request has no effect, which is why show() is called again after
    // the request.
    banner.show();
    EXPECT_FALSE(banner.isShowing()) << "nothing was loaded";
    banner.initialize("app-1");
    banner.request("unit-7", "device-3");
    banner.show();
    EXPECT_TRUE(banner.isShowing());
    EXPECT_EQ(banner.adUnitId(), "unit-7");
    EXPECT_EQ(banner.testDeviceId(), "device-3");
    EXPECT_FLOAT_EQ(banner.height(), 50.0f);
    banner.hide();
    EXPECT_FALSE(banner.isShowing());
    EXPECT_TRUE(banner.loaded()) << "hidden, still loaded";
}

TEST(AdsOverlay, BannerStripAtTheBottomAndVideoDimsTheScreen) {
    AdsFixture fx;
    // Held in an optional so that the constructor can run inside the try block and the renderer
    // still outlives it. Where none can be created, the test is skipped rather than failed.
    std::optional<engine::Renderer> renderer;
    try {
        renderer.emplace();
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no software renderer: " << e.what();
    }
    renderer->attach(fx.world);
    engine::DesktopBanner banner;
    banner.attach(fx.world);
    engine::DesktopRewardedVideo video;
    video.attach(fx.world);

    renderer->render();
    // Taken before the banner is shown, as the reference for both later samples. With a strip 50
    // high, y = 20 lies inside it and y = 80 above it.
    engine::Pixel clear = renderer->pixel(640, 20);
    banner.request("unit", "");
    banner.show();
    renderer->render();
    engine::Pixel strip = renderer->pixel(640, 20);
    engine::Pixel above = renderer->pixel(640, 80);
    EXPECT_NE(strip, clear) << "the strip covers the bottom 50 points";
    EXPECT_EQ(above, clear) << "and nothing above it";

    video.show("rewardedVideo", [](ShowResult) {});
    renderer->render();
    engine::Pixel dimmed = renderer->pixel(100, 400);
    // The sums are integers, so being less than the sum plus 1 means not brighter. Equality has to
    // pass, because a black background cannot get any darker.
    EXPECT_LT(int(dimmed.r) + dimmed.g + dimmed.b, int(above.r) + above.g + above.b + 1);
    EXPECT_NE(renderer->pixel(640, 20), strip) << "the video overlay covers the banner";
}

TEST(DesktopRewardedVideo, TouchesGoToTheShowingOverlayAndNotToTheGame) {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    engine::Input input;
    input.attach(world);
    engine::DesktopRewardedVideo video{{.placement = "rewardedVideo", .duration = 5.0}};
    video.attach(world);
    std::vector<ShowResult> results;
    // Presses and releases at a point over two frames and returns whether the game saw the press.
    // The query sits between the two steps because it asks about the frame in which the pointer
    // went down.
    auto tap = [&](engine::Vec2 p) {
        input.touchDown(1, p);
        world.step(1.0 / 60.0);
        bool seen = input.pointerWentDown();
        input.touchUp(1, p);
        world.step(1.0 / 60.0);
        return seen;
    };
    auto r = video.controlRect();
    const engine::Vec2 control{r.x + r.w / 2, r.y + r.h / 2};

    EXPECT_TRUE(tap({10, 10})) << "no video: the game sees the touch";
    video.show("rewardedVideo", [&](ShowResult res) { results.push_back(res); });
    // A touch that the overlay swallows must neither reach the game nor close the video, hence the
    // check of showing() after it.
    EXPECT_FALSE(tap({10, 10})) << "beside the control: swallowed by the overlay";
    EXPECT_TRUE(video.showing());
    EXPECT_FALSE(tap(control)) << "the control is pressed, the game sees nothing";
    world.step(1.0 / 60.0);
    EXPECT_FALSE(video.showing());
    ASSERT_EQ(results.size(), 1u);
    // Only a few frames of the 5 seconds have passed, so closing the video through its control
    // counts as a skip.
    EXPECT_EQ(results[0], ShowResult::Skipped);
    EXPECT_TRUE(tap({10, 10})) << "closed: touches reach the game again";
}

namespace {
// What an overlay drew: its texts and its sprites.
struct RecordingPainter : engine::Painter {
    std::vector<std::string> texts, sprites;
    // Filled rectangles are dropped, since the test below looks only at texts and sprites.
    void fillRect(engine::Rect, engine::Color) override {}
    void drawText(const std::string& utf8, engine::Vec2, int, engine::Color, int, float) override {
        texts.push_back(utf8);
    }
    void drawSprite(const std::string& path, engine::Rect, engine::Color) override { sprites.push_back(path); }
    // Searches for a part of a text, so the wording around it may change without breaking a test.
    bool saidSomething(const std::string& part) const {
        for (const std::string& t : texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};
}  // namespace

TEST(AdsOverlay, TheStandInsAreTheGamesOwnArtInKoreanAndShowTheSecondsLeft) {
    engine::DesktopBanner banner;
    banner.request("ca-app-pub-unit/123", "device-42");
    banner.show();
    RecordingPainter b;
    banner.draw(b);
    EXPECT_EQ(b.sprites.front(), "ads/house_banner");
    EXPECT_TRUE(b.saidSomething("광고"));
    EXPECT_TRUE(b.saidSomething("브라스윅"));
    EXPECT_FALSE(b.saidSomething("ca-app-pub")) << "the ad unit is a setting, not something to show";
    EXPECT_FALSE(b.saidSomething("device"));

    AdsFixture fx;
    fx.show();
    std::vector<std::string> seen;
    // Samples the overlay every half second, from frame 0 to frame 300. The last sample finds no
    // time left and so covers the branch for the finished video.
    for (int frame = 0; frame <= 5 * 60 + 1; frame += 30) {
        RecordingPainter v;
        fx.video.draw(v);
        EXPECT_EQ(v.sprites.front(), "ads/video_frame");
        const double left = fx.video.remaining();
        if (left > 0) {
            // Rounded up, so 4.5 seconds left must read as 5, and 0 appears only once the video is
            // over. The expected number comes from the same remaining() value that applied while
            // drawing, so rounding in the summed steps cannot make the two disagree.
            const std::string seconds = std::to_string(int(std::ceil(left)));
            EXPECT_TRUE(v.saidSomething(seconds + "초")) << "at " << left << " s left";
            EXPECT_TRUE(v.saidSomething("건너뛰기"));
        } else {
            EXPECT_TRUE(v.saidSomething("닫기"));
            EXPECT_TRUE(v.saidSomething("보상"));
        }
        // Checked at every sample, so the English word may not turn up during the countdown or
        // after it.
        for (const std::string& t : v.texts) EXPECT_EQ(t.find("Reward"), std::string::npos) << t;
        fx.frames(30);
    }
}
