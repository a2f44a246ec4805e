/*
 * Checks WAV header parsing, the recording and mixer audio back ends, one-shot sources and the
 * fallback between back ends. Most tests write short clips into a temporary root, drive a world in
 * fixed steps of 1/60 s and then read back the events that the recorder collected. Those events
 * carry game time, so timing is checked without a sound device. An effect id of 0 means that
 * nothing was played.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"

using namespace audiotest;
using engine::RecordingAudio;
using Kind = engine::RecordingAudio::Kind;

namespace {

// Member order matters: the world is built from the registry and templates, and the audio resolver
// from the root's path, so each must be declared after what it uses. Clips can be written after
// construction, as long as that happens before they are played.
struct AudioFixture {
    TempRoot root{"fixture"};
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    RecordingAudio audio{engine::Resources({root.path.string()}).resolver(".wav")};

    AudioFixture() { audio.attach(world); }
    // Thirty steps make half a second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
};

}  // namespace

TEST(WavFile, LengthComesFromTheHeader) {
    // The expected length is frames divided by sample rate, so 22050 frames at 44100 Hz give 0.5 s
    // whatever the channel count. The 7-byte extra chunk is padded to 8, and a parser that ignores
    // the pad byte would miss the data chunk. The last case holds 800 frames of 2 bytes, so 1600
    // bytes count and not the claimed million.
    struct Case {
        WavSpec spec;
        double seconds;
    } cases[] = {
        {{.sampleRate = 8000, .channels = 1, .bits = 16, .frames = 4000}, 0.5},
        {{.sampleRate = 44100, .channels = 2, .bits = 16, .frames = 22050}, 0.5},
        {{.sampleRate = 22050, .channels = 1, .bits = 8, .frames = 2205, .oddChunkBytes = 7}, 0.1},
        // A header that claims more data than the file holds: only what is there counts.
        {{.sampleRate = 8000, .channels = 1, .bits = 16, .frames = 800, .claimedData = 1000000}, 0.1},
    };
    for (const auto& c : cases) {
        auto bytes = makeWav(c.spec);
        auto info = engine::WavFile::parse(bytes.data(), bytes.size(), bytes.size());
        ASSERT_TRUE(info.has_value()) << c.spec.sampleRate;
        EXPECT_DOUBLE_EQ(info->seconds(), c.seconds) << c.spec.sampleRate;
    }
}

TEST(WavFile, RejectsWhatIsNotAWaveFile) {
    auto good = makeWav({});
    auto noFormat = good;
    // Offset 12 is where the first chunk tag sits, after "RIFF", the 4-byte size and "WAVE".
    std::copy_n("junk", 4, noFormat.begin() + 12);  // the fmt chunk is now an unknown chunk
    auto notRiff = good;
    notRiff[0] = 'X';
    // The fmt body takes bytes 20 to 35, so 30 bytes leave only 10 of its 16.
    std::vector<unsigned char> cut(good.begin(), good.begin() + 30);  // ends inside the fmt chunk
    for (const auto* b : {&noFormat, &notRiff, &cut})
        EXPECT_FALSE(engine::WavFile::parse(b->data(), b->size(), b->size()).has_value());
    // A file that cannot be opened gives an empty result, like a malformed one.
    EXPECT_FALSE(engine::WavFile::read("/nonexistent/clip.wav").has_value());
}

TEST(RecordingAudio, RecordsMusicEffectsAndVibrationWithGameTime) {
    AudioFixture fx;
    fx.root.writeWav("sound/music_2", {});
    fx.root.writeWav("sound/fx_07", {});

    fx.audio.setMusic("sound/music_2");
    fx.audio.playMusic();
    fx.frames(30);
    // Played after 30 steps, so the event should carry the time 30/60 = 0.5.
    EXPECT_NE(fx.audio.playEffect("sound/fx_07", 0.5f), 0u);
    fx.audio.vibrate();
    fx.frames(30);
    fx.audio.stopMusic();

    const auto& e = fx.audio.events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, Kind::MusicSet);
    EXPECT_EQ(e[0].clip, "sound/music_2");
    EXPECT_EQ(e[1].kind, Kind::MusicPlayed);
    EXPECT_EQ(e[2].kind, Kind::Effect);
    EXPECT_EQ(e[2].clip, "sound/fx_07");
    EXPECT_FLOAT_EQ(e[2].volume, 0.5f);
    // A tolerance is needed because 1/60 has no exact binary form and the summed steps may drift
    // slightly.
    EXPECT_NEAR(e[2].time, 0.5, 1e-9);
    EXPECT_EQ(e[3].kind, Kind::Vibration);
    EXPECT_NEAR(e[3].time, 0.5, 1e-9);
    EXPECT_EQ(e[4].kind, Kind::MusicStopped);
    EXPECT_NEAR(e[4].time, 1.0, 1e-9);
    EXPECT_FALSE(fx.audio.musicPlaying());
    // Stopping ends playback but keeps the chosen clip.
    EXPECT_EQ(fx.audio.musicClip(), "sound/music_2");
}

TEST(RecordingAudio, MissingClipPlaysNothingAndIsLoggedOnce) {
    AudioFixture fx;
    EXPECT_EQ(fx.audio.playEffect("sound/none", 1.0f), 0u);
    EXPECT_EQ(fx.audio.playEffect("sound/none", 1.0f), 0u);
    // Music is the third use of the same missing name, and it must not add another log line.
    fx.audio.setMusic("sound/none");
    fx.audio.playMusic();
    EXPECT_FALSE(fx.audio.musicPlaying());
    auto effects = fx.audio.events(Kind::Effect);
    // Failed effects are still recorded, one event per call, and marked missing; only the log line
    // is limited to one.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_TRUE(effects[0].missing);
    int lines = 0;
    for (const auto& l : fx.world.log().lines()) lines += l.find("sound/none") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(AudioSource, OneShotPlaysOnceAndIsRemovedAfterItsClipLength) {
    AudioFixture fx;
    fx.root.writeWav("sound/blip", {.sampleRate = 8000, .frames = 4000});  // 0.5 s
    engine::ObjectRef obj = engine::playOneShot(fx.world, "sound/blip", 0.7f).ref();
    // The object exists already, but its sound waits for the first step.
    EXPECT_EQ(fx.audio.count(Kind::Effect), 0u) << "plays when it starts, not inside the call";

    fx.frames(1);
    auto effects = fx.audio.events(Kind::Effect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_FLOAT_EQ(effects[0].volume, 0.7f);
    // Measured from the recorded start, not from the call: 4000 frames at 8000 Hz last 0.5 s.
    const double end = effects[0].time + 0.5;
    // The reference turns false once the object is gone. The 2 s bound keeps the loop from running
    // forever if it is never removed.
    while (obj && fx.world.time() < 2.0) {
        EXPECT_LT(fx.world.time(), end - 1e-9) << "still there only before the clip ends";
        fx.frames(1);
    }
    EXPECT_FALSE(obj);
    // Removal can only happen on a step, so it may come up to one frame after the clip's end.
    EXPECT_NEAR(fx.world.time(), end, 1.0 / 60 + 1e-9);
    EXPECT_EQ(fx.audio.count(Kind::Effect), 1u);
    EXPECT_EQ(fx.audio.count(Kind::EffectStopped), 0u) << "a clip that ended needs no stop";
}

TEST(AudioSource, DestroyedEarlyStopsItsSoundAndMissingClipLeavesAtOnce) {
    AudioFixture fx;
    fx.root.writeWav("sound/long", {.sampleRate = 8000, .frames = 16000});  // 2 s
    engine::ObjectRef longFx = engine::playOneShot(fx.world, "sound/long").ref();
    engine::ObjectRef missing = engine::playOneShot(fx.world, "sound/absent").ref();
    // One step is enough for both to start: the 2 s clip keeps its object, while the missing one
    // has nothing to wait for and its object goes.
    fx.frames(1);
    EXPECT_TRUE(longFx);
    EXPECT_FALSE(missing);
    auto effects = fx.audio.events(Kind::Effect);
    // Events follow the order of creation, so index 0 is the long clip and index 1 the absent one.
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FALSE(effects[0].missing);
    EXPECT_TRUE(effects[1].missing);

    // The stop is recorded by the destroy call itself, with no further step. There is just one,
    // since the missing clip never sounded.
    fx.world.destroy(*longFx.get());
    auto stops = fx.audio.events(Kind::EffectStopped);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].clip, "sound/long");
}

// The last setenv argument is 0, so a driver already chosen in the environment is kept. Without a
// device that opens, the test is skipped rather than failed.
TEST(MixerAudio, PlaysExistingClipsOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempRoot root("mixer");
    root.writeWav("sound/music_1", {});
    root.writeWav("sound/fx_01", {});
    std::string why;
    auto audio = engine::MixerAudio::open(engine::Resources({root.path.string()}).resolver(".wav"), &why);
    if (!audio) GTEST_SKIP() << "no audio device: " << why;

    audio->setMusic("sound/music_1");
    audio->playMusic();
    EXPECT_TRUE(audio->musicPlaying());
    // Setting a clip that does not exist still replaces the old one, so playMusic afterwards has
    // nothing to play.
    audio->setMusic("sound/none");
    EXPECT_FALSE(audio->musicPlaying()) << "replacing the clip stops the track";
    audio->playMusic();
    EXPECT_FALSE(audio->musicPlaying());
    EXPECT_NEAR(audio->clipLength("sound/fx_01"), 0.5, 1e-9);
    // A volume above 1 must not keep the effect from playing.
    engine::EffectId id = audio->playEffect("sound/fx_01", 2.0f);
    EXPECT_NE(id, 0u);
    audio->stopEffect(id);
    EXPECT_EQ(audio->playEffect("sound/none", 1.0f), 0u);
}

TEST(Audio, FallsBackToRecordingWhenTheDeviceCannotOpen) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    std::string saved = old ? old : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::Log log;
    auto audio = engine::Audio::create({.headless = false, .resolver = {}}, log);
    // The environment belongs to the whole process, so it is restored before the assertions, where
    // a failing ASSERT would return early. A variable that was unset is removed again, not set to
    // an empty string.
    if (old)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<RecordingAudio*>(audio.get()), nullptr);
    EXPECT_TRUE(log.contains("recording instead"));
}
