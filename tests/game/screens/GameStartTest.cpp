/*
 * Runs the title screen inside the whole game app and checks its dash effects, the start press
 * that plays an animation before fading to the hub, the sound setting, the back key and the
 * objects carried into the next scene. A boot without a scene code lands on the title; the tests
 * then step frames, run script lines or call the screen's methods directly. The account outlives a
 * restart only through its save, so a changed setting has to be saved before the title is booted
 * again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/DesktopBanner.h"
#include "engine/anim/Animator.h"
#include "game/battle/Projectile.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/SceneFade.h"
#include "game/screens/GameStart.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

using Kind = engine::RecordingAudio::Kind;

class GameStartTest : public GameApp {
  protected:
    GameStart& title() { return *world().findObjectOfType<GameStart>(); }
    std::vector<Projectile*> dashes() { return world().findObjectsOfType<Projectile>(); }
    // Saves the account with `change` applied, then starts a new run from the title.
    template <class F>
    void restartWith(F change) {
        app_->boot(SceneCode::Hub);
        change(account().SelectedUser);
        account().SaveUser();
        restart();
        app_->boot(std::nullopt);
    }
};

TEST_F(GameStartTest, DashDirectionsFollowTheTitleScale) {
    struct Case {
        float scale;
        int first, second;
    };
    // Both directions are half the scale cut to a whole number, the second one negated: 2.9 gives
    // 1.45 and so 1 and -1, while 1.99 stays just under 1 and gives 0.
    for (Case c : {Case{2, 1, -1}, Case{2.9f, 1, -1}, Case{1.99f, 0, 0}, Case{1, 0, 0}, Case{4, 2, -2}}) {
        SCOPED_TRACE(c.scale);
        restart();
        app_->boot(std::nullopt);
        // Only x varies between the cases. It is set before StartUp because the dashes take their
        // direction in that call.
        title().transform().setLocalScale({c.scale, 2, 1});
        title().StartUp();
        std::vector<Projectile*> d = dashes();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0]->direction, c.first);
        EXPECT_EQ(d[1]->direction, c.second);
    }
}

TEST_F(GameStartTest, DashEffectsStartBesideTheWarriorsAndFlyAtEachOther) {
    app_->boot(std::nullopt);
    title().StartUp();
    std::vector<Projectile*> d = dashes();
    ASSERT_EQ(d.size(), 2u);
    const engine::Vec3 w1 = object("Warrior1").transform().position();
    const engine::Vec3 w2 = object("Warrior2").transform().position();
    EXPECT_FLOAT_EQ(d[0]->transform().position().x, w1.x - 0.5f);
    EXPECT_FLOAT_EQ(d[0]->transform().position().y, w1.y - 0.2f);
    EXPECT_FLOAT_EQ(d[1]->transform().position().x, w2.x + 0.5f);
    EXPECT_FLOAT_EQ(d[1]->transform().localEuler().y, -180.0f);
    const float x0 = d[0]->transform().position().x, x1 = d[1]->transform().position().x;
    frames(10);
    EXPECT_GT(d[0]->transform().position().x, x0);
    EXPECT_LT(d[1]->transform().position().x, x1);
}

TEST_F(GameStartTest, StartPlaysTheAnimationThenFadesToTheHub) {
    app_->boot(std::nullopt);
    EXPECT_EQ(audio().musicClip(), "sound/music_0");
    EXPECT_TRUE(audio().musicPlaying());
    run("press Canvas/StartButton\nframes 1");
    EXPECT_EQ(audio().events(Kind::Effect).at(0).clip, "sound/fx_01");
    EXPECT_EQ(object("Title").get<engine::Animator>()->currentStateName(), "start");
    EXPECT_FALSE(object("StartParticle").activeSelf());
    EXPECT_FALSE(title().fadef());
    frames(40);
    EXPECT_TRUE(object("StartParticle").activeSelf());
    EXPECT_TRUE(title().fadef());
    run("waitfor-scene 1 3\nexpect-scene 1");
    EXPECT_NE(world().findWithTag("Fade"), nullptr);
}

TEST_F(GameStartTest, TitleFadeClimbsFromTheCoverAsItIs) {
    app_->boot(std::nullopt);
    // The reference stays on the live colour, so the later checks read the current alpha without
    // another lookup.
    engine::Color& cover = *tintOf(object("FadeCanvas/Cover"));
    cover.a = 0.5f;
    title().ParticleStart();
    EXPECT_EQ(cover.a, 0.5f) << "no reset before the pause";
    frames(18);
    // Over 18 frames, pause included, the alpha gains 0.1 on top of the 0.5 it had. A fade that
    // began from a clear cover would still be far below that.
    EXPECT_FLOAT_EQ(cover.a, 0.6f);
    run("waitfor-scene 1 1\nexpect-scene 1");
}

TEST_F(GameStartTest, SoundOffKeepsTheTitleSilent) {
    restartWith([](PlayerAccount::User& u) { u.sound = false; });
    audio().clear();
    frames(1);
    run("press Canvas/StartButton\nframes 60");
    EXPECT_EQ(audio().count(Kind::MusicPlayed), 0u);
    EXPECT_EQ(audio().count(Kind::Effect), 0u);
}

TEST_F(GameStartTest, BackKeyQuits) {
    app_->boot(std::nullopt);
    // Idle frames come first to show that the quit request is due to the key and not to the boot.
    frames(3);
    EXPECT_FALSE(world().quitRequested());
    run("back");
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(GameStartTest, LongLivedObjectsComeFromTheTitleOnly) {
    app_->boot(std::nullopt);
    run("press Canvas/StartButton\nwaitfor-scene 1 3");
    EXPECT_EQ(world().findObjectsOfType<AudioScript>().size(), 1u);
    EXPECT_EQ(world().findObjectsOfType<PlayerAccount>().size(), 1u);
    EXPECT_TRUE(world().findObjectOfType<AudioScript>()->gameObject().longLived());
}

}  // namespace
}  // namespace game::testing
