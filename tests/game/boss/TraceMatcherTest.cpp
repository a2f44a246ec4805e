#include "game/boss/TraceMatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

// A pattern 0 -> 4 -> 8 with the input open after the show.
class TraceMatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m.newPattern({0, 4, 8});
        m.startShow();
        m.endShow();
    }
    // One finger: lands on the first entry, slides over the rest, lifts.
    TraceMatcher::Release trace(const std::vector<int>& cubes) {
        m.touchBegan(cubes.empty() ? -1 : cubes[0]);
        for (size_t i = 1; i < cubes.size(); ++i) m.touchHeld(cubes[i]);
        return m.touchEnded();
    }
    TraceMatcher m;
};

TEST_F(TraceMatcherTest, CorrectTraceSucceedsAndClosesTheInput) {
    TraceMatcher::Release r = trace({0, 4, 8});
    EXPECT_TRUE(r.success);
    EXPECT_TRUE(r.deselectAll);
    EXPECT_TRUE(m.PatternStageSuccess);
    EXPECT_EQ(m.Patterning, 2);
    EXPECT_EQ(m.count, 0);
    EXPECT_FALSE(m.flag);
}

TEST_F(TraceMatcherTest, WrongTracesFail) {
    struct Case {
        const char* what;
        std::vector<int> cubes;
        std::vector<int32_t> traced;
    } cases[] = {
        {"right cubes, wrong order", {8, 4, 0}, {8, 4, 0}},
        {"passing a traced cube again adds nothing", {0, 4, 0, 4}, {0, 4, -1}},
        {"past btns cubes nothing more is added", {0, 4, 2, 8}, {0, 4, 2}},
        {"a touch off the grid that slides onto cubes starts no trace", {-1, 0, 4, 8}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SetUp();
        TraceMatcher::Release r = trace(c.cubes);
        EXPECT_FALSE(r.success) << c.what;
        EXPECT_FALSE(m.PatternStageSuccess) << c.what;
        EXPECT_EQ(m.PlayerLineorder, c.traced) << c.what;
    }
}

TEST_F(TraceMatcherTest, ReleaseWithNothingTracedLeavesTheInputOpen) {
    trace({-1, -1});
    EXPECT_EQ(m.Patterning, 1);
    // ...and a real trace afterwards still counts.
    EXPECT_TRUE(trace({0, 4, 8}).success);
}

TEST_F(TraceMatcherTest, CorrectTraceDuringTheShowStaysASuccessAfterAWrongOneLater) {
    m.newPattern({0, 4, 8});
    m.startShow();
    TraceMatcher::Release during = trace({0, 4, 8});
    EXPECT_TRUE(during.success);
    EXPECT_FALSE(during.deselectAll);  // the cubes stay lit while the boss is still showing
    EXPECT_EQ(m.Patterning, 2);
    // The show ends: traced cubes were traced while the input was closed, so they go dark; input reopens.
    EXPECT_EQ(m.endShow(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(m.Patterning, 1);
    EXPECT_FALSE(trace({8, 4, 0}).success);
    EXPECT_TRUE(m.PatternStageSuccess);
    EXPECT_EQ(m.Patterning, 2);
}

TEST_F(TraceMatcherTest, ShorterNewTraceKeepsTheOlderTailAndAStrikeDropsTheTrace) {
    m.newPattern({0, 4, 8});
    m.startShow();
    trace({0, 4, 8});  // during the show, correct
    m.endShow();
    m.touchBegan(2);
    m.touchEnded();
    EXPECT_EQ(m.PlayerLineorder, (std::vector<int32_t>{2, 4, 8}));
    EXPECT_TRUE(m.PatternStageSuccess);

    m.newPattern({1, 2});
    EXPECT_FALSE(m.PatternStageSuccess);
    EXPECT_EQ(m.btns, 2);
    m.startShow();
    m.touchBegan(1);
    m.abortTrace();
    EXPECT_FALSE(m.touchHeld(2));
    EXPECT_EQ(m.Patterning, 2);
    EXPECT_EQ(m.count, 0);
}

TEST_F(TraceMatcherTest, CubesTracedWhileTheInputIsOpenStayLitAtTheEndOfTheShow) {
    m.newPattern({3, 4, 5});
    m.startShow();
    m.touchBegan(3);
    m.touchHeld(4);  // still held when the show ends
    EXPECT_EQ(m.endShow(), (std::vector<bool>{true, true, false}));
    m.touchHeld(5);
    TraceMatcher::Release r = m.touchEnded();
    EXPECT_TRUE(r.success);
    EXPECT_TRUE(r.deselectAll);
}

}  // namespace
}  // namespace game
