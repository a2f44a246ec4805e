/*
 * Checks when coroutine routines resume and what ends them. A routine runs at once up to its first
 * wait, and the world resumes it during a later step. The tests note the frame number at each
 * stage, so a resume that is one frame early or late shows up.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

using namespace coretest;
using engine::Routine;

namespace {

// Leaves one mark before the wait and one after, so a routine cut off while waiting leaves exactly
// one. The coroutine keeps both pointers, so their targets must outlive it.
Routine waitThenMark(double seconds, std::vector<uint64_t>* marks, engine::World* w) {
    marks->push_back(w->frameCount());
    co_await engine::wait(seconds);
    marks->push_back(w->frameCount());
}

// A self-restarting chain, as the game's fades are written: each step starts a fresh instance.
struct Chain : engine::Component {
    // Shared by all instances running on this component, not counted per chain.
    int steps = 0;
    int limit = 0;
    std::vector<uint64_t> frames;
    std::string_view typeName() const override { return "Chain"; }
    Routine Step() {
        ++steps;
        frames.push_back(world().frameCount());
        co_await engine::wait(0.01);
        // The limit is tested after the wait, so it sees steps that other instances took
        // meanwhile. The new instance runs up to its own wait inside this call.
        if (steps < limit) startRoutine(Step());
    }
};

}  // namespace

TEST(Routine, WaitEndsInFirstFrameAtOrPastItsTime) {
    struct Case {
        // A wait of 0.02 s is not over at frame 1 (0.0167 s) but is at frame 2 (0.0333 s). Even a
        // zero wait gives up the rest of the current frame.
        double seconds;
        uint64_t resumeFrame;  // started in frame 0 (scene start)
    } cases[] = {{0.0, 1}, {0.001, 1}, {1.0 / 60, 1}, {0.02, 2}, {0.1, 6}, {0.3, 18}, {1.0, 60}};
    for (auto c : cases) {
        Fixture fx;
        auto& obj = fx.world.create("o");
        auto& r = fx.addRecorder(obj);
        fx.world.flushPending();
        std::vector<uint64_t> marks;
        r.startRoutine(waitThenMark(c.seconds, &marks, &fx.world));
        ASSERT_EQ(marks.size(), 1u) << "runs at once up to its first wait";
        EXPECT_EQ(marks[0], 0u);
        // Three spare frames let a late resume still leave its mark, so the frame check reports
        // the actual number.
        fx.frames(static_cast<int>(c.resumeFrame) + 3);
        ASSERT_EQ(marks.size(), 2u) << c.seconds;
        EXPECT_EQ(marks[1], c.resumeFrame) << c.seconds;
    }
}

TEST(Routine, FreshInstanceChainAdvancesOneStepPerFrame) {
    Fixture fx;
    auto& obj = fx.world.create("o");
    auto& chain = obj.add<Chain>();
    chain.limit = 5;
    fx.world.flushPending();
    chain.startRoutine(chain.Step());
    fx.frames(10);
    EXPECT_EQ(chain.steps, 5);
    // Each 0.01 s wait is shorter than a frame, so one step follows per frame. The fifth resumes
    // in frame 5, finds 5 < 5 false and ends the chain.
    EXPECT_EQ(chain.frames, (std::vector<uint64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(fx.world.routineCount(), 0u);
}

TEST(Routine, EndsWithItsObjectAndThroughItsHandle) {
    Fixture fx;
    auto& a = fx.world.create("a");
    auto& b = fx.world.create("b");
    auto& ra = fx.addRecorder(a);
    auto& rb = fx.addRecorder(b);
    fx.world.flushPending();
    std::vector<uint64_t> ma, mb;
    ra.startRoutine(waitThenMark(0.05, &ma, &fx.world));
    auto hb = rb.startRoutine(waitThenMark(0.05, &mb, &fx.world));
    EXPECT_TRUE(fx.world.routineRunning(hb));
    fx.world.destroy(a);
    rb.stopRoutine(hb);
    // The waits would end in frame 3, so ten frames prove that neither routine resumed.
    fx.frames(10);
    EXPECT_EQ(ma.size(), 1u);
    EXPECT_EQ(mb.size(), 1u);
    EXPECT_FALSE(fx.world.routineRunning(hb));
}

TEST(Routine, DeactivatingTheObjectEndsItsRoutinesAndRefusesNewOnes) {
    Fixture fx;
    auto& a = fx.world.create("a");
    auto& ra = fx.addRecorder(a);
    fx.world.flushPending();
    std::vector<uint64_t> m;
    ra.startRoutine(waitThenMark(0.02, &m, &fx.world));
    a.setActive(false);
    EXPECT_FALSE(ra.startRoutine(waitThenMark(0.02, &m, &fx.world)));
    fx.frames(5);
    // The single mark is from the first routine: the refused one did not even run up to its wait.
    EXPECT_EQ(m.size(), 1u);
}

TEST(Routine, SeveralInstancesRunSideBySide) {
    Fixture fx;
    auto& obj = fx.world.create("o");
    auto& chain = obj.add<Chain>();
    chain.limit = 6;
    fx.world.flushPending();
    chain.startRoutine(chain.Step());
    chain.startRoutine(chain.Step());
    fx.frames(5);
    // Two chains share the counter: both advance every frame until the limit.
    EXPECT_EQ(chain.steps, 6);
    // Both start in frame 0 (steps 1 and 2), then add 3 and 4 in frame 1 and 5 and 6 in frame 2.
    // In frame 3 both find 6 < 6 false and stop.
    EXPECT_EQ(chain.frames, (std::vector<uint64_t>{0, 0, 1, 1, 2, 2}));
}
