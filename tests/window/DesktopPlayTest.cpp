// A whole round and a boss duel in a real window, played with the X server's keys alone and with a
// virtual gamepad alone (SDL's virtual joystick, plugged in as a pad is): the road to the chest, the
// reward panel walked by the ring to the next stage, every pattern of the duel traced until the boss
// falls, and its reward panel back to the hub.
#include "window/WindowHarness.h"

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/GridTrace.h"
#include "engine/render/UIButton.h"
#include "game/battle/Playersc.h"
#include "game/boss/BossScript.h"
#include "game/rewards/RoundEnd.h"
#include "support/PlayerscProbe.h"

namespace {
using namespace window_testing;

// Plays the running game through its input devices and reads live game objects to choose the next
// input. Each test runs twice, once with X server keys and once with a virtual pad, and the
// fixture turns a Control into whichever is in use. enter() has to come first, because it opens
// the window and plugs in the pad that the other helpers press. Game time passes only in the
// frames the helpers run, so each input is followed by some. Reward panels are left by steering
// the focus ring, and the current scene's number proves the arrival.
enum class Control { Move, Attack, Up, Down, Left, Right, Press };

// The parameter picks the device: true for the virtual pad, false for the keys.
class DesktopPlay : public Window, public ::testing::WithParamInterface<bool> {
  protected:
    // The pad is closed before it is detached, and both happen before the base class destroys the
    // application. With keys, pad_ is still null and padIndex_ still -1, so there is nothing to
    // release.
    void TearDown() override {
        if (pad_) SDL_JoystickClose(pad_);
        if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
        pad_ = nullptr;
        padIndex_ = -1;
        Window::TearDown();
    }
    bool byPad() const { return GetParam(); }

    // The first battle stage (or `scene`), the pointer parked in the window's corner, the pad plugged in.
    void enter(int scene) {
        open({1280, 720, false});
        // open() already ends in stage 7, so only another scene needs a second load.
        if (scene != 7) run("load " + std::to_string(scene) + "\nwait 0.5");
        const Geometry g = realGeometry();
        // X keys go to the window under the pointer, so it has to rest inside the window; 5 pixels
        // in from the corner does that.
        ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(g.x + 5) + " " + std::to_string(g.y + 5)).c_str()), 0);
        settle(2);
        if (!byPad()) return;
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One axis and one button for each that SDL's controller API knows, so hold() can pass
        // SDL_GameControllerButton values as plain joystick button numbers.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "virtual pad";
        padIndex_ = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(padIndex_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(padIndex_));
        pad_ = SDL_JoystickOpen(padIndex_);
        ASSERT_NE(pad_, nullptr);
        // Frames for the application to notice the new device before a test presses anything on
        // it.
        settle(2);
    }

    // One control held or let go: a real key of the X server, or a button of the virtual pad.
    void hold(Control c, bool down) {
        // On the pad, Move and Right are the same button, and so are Attack and Press; what a
        // press does depends on what the game shows at the time. The keys have a separate one for
        // each Control.
        if (byPad()) {
            SDL_GameControllerButton b = SDL_CONTROLLER_BUTTON_A;
            switch (c) {
                case Control::Move: case Control::Right: b = SDL_CONTROLLER_BUTTON_DPAD_RIGHT; break;
                case Control::Up: b = SDL_CONTROLLER_BUTTON_DPAD_UP; break;
                case Control::Down: b = SDL_CONTROLLER_BUTTON_DPAD_DOWN; break;
                case Control::Left: b = SDL_CONTROLLER_BUTTON_DPAD_LEFT; break;
                case Control::Attack: case Control::Press: b = SDL_CONTROLLER_BUTTON_A; break;
            }
            SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0);
        } else {
            const char* key = "Return";
            switch (c) {
                case Control::Move: key = "d"; break;
                case Control::Attack: key = "space"; break;
                case Control::Up: key = "Up"; break;
                case Control::Down: key = "Down"; break;
                case Control::Left: key = "Left"; break;
                case Control::Right: key = "Right"; break;
                case Control::Press: key = "Return"; break;
            }
            xkey(down ? "keydown" : "keyup", key);
        }
        // The pad's state is set inside this process, so frames alone are enough. A key travels
        // through the X server and needs the real time that settle() adds.
        if (byPad()) {
            frames(2);
        } else {
            settle(2);  // the X server's event reaches the window
        }
    }
    // hold() runs two frames after each change, so the control is down for two frames before it
    // comes up.
    void tap(Control c) {
        hold(c, true);
        hold(c, false);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app_->frame();
    }
    bool active(const std::string& name) {
        engine::GameObject* o = driver_->resolve(name, true);
        return o && o->activeInHierarchy();
    }
    // Checks before each frame and once more at the end, so a condition met by the last frame
    // still counts. `limit` counts frames: 900 of them give at least 1.8 seconds. `done` is called
    // many times and must bear repeating.
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            SDL_Delay(2);
            app_->frame();
        }
        return done();
    }

    // The ring walked to `name` by the arrows (or the d-pad) and pressed.
    void pressThroughTheRing(const std::string& name) {
        engine::FocusNavigator& nav = app_->focusNavigator();
        engine::GameObject* target = driver_->resolve(name, true);
        ASSERT_NE(target, nullptr) << name;
        // With the ring hidden, the first arrow is spent on showing it.
        if (!nav.ringShown()) tap(Control::Down);
        // Each step goes along the longer axis between the two centres, and the ring is read
        // afresh after it. Screen y grows upwards, so dx = -40 and dy = 120 press Up. Twenty steps
        // bound a walk that never arrives.
        for (int i = 0; i < 20 && nav.focused() && &nav.focused()->gameObject() != target; ++i) {
            const engine::Rect a = nav.focused()->gameObject().get<engine::UIRect>()->screenRect();
            const engine::Rect b = target->get<engine::UIRect>()->screenRect();
            const float dx = (b.x + b.w / 2) - (a.x + a.w / 2), dy = (b.y + b.h / 2) - (a.y + a.h / 2);
            tap(std::abs(dx) > std::abs(dy) ? (dx > 0 ? Control::Right : Control::Left)
                                            : (dy > 0 ? Control::Up : Control::Down));
        }
        // The loop also ends when nothing is focused, so this has to hold before the focus is
        // dereferenced below.
        ASSERT_NE(nav.focused(), nullptr);
        ASSERT_EQ(&nav.focused()->gameObject(), target) << "the ring ends on " << nav.focused()->gameObject().name();
        tap(Control::Press);
    }

    SDL_Joystick* pad_ = nullptr;
    int padIndex_ = -1;
};

