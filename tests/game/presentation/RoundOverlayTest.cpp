/*
 * Tests the overlays laid over a running round: the stage banner and the menu relay. Both look for
 * a round controller in the world and talk to it through RoundMenuState, so a fake component with
 * plain fields stands in for the real one. A boss round's duel animator is held at speed 0, and
 * the tests watch when an overlay sets it back to 1. An open menu keeps the banner from doing so,
 * and closing the menu does it instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimControllers.h"
#include "engine/anim/Animator.h"
#include "engine/render/UIText.h"
#include "game/presentation/RoundMenuState.h"
#include "game/presentation/StageMenuScript.h"
#include "game/presentation/StageTextScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// A round controller as the overlays see it.
class FakeRound : public engine::Component, public RoundMenuState {
  public:
    bool boss = false;
    bool Menuing = false;
    engine::Animator* duel = nullptr;
    std::string_view typeName() const override { return "FakeRound"; }
    bool menuOpen() const override { return Menuing; }
    void setMenuing(bool on) override { Menuing = on; }
    bool isBossRound() const override { return boss; }
    engine::Animator* bossAnimator() override { return duel; }
};

class RoundOverlayTest : public GameApp {
  protected:
    void SetUp() override {
        GameApp::SetUp();
        app_->boot(SceneCode::Hub);  // a scene with a "Canvas"
        frames(1);
    }
    // Only a boss round gets a duel animator; for a battle round duel stays null. The speed starts
    // at 0 so that a release shows up as a change to 1.
    FakeRound& addRound(bool boss) {
        engine::GameObject& o = world().create(boss ? "Boss" : "Knight");
        auto& r = o.add<FakeRound>();
        r.boss = boss;
        if (boss) {
            engine::GameObject& duelObj = world().create("Duel");
            r.duel = &duelObj.add<engine::Animator>();
            r.duel->setController(app_->animControllers().find("title/warrior_u0"));
            r.duel->setSpeed(0);
        }
        frames(1);
        return r;
    }
    // The relay sits on a child because ending the menu deactivates its parent panel, which the
    // tests check.
    engine::GameObject& menuRelay() {
        engine::GameObject& panel = world().create("RoundMenu");
        engine::GameObject& relay = world().create("Tabs", &panel);
        relay.add<StageMenuScript>();
        frames(1);
        return relay;
    }
};

TEST_F(RoundOverlayTest, BannerShowsItsTextUnderTheCanvasForOneSecond) {
    engine::ObjectRef banner =
        StageTextScript::Show(world(), *app_->templates().find("presentation/StageText"),
                              *world().findWithTag("Canvas"), "Stage 1-3");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->parent(), world().findWithTag("Canvas"));
    frames(1);
    EXPECT_EQ(banner->getInChildren<engine::UIText>()->text, "Stage 1-3");
    // With the frame before, the banner has lived 59 frames and must still exist; two more take it
    // past the 60 that make one second.
    frames(58);
    EXPECT_TRUE(banner.alive());
    frames(2);
    EXPECT_FALSE(banner.alive());
}

TEST_F(RoundOverlayTest, BossBannerReleasesTheDuelUnlessTheMenuIsOpen) {
    for (bool menuOpen : {false, true}) {
        SCOPED_TRACE(menuOpen);
        FakeRound& boss = addRound(true);
        boss.Menuing = menuOpen;
        StageTextScript::Show(world(), *app_->templates().find("presentation/StageTextBoss"),
                              *world().findWithTag("Canvas"), "1st BOSS");
        // Halfway through the banner the duel must still be held; the next 30 frames complete its
        // second.
        frames(30);
        EXPECT_EQ(boss.duel->speed(), 0.0f);
        frames(30);
        EXPECT_EQ(boss.duel->speed(), menuOpen ? 0.0f : 1.0f);
        // Removes this round so that the second pass finds only its own controller.
        world().destroy(boss.gameObject());
        frames(1);
    }
}

TEST_F(RoundOverlayTest, MenuRelaysMarkTheBattleControllerFirst) {
    // The boss is created first, so the knight being marked can't be explained by creation order.
    FakeRound& boss = addRound(true);
    FakeRound& knight = addRound(false);
    engine::GameObject& relay = menuRelay();
    relay.get<StageMenuScript>()->MenuStart();
    EXPECT_TRUE(knight.Menuing);
    EXPECT_FALSE(boss.Menuing);
    relay.get<StageMenuScript>()->MenuEnd();
    EXPECT_FALSE(knight.Menuing);
    EXPECT_EQ(boss.duel->speed(), 0.0f) << "a battle round has no duel to release";
    EXPECT_FALSE(relay.parent()->activeSelf());
}

TEST_F(RoundOverlayTest, MenuEndInABossRoundReleasesTheDuel) {
    FakeRound& boss = addRound(true);
    engine::GameObject& relay = menuRelay();
    relay.get<StageMenuScript>()->MenuStart();
    EXPECT_TRUE(boss.Menuing);
    relay.get<StageMenuScript>()->MenuEnd();
    EXPECT_FALSE(boss.Menuing);
    EXPECT_EQ(boss.duel->speed(), 1.0f);
    EXPECT_FALSE(relay.parent()->activeSelf());
}

}  // namespace
}  // namespace game::testing
