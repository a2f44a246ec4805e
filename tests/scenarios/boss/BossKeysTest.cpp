// The boss duel without a mouse: keys and a gamepad make the very trace a finger moving straight
// between the same cubes makes, for every pair of cubes and for whole generated patterns.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/GridTrace.h"
#include "game/boss/PatternGenerator.h"
#include "scenarios/boss/BossRound.h"

namespace game::testing {
namespace {

class BossKeys : public BossRound {
  protected:
    void SetUp() override {
        BossRound::SetUp();
        enter(kFirstBossScene);
        ASSERT_TRUE(untilPatterning(1, 1500));
        duel().setSpeed(0);  // the duel's clock stands still: no strike, no new pattern while we trace
    }
    engine::GridTrace& grid() { return app_->gridTrace(); }

    // A fresh open input that takes up to nine cubes, so a trace is read to its end.
    void openInput() {
        boss().duel.newPattern({0, 1, 2, 3, 4, 5, 6, 7, 8});
        boss().duel.btns = 9;
        boss().duel.Patterning = 1;
        boss().duel.flag = false;
        boss().duel.cubeflag = {};
    }
    engine::Vec2 cubeAt(int i) { return *driver_->screenPointOf(object("Cube" + std::to_string(i))); }

    // A finger put down on `path[0]` and moved straight from cube to cube in small steps, then lifted.
    std::vector<int32_t> fingerTrace(const std::vector<int>& path) {
        openInput();
        engine::Vec2 at = cubeAt(path[0]);
        run("down " + xy(at));
        for (size_t k = 1; k < path.size(); ++k) {
            const engine::Vec2 to = cubeAt(path[k]);
            const int steps = 24;
            for (int s = 1; s <= steps; ++s) run("move " + xy(at + (to - at) * (float(s) / steps)));
            at = to;
        }
        run("up");
        return boss().duel.PlayerLineorder;
    }
    // The same path by keys, each held until the next is down (as a player rolls over the keys).
    std::vector<int32_t> keyTrace(const std::vector<int>& path) {
        openInput();
        for (size_t k = 0; k < path.size(); ++k) {
            grid().cellKey(path[k], true);
            frames(1);
            if (k > 0) grid().cellKey(path[k - 1], false);
        }
        grid().cellKey(path.back(), false);
        EXPECT_TRUE(until([&] { return !grid().fingerDown(); }, 200));
        frames(2);
        return boss().duel.PlayerLineorder;
    }
    // The same path on a virtual gamepad: the cursor to the first cube, A held, the cursor on, A up.
    std::vector<int32_t> padTrace(const std::vector<int>& path) {
        openInput();
        movePadCursorTo(path[0]);
        button(SDL_CONTROLLER_BUTTON_A, true);
        frames(1);
        for (size_t k = 1; k < path.size(); ++k) movePadCursorTo(path[k]);
        button(SDL_CONTROLLER_BUTTON_A, false);
        EXPECT_TRUE(until([&] { return !grid().fingerDown(); }, 200));
        frames(2);
        return boss().duel.PlayerLineorder;
    }
    void movePadCursorTo(int cell) {
        while (grid().cursor() != cell) {
            const int dr = cell / 3 - grid().cursor() / 3, dc = cell % 3 - grid().cursor() % 3;
            const bool up = dr < 0, down = dr > 0, left = dc < 0, right = dc > 0;
            // Diagonal steps by two d-pad directions held together, as a thumb does.
            if (up) button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
            if (down) button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
            if (left) button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
            if (right) button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
            frames(engine::GridTrace::kPadSettleFrames + 1);
            if (up) button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
            if (down) button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
            if (left) button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
            if (right) button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
            frames(1);
        }
        // the cursor rests, the finger follows it and finishes its straight move before the next one
        frames(engine::GridTrace::kPadRestFrames + engine::GridTrace::kFramesPerCell * 2 + 1);
    }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        app_->pumpEvents();
    }
    static std::string xy(engine::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
};

TEST_F(BossKeys, EveryPairOfCubesByKeysIsTheStraightFingersTrace) {
    int crossing = 0;
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            if (a == b) continue;
            const std::vector<int32_t> finger = fingerTrace({a, b});
            const std::vector<int32_t> keys = keyTrace({a, b});
            EXPECT_EQ(keys, finger) << a << " -> " << b;
            crossing += finger.size() > 2 && finger[2] != -1;
        }
    EXPECT_GT(crossing, 0) << "some straight lines cross a third cube, and it is added";
}

TEST_F(BossKeys, EveryPairAlongALineByThePadIsTheStraightFingersTrace) {
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            const int dr = std::abs(a / 3 - b / 3), dc = std::abs(a % 3 - b % 3);
            if (a == b || (dr != 0 && dc != 0 && dr != dc)) continue;  // the cursor steps by rows, columns, diagonals
            EXPECT_EQ(padTrace({a, b}), fingerTrace({a, b})) << a << " -> " << b;
        }
}

TEST_F(BossKeys, ACubeAKnightsMoveAwayByTwoQuickPadPushesIsTheStraightFingersTrace) {
    // The cursor passes a cube on the way; the held finger waits for it to rest and goes straight.
    for (int a = 0; a < 9; ++a)
        for (int b = 0; b < 9; ++b) {
            const int dr = std::abs(a / 3 - b / 3), dc = std::abs(a % 3 - b % 3);
            if (!((dr == 1 && dc == 2) || (dr == 2 && dc == 1))) continue;
            EXPECT_EQ(padTrace({a, b}), fingerTrace({a, b})) << a << " -> " << b;
        }
}

TEST_F(BossKeys, GeneratedPatternsByKeysAndPadAreTheFingersTraceOfThePattern) {
    for (int n = 0; n < 12; ++n) {
        const std::vector<int32_t> shown = PatternGenerator::generate(3 + n % 2, world().random()).Lineorder;
        std::vector<int> path(shown.begin(), shown.end());
        const std::vector<int32_t> finger = fingerTrace(path);
        EXPECT_EQ(std::vector<int32_t>(finger.begin(), finger.begin() + long(shown.size())), shown)
            << "a generated pattern never crosses a cube off its path";
        EXPECT_EQ(keyTrace(path), finger);
        EXPECT_EQ(padTrace(path), finger);
    }
}

TEST_F(BossKeys, NoKeyTracesWhileTheMenuIsOpen) {
    openInput();
    run("press RoundMenuButton\nwait 0.5");
    ASSERT_TRUE(boss().menuOpen());
    grid().cellKey(4, true);
    frames(2);
    EXPECT_FALSE(grid().fingerDown());
    grid().cellKey(4, false);
}

}  // namespace
}  // namespace game::testing
