/*
 * Feeds touches and back presses between world steps of chosen lengths and checks when game code
 * sees them, in fixed steps and in frames. A down, up or back edge is held for the next fixed step
 * and for the next frame separately, so neither side misses it or sees it twice. Held state and
 * position are not queued in this way: both views show the current values. The probe and fixture
 * come from InputTestSupport.h.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "InputTestSupport.h"

namespace {

using inputtest::EdgeProbe;

// Tap is a down and an up with no step between them.
enum class Act { Down, Up, Tap, Back };

// One input given just before the frame with this index, counted from 0.
struct Feed {
    int beforeFrame;
    Act act;
};

// The expected lines stand in the order they are written: within one world step the fixed steps
// come before the frame hook.
struct EdgeCase {
    const char* name;
    std::vector<double> frameLengths;
    std::vector<Feed> feeds;
    std::vector<std::string> seen;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class EdgeDelivery : public ::testing::TestWithParam<EdgeCase> {};

// Fixed steps fall at every 0.02 s of game time, so the frame lengths decide which frames have none,
// one or two of them.
TEST_P(EdgeDelivery, EachEdgeReachesExactlyOneFixedStepAndOneFrame) {
    const EdgeCase& c = GetParam();
    inputtest::Fixture fx;
    std::vector<std::string> journal;
    fx.world.create("probe").add<EdgeProbe>().journal = &journal;
    // The probe's journal is set by now, and its hooks are ready before frame 0.
    fx.world.flushPending();
    for (size_t f = 0; f < c.frameLengths.size(); ++f) {
        for (const Feed& feed : c.feeds) {
            if (feed.beforeFrame != int(f)) continue;
            // A tap passes both this test and the next one, so the order of these two lines makes
            // its down come before its up.
            if (feed.act == Act::Down || feed.act == Act::Tap) fx.input.touchDown(0, {100, 100});
            if (feed.act == Act::Up || feed.act == Act::Tap) fx.input.touchUp(0, {100, 100});
            if (feed.act == Act::Back) fx.input.pressBack();
        }
        fx.world.step(c.frameLengths[f]);
    }
    EXPECT_EQ(journal, c.seen);
}

// With frames of 0.01 s, the first fixed step falls in frame 1, so a tap before frame 0 shows as
// frame0 and then as fixed1.0. With 0.04 s, frame 0 has two fixed steps, and just the first of
// them sees the tap. With 0.005 s, a down and an up from different frames both wait for the step
// at 0.02 s in frame 3.
INSTANTIATE_TEST_SUITE_P(
    Frames, EdgeDelivery,
    ::testing::Values(
        EdgeCase{"TapInAFrameWithoutFixedStep",
                 {0.01, 0.01, 0.01},
                 {{0, Act::Tap}},
                 {"frame0 down", "frame0 up", "fixed1.0 down", "fixed1.0 up"}},
        EdgeCase{"TapInAFrameWithTwoFixedSteps",
                 {0.04, 0.04},
                 {{0, Act::Tap}},
                 {"fixed0.0 down", "fixed0.0 up", "frame0 down", "frame0 up"}},
        EdgeCase{"HoldReleasedInAFrameWithoutFixedStep",
                 {0.01, 0.01, 0.01, 0.01},
                 {{0, Act::Down}, {2, Act::Up}},
                 {"frame0 down", "fixed1.0 down", "frame2 up", "fixed3.0 up"}},
        EdgeCase{"EdgesOfSeveralFramesWaitForTheSameFixedStep",
                 {0.005, 0.005, 0.005, 0.005, 0.005},
                 {{0, Act::Down}, {1, Act::Up}},
                 {"frame0 down", "frame1 up", "fixed3.0 down", "fixed3.0 up"}},
        EdgeCase{"BackAtSixtyFramesPerSecond",
                 {1.0 / 60, 1.0 / 60, 1.0 / 60},
                 {{0, Act::Back}},
                 {"frame0 back", "fixed1.0 back"}},
        EdgeCase{"BackInAFrameWithTwoFixedSteps", {0.05}, {{0, Act::Back}}, {"fixed0.0 back", "frame0 back"}},
        EdgeCase{"TwoTapsInTwoFramesWithOneFixedStepEach",
                 {0.02, 0.02},
                 {{0, Act::Tap}, {1, Act::Tap}},
                 {"fixed0.0 down", "fixed0.0 up", "frame0 down", "frame0 up", "fixed1.0 down", "fixed1.0 up",
                  "frame1 down", "frame1 up"}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(InputViews, HeldAndPositionAgreeInBothViews) {
    inputtest::Fixture fx;
    // Records held state and position from both hooks, so the two views can be compared entry by
    // entry.
    struct Seen : engine::Component {
        std::vector<std::pair<bool, engine::Vec2>> fixed, frames;
        std::string_view typeName() const override { return "Seen"; }
        void fixedStep() override { fixed.push_back(now()); }
        void frame() override { frames.push_back(now()); }
        std::pair<bool, engine::Vec2> now() const {
            auto* in = world().service<engine::Input>();
            return {in->pointerHeld(), in->pointerPosition()};
        }
    };
    auto& seen = fx.world.create("seen").add<Seen>();
    fx.world.flushPending();
    fx.input.touchDown(0, {10, 20});
    fx.world.step(0.01);  // no fixed step
    fx.input.touchMove(0, {30, 40});
    fx.world.step(0.03);  // two
    fx.input.touchUp(0, {50, 60});
    fx.world.step(0.02);  // one
    using P = std::pair<bool, engine::Vec2>;
    EXPECT_EQ(seen.frames, (std::vector<P>{{true, {10, 20}}, {true, {30, 40}}, {false, {50, 60}}}));
    // The first fixed step comes in the second frame and already shows {30, 40}. The earlier {10,
    // 20} was seen by a frame alone, because positions are not kept back for fixed steps.
    EXPECT_EQ(seen.fixed, (std::vector<P>{{true, {30, 40}}, {true, {30, 40}}, {false, {50, 60}}}));
}

}  // namespace