// Plays by simple rules: attack when an enemy is in front and stamina allows, charge a move when
// the road is free, otherwise let one frame pass and look again.
TEST_P(DesktopPlay, AWholeRoundToTheNextStage) {
    enter(7);
    const char* kMove = "BattleRound/Canvas/MoveButton";
    const char* kAttack = "BattleRound/Canvas/Combat/AttackButton";
    bool chest = false;
    for (int step = 0; step < 4000 && !chest; ++step) {
        chest = active("RewardPanel");
        game::Playersc* p = app_->world().findObjectOfType<game::Playersc>();
        ASSERT_NE(p, nullptr);
        game::testing::PlayerscProbe k{*p};
        ASSERT_GT(k.Health, 0) << "the knight fell";
        // The stamina needed rises with AddStemina: with 5 added, the attack waits for 15.
        if (k.road.Status == 2 && k.road.FrontEnemy.get() && active(kAttack) &&
            k.stamina.Stemina >= 10 + k.AddStemina) {
            tap(Control::Attack);
            frames(15);
        } else if (k.road.Status == 0 && active(kMove) && k.stamina.Stemina >= 30) {
            // Move is a charge: it is held for 24 frames, checked while still down, then let go
            // and given 18 frames to play out.
            hold(Control::Move, true);
            frames(24);
            EXPECT_GT(k.road.Moverange, 0) << "holding move charges";
            hold(Control::Move, false);
            frames(18);
        } else {
            frames(1);
        }
    }
    ASSERT_TRUE(chest) << "the chest opened the reward panel";
    // The panel's count-up and roulette, then its next-stage button through the ring.
    run("draw 80");
    auto* end = app_->world().findObjectOfType<game::RoundEnd>();
    ASSERT_NE(end, nullptr);
    // The exits take a press only once this flag is set, so the ring waits for it.
    ASSERT_TRUE(until([&] { return end->RewardButtonEnable; }, 900)) << "the panel's exits open";
    pressThroughTheRing("NextStageButton");
    EXPECT_TRUE(until([&] { return app_->world().scenes().current() == 8; }, 600)) << "the next stage loads";
}

