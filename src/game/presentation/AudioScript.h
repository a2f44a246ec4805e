#pragma once
// The long-lived sound player: the music of every scene and the one-shot sound effects, by small
// indices (MusicCodes.h and SoundCodes.h name the ones game code plays).
//
// Every call reads the account's `sound` flag and does nothing while it is off; vibration obeys `vibe`.
// The music plays on the engine's one music source, so a track carries over scene loads until the next
// scene's start step sets its own. Effects are objects of the current scene: a scene change ends them.
//
// Controllers play sounds through the relay AudioScript::playFX(world(), a) in their own one-line
// getFX(int a); round code vibrates through AudioScript::vibrate(world()).
//
// Data: {"type": "AudioScript"} (optional "BGM": [7 clips], "FX": [clips], "clip": the source's clip
// before any scene sets one). Defaults: "sound/music_<n>" and "sound/fx_<nn>".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Audio;
class Registry;
class World;
}  // namespace engine

namespace game {

class AudioScript : public engine::Component {
  public:
    AudioScript();
    std::string_view typeName() const override { return "AudioScript"; }
    // Survives every scene load from its creation on; the music source gets its scene clip.
    void created() override;

    std::vector<std::string> BGM;  // music clips by music index
    std::vector<std::string> FX;   // effect clips by effect index
    engine::ObjectRef FXDummy;     // the effect object created last
    std::string clip;              // the music source's clip before any scene assigns one

    // With sound on: plays effect `a` once (an index outside FX plays nothing).
    void getFX(int a);
    // Stops and removes the last effect if it still exists.
    void RemoveFX();
    // With sound on: sets the music to track `a`, looping, from its start.
    void getBGM(int a);
    // Plays the music source's current clip from its start / stops it.
    void StartBGM();
    void StopBGM();

    // The sound player's getFX, for every controller's relay; nothing when there is no sound player.
    static void playFX(engine::World& world, int a);
    // The sound player's getBGM, for every scene's start step.
    static void playBGM(engine::World& world, int a);
    // One vibration when the account's `vibe` is on (no account: on, as a new account has it).
    static void vibrate(engine::World& world);
    // The account's `sound` flag (no account: on).
    static bool soundOn(engine::World& world);

  private:
    engine::Audio* audio() const;
};

void registerAudioScript(engine::Registry& registry);

}  // namespace game
