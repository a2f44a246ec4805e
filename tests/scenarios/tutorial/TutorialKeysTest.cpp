// The tutorial played with keys and a pad only: at every line that waits for a control the ring is on
// it and its glyph shows beside the pointer, Enter (or the control's own key) presses it; at every line
// a press moves on, Enter, Space and A are that press wherever the ring is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/DesktopControls.h"
#include "engine/input/FocusNavigator.h"
#include "engine/input/GridTrace.h"
#include "engine/render/UIButton.h"
#include "game/SceneMap.h"
#include "game/boss/BossScript.h"
#include "game/tutorial/TutorialLines.h"
#include "scenarios/integration/WholeGame.h"

namespace game::testing {
namespace {

constexpr const char* kKeysPointer = "TutorialCanvas/Tutorial/Pointer";

// The control each waiting line points at, and the glyph shown beside the pointer after keys and
// after a pad.
struct PointedByKeys {
    const char* control;
    const char* key;
    const char* pad = "ui/pad_a";
};
const std::map<int, PointedByKeys> kPointedForKeys = {
    {2, {"Canvas/BattleButton", "Enter"}},
    {13, {"Canvas/tutorialStageScript/Body/TutorialRound", "Enter"}},
    {16, {"Canvas/tutorialStageScript/Body/PlayButton", "Enter"}},
    {23, {"BattleRound/Canvas/MoveButton", "D", "ui/pad_dpad_right"}},
    {25, {"BattleRound/Canvas/MoveButton", "D", "ui/pad_dpad_right"}},
    {31, {"BattleRound/Canvas/Combat/AttackButton", "J"}},
    {36, {"BattleRound/Canvas/Combat/ParryButton", "K", "ui/pad_x"}},
    {44, {"GoldButton", "Enter"}},
    {53, {"NextStageButton", "Enter"}},
    {64, {"BossRound/Canvas/RewardPanel/Rewards/MainMenuButton", "Enter"}},
};

class TutorialKeys : public WholeGame {
  protected:
    engine::FocusNavigator& nav() { return app_->focusNavigator(); }
    int line() { return user().TutorialTextIndex; }
    int scene() { return world().scenes().current(); }

    void tapKey(SDL_Keycode k) {
        key(k, true);
        frames(1);
        key(k, false);
        frames(2);
    }
    void pad(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        push(e);
    }
    void tapPad(SDL_GameControllerButton b) {
        pad(b, true);
        frames(1);
        pad(b, false);
        frames(2);
    }

    // At a line a press moves on: the ring put somewhere first (where the navigator walks), then
    // Enter, Space or A in turn; the line moves on to `next` and nothing else is pressed (the scene
    // stays).
    void pressLine(int next) {
        frames(20);  // the line delay
        SCOPED_TRACE("line " + std::to_string(line()));
        if (nav().active()) {
            tapKey(SDLK_DOWN);
            ASSERT_NE(nav().focused(), nullptr) << "the ring is on a control";
        }
        const int before = scene();
        switch (presses_++ % 3) {
            case 0: tapKey(SDLK_RETURN); break;
            case 1: tapKey(SDLK_SPACE); break;
            default: tapPad(SDL_CONTROLLER_BUTTON_A); break;
        }
        EXPECT_EQ(line(), next);
        EXPECT_EQ(scene(), before) << "the press was the line's, not the focused control's";
    }

    // At a line that waits for a control: the ring is on it, its glyph beside the pointer.
    void expectPointed(int at) {
        frames(1);
        SCOPED_TRACE("line " + std::to_string(at));
        ASSERT_EQ(line(), at);
        const PointedByKeys& p = kPointedForKeys.at(at);
        ASSERT_TRUE(active(p.control));
        ASSERT_TRUE(active(kKeysPointer));
        engine::UIButton* focused = nav().focused();
        ASSERT_NE(focused, nullptr) << "the ring on " << p.control;
        engine::GameObject* control = find(p.control);
        EXPECT_TRUE(&focused->gameObject() == control || focused->gameObject().parent() == control)
            << "the ring is on " << focused->gameObject().name() << ", not " << p.control;
        engine::DesktopControls& d = app_->desktopControls();
        EXPECT_EQ(d.pointerGlyph(), d.lastInput() == engine::DesktopControls::LastInput::Pad ? p.pad : p.key);
        const std::vector<std::string> marked = d.markedControls();
        EXPECT_EQ(std::find(marked.begin(), marked.end(), control->name()), marked.end())
            << "its own cap shows too, beside the pointer's";
    }
    // Enter on the control the ring is on.
    void pressPointed(int at, int next) {
        frames(20);
        expectPointed(at);
        tapKey(SDLK_RETURN);
        if (next >= 0) {
            EXPECT_EQ(line(), next);
        }
    }

