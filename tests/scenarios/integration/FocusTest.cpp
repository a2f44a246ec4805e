// Every screen by keys: the focus ring walks the controls a touch could reach, Enter presses one as a
// touch would, and the ring stands aside while the keys play a round.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WholeGame.h"
#include "engine/ads/DesktopRewardedVideo.h"
#include "engine/input/FocusNavigator.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIRect.h"

namespace game::testing {
namespace {

// Works the ring through real key events and reads the result from the navigator. Positions are
// compared by button centres on a screen whose y grows upward, so a positive dy means Up.
class Focus : public WholeGame {
  protected:
    engine::FocusNavigator& nav() { return app_->focusNavigator(); }
    // Hides the base class's two-argument key(), hence the qualified call below. Press and release
    // each get a frame of their own, and one more frame passes before the caller looks at the
    // result.
    void key(SDL_Keycode k) {
        for (bool down : {true, false}) {
            WholeGame::key(k, down);
            frames(1);
        }
        frames(1);
    }
    static engine::Vec2 centre(engine::UIButton* b) {
        engine::Rect r = b->gameObject().get<engine::UIRect>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // Arrows toward `name` until the ring is on it; false when it cannot get there.
    bool walkTo(const std::string& name) {
        // Twenty presses bound the walk, since the ring may stop at an edge or swing between two
        // controls without reaching the target.
        for (int i = 0; i < 20; ++i) {
            engine::UIButton* f = nav().focused();
            // With nothing focused there is no place to start from, so the tests press an arrow
            // before they call this.
            if (!f) return false;
            if (f->gameObject().name() == name) return true;
            engine::GameObject* target = find(name);
            if (!target) return false;
            // Both ends need a UIButton with a UIRect, because centre() dereferences them
            // unchecked.
            const engine::Vec2 a = centre(f), b = centre(target->get<engine::UIButton>());
            const float dx = b.x - a.x, dy = b.y - a.y;
            // The longer gap picks the axis: a target 30 to the right and 50 below gives Down.
            // Equal gaps go vertical.
            if (std::abs(dx) > std::abs(dy)) key(dx > 0 ? SDLK_RIGHT : SDLK_LEFT);
            else key(dy > 0 ? SDLK_UP : SDLK_DOWN);
        }
        return false;
    }
    bool isInside(engine::GameObject& o, const std::string& ancestor) {
        // Starts at the object itself, so a panel counts as inside itself, and ends at the root,
        // whose parent is null.
        for (engine::GameObject* p = &o; p; p = p->parent())
            if (p->name() == ancestor) return true;
        return false;
    }
    void enterHub() { run("start 1\nset account.Tutorialing false\nload 1\nwait 1\nexpect-scene 1"); }
};

TEST_F(Focus, TheFirstArrowShowsTheRingAndArrowsMoveItTheirWay) {
    enterHub();
    EXPECT_FALSE(nav().ringShown());
    key(SDLK_RIGHT);
    ASSERT_TRUE(nav().ringShown());
    engine::UIButton* first = nav().focused();
    ASSERT_NE(first, nullptr);
    // dx and dy give the way the ring should go for the key, with y upward. The list mixes arrows
    // with the letters D and W, which must steer alike.
    struct Step {
        SDL_Keycode key;
        float dx, dy;
    };
    for (Step s : {Step{SDLK_LEFT, -1, 0}, Step{SDLK_DOWN, 0, -1}, Step{SDLK_d, 1, 0}, Step{SDLK_w, 0, 1}}) {
        const engine::Vec2 before = centre(nav().focused());
        key(s.key);
        const engine::Vec2 after = centre(nav().focused());
        if (after.x == before.x && after.y == before.y) continue;  // nothing further that way
        // The dot product is positive when the ring moved at least partly the right way, and
        // sideways drift is allowed. For Left, a move from (100, 50) to (40, 60) gives -60 * -1 +
        // 10 * 0 = 60.
        EXPECT_GT((after.x - before.x) * s.dx + (after.y - before.y) * s.dy, 0) << "key " << s.key;
    }
    // Using the mouse hides the ring.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    SDL_PushEvent(&e);
    app_->pumpEvents();
    EXPECT_FALSE(nav().ringShown());
}

TEST_F(Focus, EnterOnTheShopButtonOpensTheShopAsATouchDoes) {
    enterHub();
    // Brings up the ring, without which walkTo() returns false.
    key(SDLK_DOWN);
    ASSERT_TRUE(walkTo("ShopButton"));
    key(SDLK_RETURN);
    // The scene does not have to change on the frame of the key, so the result is polled up to a
    // limit.
    EXPECT_TRUE(until([&] { return world().scenes().current() == SceneCode::Shop; }, 300));
}

TEST_F(Focus, AnOpenPanelKeepsTheRingInsideIt) {
    enterHub();
    key(SDLK_UP);
    ASSERT_TRUE(walkTo("SettingButton"));
    key(SDLK_RETURN);
    run("wait 1");
    ASSERT_TRUE(active("Setting"));
    std::vector<engine::UIButton*> reach = nav().reachable();
    // An empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(reach.empty());
    for (engine::UIButton* b : reach)
        EXPECT_TRUE(isInside(b->gameObject(), "Setting")) << b->gameObject().name() << " lies outside the panel";
    // The list says what could be reached; a real arrow then shows that the ring itself lands
    // inside the panel.
    key(SDLK_LEFT);
    ASSERT_NE(nav().focused(), nullptr);
    EXPECT_TRUE(isInside(nav().focused()->gameObject(), "Setting"));
}

TEST_F(Focus, TheRingStandsAsideWhileTheKeysPlayARoundAndWalksItsMenu) {
    run("start 7\nset account.Tutorialing false\nload 7\nwait 0.6\nexpect-scene 7");
    EXPECT_FALSE(nav().active()) << "the round's own keys play";
    run("press RoundMenuButton\nwait 0.6\nexpect-active RoundMenu true");
    EXPECT_TRUE(nav().active()) << "the menu covers the round's buttons";
    key(SDLK_DOWN);
    ASSERT_NE(nav().focused(), nullptr);
    EXPECT_TRUE(isInside(nav().focused()->gameObject(), "RoundMenu"));
}

// An open reward panel holds the ring (the round's menu button behind it is out of reach), and a ×1.1
// button whose window has closed for good is passed by.
TEST_F(Focus, TheRewardPanelHoldsTheRingAndPassesItsSpentButtons) {
    // The reward is called for directly, so no fight has to be played and the waits count from a
    // known moment.
    run("start 7\nset account.Tutorialing false\nload 7\nwait 0.5\ncall GameManager Playersc.getReward\nwait 0.3");
    ASSERT_TRUE(active("RewardPanel"));
    key(SDLK_DOWN);
    // Every call also checks that each reachable button lies in the panel, so the hold is tested
    // both before and after the wait.
    auto names = [&] {
        std::vector<std::string> out;
        for (engine::UIButton* b : nav().reachable()) {
            EXPECT_TRUE(isInside(b->gameObject(), "RewardPanel")) << b->gameObject().name() << " lies outside the panel";
            out.push_back(b->gameObject().name());
        }
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const char* n) { return std::find(v.begin(), v.end(), n) != v.end(); };
    EXPECT_TRUE(has(names(), "GoldButton")) << "before its window a press is refused, but it may still come";
    run("wait 5");
    // Several arrows in a row give the ring the chance to slip out of the panel or to stop on a
    // spent button.
    for (int i = 0; i < 6; ++i) key(SDLK_RIGHT);
    ASSERT_NE(nav().focused(), nullptr);
    EXPECT_TRUE(isInside(nav().focused()->gameObject(), "RewardPanel"));
    const std::vector<std::string> later = names();
    EXPECT_FALSE(has(later, "GoldButton")) << "its window has closed";
}

TEST_F(Focus, EnterOrAPressesTheRewardedVideosControlWhereverTheRingIs) {
    enterHub();
    // A hub control has to hold the focus first: if Enter went through the video to it, the scene
    // check below could show that.
    key(SDLK_DOWN);
    ASSERT_NE(nav().focused(), nullptr);
    engine::DesktopRewardedVideo& video = app_->rewardedVideo();
    run("call MainScript MainScript.ShowRewarded\nframes 2");
    ASSERT_TRUE(video.showing());
    EXPECT_FALSE(nav().ringShown()) << "the ring would show through the video";
    key(SDLK_RETURN);  // before the countdown ends: skip
    EXPECT_FALSE(video.showing());
    EXPECT_EQ(world().scenes().current(), SceneCode::Hub) << "the focused control was not pressed";

    run("call MainScript MainScript.ShowRewarded\nframes 2");
    ASSERT_TRUE(video.showing());
    // This time the countdown is let run out, so the press that follows closes the video instead
    // of skipping it.
    run("wait 6");
    ASSERT_EQ(video.remaining(), 0);
    for (bool down : {true, false}) {  // the pad's A after it: close, the reward earned
        // A ready-made controller event goes into SDL's queue, so this test needs no attached pad.
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        SDL_PushEvent(&e);
        app_->pumpEvents();
        frames(1);
    }
    EXPECT_FALSE(video.showing());
}

}  // namespace
}  // namespace game::testing