// Each turn of the loop is one exchange: wait for a pattern, trace it, wait for the match, then
// wait for the pattern to end. The boss may fall during any of these waits, so each of them also
// stops on down().
TEST_P(DesktopPlay, ABossDuelUntilTheBossFalls) {
    enter(11);
    auto* boss = app_->world().findObjectOfType<game::BossScript>();
    ASSERT_NE(boss, nullptr);
    run("set boss.ATK 100000");  // a strong knight: each matched pattern ends a phase of the boss
    engine::GridTrace& grid = app_->gridTrace();
    auto down = [&] { return boss->duelAnimation()->currentStateName() == "BossDeath"; };
    int traced = 0;
    while (!down()) {
        ASSERT_LT(traced, 40) << "the boss still stands";
        ASSERT_TRUE(until([&] { return boss->duel.Patterning == 1 || down(); }, 3000)) << "a pattern shows";
        if (down()) break;
        ASSERT_GT(boss->round.Health, 0) << "the knight fell after " << traced << " patterns";
        // A copy, so the steps stay fixed while the frames below run the duel on.
        const std::vector<int32_t> pattern = boss->duel.Lineorder;
        if (byPad()) {
            // The cursor to each cube in turn, A held from the first.
            for (size_t k = 0; k < pattern.size(); ++k) {
                for (int guard = 0; guard < 6 && grid.cursor() != pattern[k]; ++guard) {
                    // Cubes are numbered row by row, three to a row, from the top. From cube 4
                    // (row 1, column 1) to cube 2 (row 0, column 2), dr is -1 and dc is 1, so Up
                    // and Right are pressed together.
                    const int dr = pattern[k] / 3 - grid.cursor() / 3, dc = pattern[k] % 3 - grid.cursor() % 3;
                    std::vector<SDL_GameControllerButton> dirs;
                    if (dr < 0) dirs.push_back(SDL_CONTROLLER_BUTTON_DPAD_UP);
                    if (dr > 0) dirs.push_back(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                    if (dc < 0) dirs.push_back(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
                    if (dc > 0) dirs.push_back(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
                    // Both directions go down before a frame runs, so the game sees them as one
                    // diagonal. They are released for a frame afterwards, so that the next step is
                    // a new press.
                    for (auto b : dirs) SDL_JoystickSetVirtualButton(pad_, b, 1);
                    frames(engine::GridTrace::kPadSettleFrames + 1);
                    for (auto b : dirs) SDL_JoystickSetVirtualButton(pad_, b, 0);
                    frames(1);
                }
                ASSERT_EQ(grid.cursor(), pattern[k]);
                // A goes down only once the cursor is on the first cube, so the trace starts
                // there, and stays down until the last cube is done.
                if (k == 0) SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
                // the cursor rests: the held finger follows it in a straight line
                frames(engine::GridTrace::kPadRestFrames + engine::GridTrace::kFramesPerCell * 2 + 1);
            }
            SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 0);
        } else {
            traceOnKeypad(pattern);
        }
        ASSERT_TRUE(until([&] { return boss->duel.PatternStageSuccess || down(); }, 120))
            << "pattern " << traced << " of " << pattern.size() << " cubes matched";
        ++traced;
        // Without this wait the next turn could find the same pattern still showing and trace it
        // again.
        ASSERT_TRUE(until([&] { return boss->duel.Patterning != 1 || down(); }, 3000));
    }
    EXPECT_GE(traced, 2) << "more than one exchange";
    ASSERT_TRUE(until([&] { return active("RewardPanel"); }, 3000)) << "the boss's reward panel";
    run("draw 80\nwait 3");
    pressThroughTheRing("MainMenuButton");
    EXPECT_TRUE(until([&] { return app_->world().scenes().current() == 1; }, 600)) << "back on the hub";
}

INSTANTIATE_TEST_SUITE_P(Inputs, DesktopPlay, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Gamepad") : std::string("Keys"); });

}  // namespace