    static bool inside(engine::GameObject& o, const char* ancestor) {
        for (engine::GameObject* p = &o; p; p = p->parent())
            if (p->name() == ancestor) return true;
        return false;
    }
    // The open reward panel holds the ring (the round's menu button beside it is out of reach); the
    // ring is put back on the pointed control after.
    void expectArrowsStayInTheRewardPanel(int at) {
        frames(20);
        for (SDL_Keycode k : {SDLK_RIGHT, SDLK_UP, SDLK_RIGHT, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT}) {
            tapKey(k);
            ASSERT_NE(nav().focused(), nullptr);
            EXPECT_TRUE(inside(nav().focused()->gameObject(), "RewardPanel")) << nav().focused()->gameObject().name();
            for (const char* spent : {"GoldButton", "AttributeButton"})
                EXPECT_NE(nav().focused()->gameObject().name(), spent) << "the ring on a spent x1.1 button";
        }
        nav().focus(find(kPointedForKeys.at(at).control)->get<engine::UIButton>());
    }
    BossScript& boss() { return *world().findObjectOfType<BossScript>(); }
    bool bossDown() { return boss().duelAnimation()->currentStateName() == "BossDeath"; }
    // The shown pattern by the keypad, each key held until the next is down.
    bool traceByKeys() {
        if (!until([&] { return boss().duel.Patterning == 1 || bossDown(); }, 1200)) return false;
        if (bossDown()) return true;
        const std::vector<int32_t> cubes = boss().duel.Lineorder;
        SDL_Keycode held = 0;
        for (int32_t c : cubes) {
            const SDL_Keycode k = SDLK_KP_1 + (engine::GridTrace::keypadLabel(c) - '1');
            key(k, true);
            frames(2);
            if (held) key(held, false);
            held = k;
            frames(engine::GridTrace::kFramesPerCell * 2);
        }
        key(held, false);
        return until([&] { return boss().duel.Patterning != 1 || bossDown(); }, 1200);
    }

