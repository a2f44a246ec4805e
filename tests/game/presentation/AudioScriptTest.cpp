/*
 * Checks how the scene's sound player turns requests into recorded audio events, and how the
 * account's sound and vibe switches gate them. Each test boots the app, calls the player or loads
 * a scene, advances frames and then reads the recording. Effects and music differ in lifetime: an
 * effect ends with its scene, whereas music plays on until the next scene sets its own track.
 */
#include <gtest/gtest.h>

#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

using Kind = engine::RecordingAudio::Kind;

class AudioScriptTest : public GameApp {
  protected:
    // Looked up anew on each call, since loading a scene may replace the player a test used
    // before.
    AudioScript& player() { return *world().findObjectOfType<AudioScript>(); }
};

TEST_F(AudioScriptTest, SoundOffPlaysNoEffectAndStartsNoTrack) {
    app_->boot(SceneCode::Hub);
    account().SelectedUser.sound = false;
    // Drops what booting the scene already recorded, so the counts below start from zero.
    audio().clear();
    player().getFX(1);
    player().getFX(SoundCode::Refusal);  // as every controller plays, through its wired sound player
    player().getBGM(3);
    frames(2);
    EXPECT_EQ(audio().count(Kind::Effect), 0u);
    EXPECT_EQ(audio().count(Kind::MusicPlayed), 0u);
    EXPECT_FALSE(player().FXDummy);

    // The same three calls with the switch on show that the silence above came from the switch,
    // not from bad codes.
    account().SelectedUser.sound = true;
    player().getFX(1);
    player().getFX(SoundCode::Refusal);
    player().getBGM(3);
    frames(1);
    auto effects = audio().events(Kind::Effect);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].clip, "sound/fx_01");
    EXPECT_EQ(effects[1].clip, "sound/fx_24");
    EXPECT_FALSE(effects[1].missing) << "the refusal has its generated file";
    EXPECT_TRUE(audio().musicPlaying());
    EXPECT_EQ(audio().musicClip(), "sound/music_3");
}

// Two effects are started so the stop can be told apart: only the later one, fx_10, may be
// stopped.
TEST_F(AudioScriptTest, RemoveFXStopsOnlyTheLastEffect) {
    app_->boot(SceneCode::Hub);
    player().getFX(9);
    frames(1);
    player().getFX(10);
    frames(1);
    ASSERT_EQ(audio().count(Kind::EffectStopped), 0u);
    player().RemoveFX();
    frames(1);
    auto stops = audio().events(Kind::EffectStopped);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].clip, "sound/fx_10");
    player().RemoveFX();  // already gone: nothing more
    frames(1);
    EXPECT_EQ(audio().count(Kind::EffectStopped), 1u);
}

TEST_F(AudioScriptTest, VibrationFollowsTheVibeSwitch) {
    app_->boot(SceneCode::Hub);
    audio().clear();
    account().SelectedUser.vibe = false;
    player().vibrate();
    EXPECT_EQ(audio().count(Kind::Vibration), 0u);
    account().SelectedUser.vibe = true;
    player().vibrate();
    EXPECT_EQ(audio().count(Kind::Vibration), 1u);
}

// Booting without a scene code starts music_0; loading the hub swaps in music_1 with no stop event
// in between.
TEST_F(AudioScriptTest, MusicCarriesOverALoadUntilTheNextSceneSetsItsTrack) {
    app_->boot(std::nullopt);
    frames(1);
    EXPECT_EQ(audio().musicClip(), "sound/music_0");
    audio().clear();
    world().scenes().load(SceneCode::Hub);
    frames(1);
    EXPECT_EQ(audio().count(Kind::MusicStopped), 0u);
    EXPECT_EQ(audio().musicClip(), "sound/music_1");
    EXPECT_TRUE(audio().musicPlaying());
    // A re-entered scene restarts its track.
    audio().clear();
    world().scenes().load(SceneCode::Hub);
    frames(1);
    EXPECT_EQ(audio().count(Kind::MusicPlayed), 1u);
}

TEST_F(AudioScriptTest, AnEffectEndsWithItsScene) {
    app_->boot(SceneCode::Hub);
    player().getFX(6);
    frames(1);
    ASSERT_EQ(audio().count(Kind::EffectStopped), 0u);
    world().scenes().load(SceneCode::Hub);
    frames(1);
    EXPECT_EQ(audio().count(Kind::EffectStopped), 1u);
}

}  // namespace
}  // namespace game::testing
