#pragma once
// The long-lived sound player: the music of every scene and the one-shot sound effects, by small
// indices (MusicCodes.h and SoundCodes.h name the ones game code plays).
//
// Every call reads the account's `sound` flag and does nothing while it is off; vibration obeys `vibe`.
// It needs the account and the audio service (docs/wiring.md); components that play sounds wire it
// (`.component(&T::audio_)`) and call audio_->getFX(a) in their own one-line getFX(int a).
// The music plays on the engine's one music source, so a track carries over scene loads until the next
// scene's start step sets its own. Effects are objects of the current scene: a scene change ends them.
//
// Data: {"type": "AudioScript"} (optional "BGM": [7 clips], "FX": [clips], "clip": the source's clip
// before any scene sets one). Defaults: "sound/music_<n>" and "sound/fx_<nn>".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Audio;
class Registry;
class World;
}  // namespace engine

namespace game {

class PlayerAccount;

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

    // One vibration when the account's `vibe` is on.
    void vibrate();
    // The account's `sound` flag.
    bool soundOn() const;

    static const engine::FieldTable<AudioScript>& fieldTable();

  private:
    PlayerAccount* account_ = nullptr;
    engine::Audio* audio_ = nullptr;
};

void registerAudioScript(engine::Registry& registry);

}  // namespace game