    int presses_ = 0;
};

TEST_F(TutorialKeys, TheHubsLinesByKeysAndAPad) {
    run("boot\nwait 1\npress Canvas/StartButton\nwaitfor-scene 1 3\nframes 1");
    ASSERT_EQ(line(), 0);
    pressLine(1);
    pressLine(2);  // line 1 names the battle button; the press is the line's, the panel stays closed
    run("expect-state Canvas/tutorialStageScript Closed");
    pressPointed(2, 3);
    run("wait 0.5");
    // Line 3: the open panel is the surface a press moves on.
    pressLine(12);
    pressLine(13);
    pressPointed(13, 16);
    pressPointed(16, -1);
    EXPECT_TRUE(until([&] { return scene() == SceneCode::TutorialBattle; }, 300)) << "the play button loads the round";
}

TEST_F(TutorialKeys, TheBattleRoundsLinesByKeysAndAPad) {
    run("boot\nset account.TutorialTextIndex 16\nload " + std::to_string(SceneCode::TutorialBattle) + "\nframes 1");
    ASSERT_EQ(line(), 17);
    pressLine(22);
    // Lines 22 to 26: D is the move button's own key.
    frames(20);
    tapKey(SDLK_d);
    expectPointed(23);
    frames(20);
    tapKey(SDLK_d);
    ASSERT_EQ(line(), 24);
    pressLine(25);
    frames(12);
    expectPointed(25);
    key(SDLK_d, true);
    frames(1);
    ASSERT_EQ(line(), 26);
    key(SDLK_d, false);  // inside line 26's delay: refused, the charge stays
    frames(12);
    key(SDLK_d, true);
    frames(3);
    key(SDLK_d, false);
    frames(1);
    ASSERT_EQ(line(), 27);
    pressLine(29);
    ASSERT_TRUE(until([&] { return line() == 30; })) << "the enemy comes within the attack check range";
    pressLine(31);
    frames(20);
    expectPointed(31);
    tapKey(SDLK_j);
    ASSERT_EQ(line(), 32);
    pressLine(33);
    pressLine(34);
    ASSERT_TRUE(until([&] { return line() == 35; })) << "the enemy opens its parry window";
    pressLine(36);
    frames(20);
    expectPointed(36);
    tapPad(SDL_CONTROLLER_BUTTON_X);  // the pad this time: X is the parry button's
    ASSERT_EQ(line(), 37);
    pressLine(38);
    for (int i = 0; i < 30 && line() == 38; ++i) {
        tapKey(SDLK_j);
        run("wait 0.4");
    }
    ASSERT_EQ(line(), 39);
    pressLine(40);
    ASSERT_TRUE(until([&] { return active(kMove); })) << "the road is free again";
    key(SDLK_d, true);
    run("wait 1.2");
    key(SDLK_d, false);
    ASSERT_TRUE(until([&] { return line() == 41; })) << "the chest opens the reward panel";
    pressLine(42);
    ASSERT_TRUE(until([&] { return line() == 43; }, 60)) << "the gold count-up's third step";
    pressLine(44);
    pressPointed(44, 45);
    run("draw 80");  // the roulette stops on the empty face
    ASSERT_TRUE(until([&] { return line() == 46; }));
    for (int next = 47; next <= 53; ++next) pressLine(next);
    expectArrowsStayInTheRewardPanel(53);
    pressPointed(53, -1);
    EXPECT_TRUE(until([&] { return scene() == SceneCode::TutorialBoss; }, 300)) << "the next-stage button";
}

TEST_F(TutorialKeys, TheBossRoundsLinesByKeysAndAPad) {
    run("boot\nset account.TutorialTextIndex 53\nload " + std::to_string(SceneCode::TutorialBoss) + "\nframes 1");
    ASSERT_EQ(line(), 54);
    pressLine(60);
    pressLine(61);
    ASSERT_TRUE(traceByKeys());
    EXPECT_EQ(line(), 62) << "the first key of the first trace moves on";
    for (int exchange = 0; exchange < 60 && !bossDown(); ++exchange) ASSERT_TRUE(traceByKeys());
    ASSERT_TRUE(bossDown());
    ASSERT_TRUE(until([&] { return active("RewardPanel"); }));
    run("draw 80");
    ASSERT_TRUE(until([&] { return line() == 63; }));
    pressLine(64);
    expectArrowsStayInTheRewardPanel(64);
    pressPointed(64, -1);
    ASSERT_TRUE(until([&] { return scene() == SceneCode::Hub; }, 300)) << "the main-menu button";
    frames(1);
    ASSERT_EQ(line(), TutorialLine::ClosingLine);
    pressLine(TutorialLine::TutorialEnd);
    EXPECT_FALSE(user().Tutorialing);
}

TEST_F(TutorialKeys, TheGlyphBesideThePointerFollowsTheLastInput) {
    run("boot\nset account.TutorialTextIndex 16\nload " + std::to_string(SceneCode::TutorialBattle) + "\nframes 1");
    pressLine(22);
    frames(20);
    tapKey(SDLK_d);
    expectPointed(23);
    engine::DesktopControls& d = app_->desktopControls();
    // One cap, beside the hand: it stays where it is while the hand presses in and out.
    const std::optional<engine::Rect> cap = d.pointerGlyphRect();
    ASSERT_TRUE(cap);
    for (int i = 0; i < 6; ++i) {
        frames(7);
        const std::optional<engine::Rect> now = d.pointerGlyphRect();
        ASSERT_TRUE(now);
        EXPECT_NEAR(now->x, cap->x, 0.5f);
        EXPECT_NEAR(now->y, cap->y, 0.5f);
    }
    tapPad(SDL_CONTROLLER_BUTTON_Y);  // any pad button: the pad's glyph for the move button
    EXPECT_EQ(d.pointerGlyph(), "ui/pad_dpad_right");
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    push(m);
    EXPECT_EQ(d.pointerGlyph(), "") << "the mouse hides it";
    frames(20);
    tapKey(SDLK_d);  // line 24 points nowhere
    ASSERT_EQ(line(), 24);
    frames(1);
    EXPECT_EQ(d.pointerGlyph(), "");
}

}  // namespace
}  // namespace game::testing
