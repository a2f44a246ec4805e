// Every screen walked with the X server's keys: the first arrow shows the ring in the window, every
// control a touch could reach is reachable by arrows, the ring stays inside the open panel, and Enter
// on a control does what a touch on it does. BRASSWICK_WINDOW_SHOTS=DIR keeps a picture of each.
#include "window/WindowHarness.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "engine/input/FocusNavigator.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIButton.h"

namespace {
using namespace window_testing;

// Runs one test for each row of a table of screens: a script opens the screen, the ring is walked
// over it, one control is pressed and a second script checks the result. The ring's look is judged
// from window pixels, taken with the ring shown and hidden. Reachability is searched by calling
// the navigator directly, which needs no frames, while the final walk and the press use real X
// keys. The search moves the focus about, so the test puts it back on the starting control before
// that walk.
struct Walk {
    // Also the test's name suffix and the picture's file name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    const char* setup;  // scenario lines, from the first battle stage with the tutorial done
    const char* scope;  // every control the ring reaches lies inside this object ("" anywhere)
    const char* press;  // the control pressed through the ring
    const char* expect;  // scenario checks after the press
    // Empty by default, so a row leaves it out when its script says enough.
    std::function<bool(engine::Application&)> check = nullptr;  // a check the scenario cannot say
};

const char* const kHub = "load 1\nwait 1\n";

// The second-page rows show that a choice counts from the page and not from the control alone:
// Slot3 on the first inventory page selects item 3, Slot2 on the second selects item 7.
// DesktopSettings reads the volume through `check`, since its script only waits.
const std::vector<Walk> kWalks = {
    {"Title", "load 0\nwait 1", "", "Canvas/StartButton", "waitfor-scene 1 3"},
    {"Hub", kHub, "", "Canvas/AttributeButton", "waitfor-scene 3 3"},
    {"StagePanel", "load 1\nwait 1\npress Canvas/BattleButton\nwait 0.8", "Canvas/StageSelectScript",
     "Canvas/StageSelectScript/Body/PageUp", "wait 0.5\nexpect stages.SelectedStage == 2"},
    {"StagePanelSecondPage",
     "set account.UnlockedStage 7\nload 1\nwait 1\npress Canvas/BattleButton\nwait 0.8\n"
     "press Canvas/StageSelectScript/Body/PageUp\nwait 0.5",
     "Canvas/StageSelectScript", "Canvas/StageSelectScript/Body/Map/Round2",
     "wait 0.3\nexpect stages.SelectedStage == 2\nexpect stages.SelectedStageNumber == 6"},
    {"Settings", "load 1\nwait 1\npress Canvas/SettingButton\nwait 0.8", "Canvas/Setting",
     "Canvas/Setting/Body/SoundRow/Switch", "wait 0.3\nexpect account.sound == false"},
    {"ResetConfirmation",
     "load 1\nwait 1\npress Canvas/SettingButton\nwait 0.8\npress Canvas/Setting/Body/ResetButton\nwait 0.8",
     "Canvas/Setting/Body/ResetConfirm", "Canvas/Setting/Body/ResetConfirm/Body/CancelButton",
     "wait 0.8\nexpect-state Canvas/Setting/Body/ResetConfirm Closed\nexpect account.Tutorialing == false"},
    {"DesktopSettings",
     "load 1\nwait 1\npress Canvas/SettingButton\nwait 0.8\npress Canvas/Setting/Body/DesktopSettingsButton\nwait 0.8",
     "Canvas/DesktopSettings", "Canvas/DesktopSettings/Body/Music/Down", "wait 0.3",
     [](engine::Application& a) { return a.settings().get().musicVolume == 90; }},
    {"DiamondScreen",
     "set account.GameDiamond 10\nload 1\nwait 1\npress Canvas/Currencies/Diamond/PlusButton\nwait 0.8",
     "Canvas/DiaScreen", "Canvas/DiaScreen/Body/GoldOffer/BuyButton", "wait 0.5\nexpect account.GameDiamond == 0"},
    {"Shop", "load 2\nwait 1", "", "Canvas/Unit4", "wait 0.3\nexpect shop.Selected == 4"},
    {"Training", "load 3\nwait 1", "", "Canvas/Attribute6", "wait 0.3\nexpect training.Selected == 6"},
    {"Inventory", "load 4\nwait 1", "", "Canvas/Slot3", "wait 0.3\nexpect inventory.SelectedItem == 3"},
    {"InventorySecondPage", "load 4\nwait 1\npress Canvas/PageUp\nwait 0.5", "", "Canvas/Slot2",
     "wait 0.3\nexpect inventory.SelectedItem == 7"},
    {"RoundMenu", "load 7\nwait 2\npress RoundMenuButton\nwait 0.8", "RoundMenu",
     "BattleRound/Canvas/RoundMenu/MenuTab/ResumeButton", "wait 0.8\nexpect-active RoundMenu false"},
    {"RewardPanel", "load 7\nwait 0.5\ncall GameManager Playersc.getReward\nwait 1.4\ndraw 80\nwait 1.5",
     "RewardPanel", "NextStageButton", "waitfor-scene 8 3"},
    {"TutorialPanel",
     "set account.Tutorialing true\nset account.TutorialTextIndex -1\nload 1\nwait 1\n"
     "press TutorialCanvas/Tutorial/Box\nwait 0.4\npress TutorialCanvas/Tutorial/Box\nwait 0.4\n"
     "press Canvas/BattleButton\nwait 0.8\nexpect account.TutorialTextIndex == 3",
     "Canvas/tutorialStageScript", "Canvas/tutorialStageScript/Body/TutorialRound",
     "wait 0.3\nexpect account.TutorialTextIndex == 12"},
};

// Builds the path from the object up to its root, putting each parent in front: "StartButton"
// becomes "Canvas/StartButton".
std::string pathOf(const engine::GameObject& o) {
    std::string p = o.name();
    for (const engine::GameObject* q = o.parent(); q; q = q->parent()) p = q->name() + "/" + p;
    return p;
}

class FocusWalk : public Window, public ::testing::WithParamInterface<Walk> {
  protected:
    engine::FocusNavigator& nav() { return app_->focusNavigator(); }
    static engine::Vec2 centre(const engine::UIButton& b) {
        const engine::Rect r = b.gameObject().get<engine::UIRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Lists the controls one to a line, for the message of a walk that ends in the wrong place.
    std::string names(const std::vector<engine::UIButton*>& bs) {
        std::string s;
        for (engine::UIButton* b : bs) s += "\n  " + pathOf(b->gameObject());
        return s;
    }
    // The window's pixel at a screen point, as the X server shows it.
    engine::Pixel shown(engine::Vec2 p) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        // Set before the render, so that this frame's window picture is there for windowPixel to
        // read. The surface only serves as renderTo's target and is freed unread.
        app_->renderer().setCaptureWindow(true);
        EXPECT_TRUE(app_->renderer().renderTo(s));
        SDL_FreeSurface(s);
        // Screen y grows upwards while pixel rows count down from the top: y = 100 is row 620.
        return app_->renderer().windowPixel(int(p.x), int(720 - p.y));
    }
};

TEST_P(FocusWalk, ArrowsReachEveryControlAndEnterPressesOne) {
    const Walk& w = GetParam();
    // At 1280 x 720 one screen unit is one window pixel, so shown() can use screen points without
    // scaling.
    open({1280, 720, false});
    run(w.setup);
    settle(5);
    const Geometry g = realGeometry();
    // The pointer must lie inside the window to send keys there.
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(g.x + 5) + " " + std::to_string(g.y + 5)).c_str()), 0);
    settle(2);

    xkey("key", "Down");
    settle(3);
    ASSERT_TRUE(nav().ringShown()) << "the first arrow shows the ring";
    const std::vector<engine::UIButton*> all = nav().reachable();
    ASSERT_FALSE(all.empty());
    if (*w.scope) {
        engine::GameObject* scope = app_->world().find(w.scope);
        // Some rows give a bare name such as RoundMenu; when the world does not find the scope,
        // the driver's lookup gets a try.
        if (!scope) scope = driver_->resolve(w.scope, true);
        ASSERT_NE(scope, nullptr) << w.scope;
        for (engine::UIButton* b : all) {
            bool inside = false;
            // Climbs the parents starting from the control itself, so a control that is the scope
            // also counts as inside.
            for (engine::GameObject* p = &b->gameObject(); p && !inside; p = p->parent()) inside = p == scope;
            EXPECT_TRUE(inside) << pathOf(b->gameObject()) << " lies outside " << w.scope;
        }
    }

    // The ring shows in the window: its gold frame just left of the focused control's middle.
    engine::UIButton* first = nav().focused();
    ASSERT_NE(first, nullptr);
    const engine::Rect fr = first->gameObject().get<engine::UIRect>()->screenRect();
    // Samples 4 units left of the control, but never nearer the window's edge than 3: a control at
    // x = 100 is sampled at 96, one at x = 2 at 3.
    const engine::Vec2 onRing{std::max(fr.x - 4, 3.0f), fr.y + fr.h / 2};
    const engine::Pixel withRing = shown(onRing);
    // Hides the ring as pointer use does, so the same pixel can be taken without it. The three
    // channel differences must add up to more than 60: 30, 25 and 10 pass, 20 each do not.
    nav().pointerUsed();
    const engine::Pixel without = shown(onRing);
    EXPECT_GT(std::abs(withRing.r - without.r) + std::abs(withRing.g - without.g) + std::abs(withRing.b - without.b),
              60)
        << "the ring left of " << pathOf(first->gameObject());
    xkey("key", "Down");  // back on, where it was
    settle(2);
    // The arrow that brings the ring back must not move it as well; the search below also starts
    // from this control.
    ASSERT_EQ(nav().focused(), first);

    // Every control is reached from the first by arrows.
    std::set<engine::UIButton*> seen{first};
    std::vector<engine::UIButton*> todo{first};
    // A depth-first search over the moves. A control is pushed only when first seen, so each is
    // expanded once and the loop ends; a move that stays put finds a control already seen.
    while (!todo.empty()) {
        engine::UIButton* at = todo.back();
        todo.pop_back();
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            // The previous move may have shifted the focus, so it is set back before each
            // direction is tried.
            nav().focus(at);
            nav().move(dx, dy);
            if (engine::UIButton* to = nav().focused(); to && seen.insert(to).second) todo.push_back(to);
        }
    }
    for (engine::UIButton* b : all) EXPECT_TRUE(seen.count(b)) << pathOf(b->gameObject()) << " is never reached";
    // The search leaves the focus on whatever it tried last; the real walk has to start from the
    // first control.
    nav().focus(first);

    // The X server's arrows to the control, and Enter on it.
    engine::GameObject* target = driver_->resolve(w.press, true);
    ASSERT_NE(target, nullptr) << w.press;
    // Steers by the longer axis between the centres, Up for a positive dy, for at most 20 keys.
    // Real keys need the settle() before the focus is read again.
    for (int i = 0; i < 20 && nav().focused() && &nav().focused()->gameObject() != target; ++i) {
        const engine::Vec2 a = centre(*nav().focused()), b = centre(*target->get<engine::UIButton>());
        const float dx = b.x - a.x, dy = b.y - a.y;
        xkey("key", std::abs(dx) > std::abs(dy) ? (dx > 0 ? "Right" : "Left") : (dy > 0 ? "Up" : "Down"));
        settle(2);
    }
    ASSERT_NE(nav().focused(), nullptr);
    ASSERT_EQ(&nav().focused()->gameObject(), target) << "the arrows end on " << pathOf(nav().focused()->gameObject())
                                                      << "; reachable:" << names(all);
    // Taken before Enter, so the picture shows the ring on the control about to be pressed.
    if (const char* dir = std::getenv("BRASSWICK_WINDOW_SHOTS")) {
        settle(2);
        std::system(("import -window root " + std::string(dir) + "/" + w.name + ".png").c_str());
    }
    xkey("key", "Return");
    settle(4);
    run(w.expect);
    if (w.check) {
        EXPECT_TRUE(w.check(*app_));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FocusWalk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
