// A battle round played with the keyboard and with a gamepad only: SDL events through the desktop
// controls, which press the round's own buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "WholeGame.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "support/PlayerscProbe.h"

namespace game::testing {
namespace {

// Full paths from the scene's root object; the play loop asks active() about each before it
// presses the matching key or button.
constexpr const char* kMove = "BattleRound/Canvas/MoveButton";
constexpr const char* kAttack = "BattleRound/Canvas/Combat/AttackButton";

// The fixture owns the virtual pad: plugPad() attaches and opens it, padButton() and stick() drive
// it, and TearDown() gives it back. Keyboard tests leave pad_ null and padIndex_ at -1.
class DesktopControls : public WholeGame {
  protected:
    void TearDown() override {
        // The handle is closed before its device is detached. Each has its own guard because an
        // assertion in plugPad() can stop after the attach but before the open.
        if (pad_) SDL_JoystickClose(pad_);
        if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
        WholeGame::TearDown();
    }
    // Needs a scene that holds a Playersc, since the lookup is dereferenced at once; enterStage()
    // comes first.
    Playersc& knight() { return *world().findObjectOfType<Playersc>(); }
    PlayerscProbe probe() { return PlayerscProbe{knight()}; }

    void enterStage() { run("start 7\nset account.Tutorialing false\nload 7\nwait 0.6\nexpect-scene 7"); }
    // A virtual gamepad, plugged in as a player would plug one in.
    void plugPad() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // A full set of axes and buttons lets padButton() and stick() pass SDL's controller enum
        // values straight in as joystick indices.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "virtual pad";
        // The callback is a plain function pointer and can capture nothing, so the counter reaches
        // it through userdata. SDL keeps this address until the detach, so rumbles_ has to outlive
        // the device.
        d.userdata = &rumbles_;
        d.Rumble = [](void* count, Uint16, Uint16) -> int {
            ++*static_cast<int*>(count);
            return 0;
        };
        padIndex_ = SDL_JoystickAttachVirtualEx(&d);
        ASSERT_GE(padIndex_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(padIndex_));
        pad_ = SDL_JoystickOpen(padIndex_);
        ASSERT_NE(pad_, nullptr);
        app_->pumpEvents();  // the device-added event opens it as a game controller
    }
    int rumbles_ = 0;
    void padButton(SDL_GameControllerButton b, bool down) {
        // The setter changes the device's state, and SDL makes an event of it when events are next
        // pumped. With a press and its release set before a single pump, the state would end where
        // it began and no event would come.
        SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0);
        app_->pumpEvents();
    }
    void stick(Sint16 x) {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, x);
        app_->pumpEvents();
    }

    // The road as a player plays it: hold move, let go to dash, strike while an enemy is in front.
    bool playToTheChest(const std::function<void(bool)>& move, const std::function<void(bool)>& attack) {
        // The limit counts world time rather than passes, because a pass may last one frame or a
        // whole dash. Running out of time returns false, just as a death does.
        for (const double start = world().time(); world().time() - start < 120;) {
            if (active("RewardPanel")) return true;
            PlayerscProbe p = probe();
            if (p.Health <= 0) return false;
            if (p.road.Status == 2 && p.road.FrontEnemy.get() && active(kAttack) &&
                p.stamina.Stemina >= 10 + p.AddStemina) {
                // One frame between press and release lets the game see the button down. With
                // AddStemina at 5, this branch waits for 15 stamina.
                attack(true);
                frames(1);
                attack(false);
                run("wait 0.25");
            } else if (p.road.Status == 0 && active(kMove) && p.stamina.Stemina >= 30) {
                move(true);
                frames(24);
                // Read while the button is still down, because letting go spends the charge on the
                // dash.
                EXPECT_GT(p.road.Moverange, 0) << "holding move charges";
                move(false);
                run("wait 0.3");
            } else {
                // Neither action is open yet (too little stamina, a hidden button or another
                // Status), so one frame passes before the next look.
                frames(1);
            }
        }
        return false;
    }

    SDL_Joystick* pad_ = nullptr;
    // 0 is a valid device index, so -1 stands for no pad.
    int padIndex_ = -1;
};

TEST_F(DesktopControls, TheKeysPlayARoundToTheChest) {
    enterStage();
    key(SDLK_ESCAPE, true);  // the back key opens the round menu and closes it again
    key(SDLK_ESCAPE, false);
    run("wait 1");  // its opening animation
    EXPECT_TRUE(active("RoundMenu"));
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    run("wait 1");
    EXPECT_FALSE(active("RoundMenu"));
    EXPECT_TRUE(
        playToTheChest([&](bool down) { key(SDLK_d, down); }, [&](bool down) { key(SDLK_SPACE, down); }));
    EXPECT_EQ(world().findObjectsOfType<EnemyScript>().size(), 0u);
    EXPECT_FALSE(active(kMove)) << "the move button goes with the reward panel";
}

TEST_F(DesktopControls, AGamepadPlaysARoundToTheChest) {
    enterStage();
    plugPad();
    padButton(SDL_CONTROLLER_BUTTON_START, true);
    padButton(SDL_CONTROLLER_BUTTON_START, false);
    run("wait 1");
    EXPECT_TRUE(active("RoundMenu")) << "Start is the round's menu button";
    padButton(SDL_CONTROLLER_BUTTON_B, true);
    padButton(SDL_CONTROLLER_BUTTON_B, false);
    run("wait 1");
    EXPECT_FALSE(active("RoundMenu")) << "B is the back key";
    bool useStick = false;  // the stick and the d-pad in turn
    EXPECT_TRUE(playToTheChest(
        [&](bool down) {
            // Flipped on the press alone, so the release goes to the control that was pressed: the
            // first hold sends 30000 and then 0 to the stick, the second presses and releases the
            // d-pad.
            if (down) useStick = !useStick;
            if (useStick)
                stick(down ? 30000 : 0);
            else
                padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, down);
        },
        [&](bool down) { padButton(SDL_CONTROLLER_BUTTON_A, down); }));
    EXPECT_EQ(world().findObjectsOfType<EnemyScript>().size(), 0u);
}

TEST_F(DesktopControls, WhereThePhoneWouldVibrateThePadRumblesUnlessThePlayerTurnedItOff) {
    enterStage();
    plugPad();
    app_->audio().vibrate();
    EXPECT_EQ(rumbles_, 1);
    engine::Settings s = app_->settings().get();
    s.rumble = false;
    app_->settings().set(s);
    app_->audio().vibrate();
    // Still 1 from the first call: with rumble off, the second vibrate() does not reach the pad's
    // callback.
    EXPECT_EQ(rumbles_, 1);
}

}  // namespace
}  // namespace game::testing
