#pragma once
// A one-shot sound effect object: when its object starts, the clip plays once through the world's
// Audio service and the object destroys itself after the clip's length (at once when the clip is
// missing or there is no Audio service). Destroying the object earlier stops the sound.
//
// Scene fields: "clip" (resource path, required), "volume" (0..1, default 1).

#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;
class Registry;

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f;

    std::string_view typeName() const override { return "AudioSource"; }
    void sceneStart() override;
    void destroyed() override;

    // Stops the sound now (the object stays until destroyed).
    void stop();
    bool playing() const;
    // The clip's length as read when it started; 0 before.
    double length() const { return length_; }

  private:
    EffectId effect_ = 0;
    double endsAt_ = 0;
    double length_ = 0;
};

// Creates an object that plays `clip` once and removes itself (the game's sound player uses it).
GameObject& playOneShot(World& world, const std::string& clip, float volume = 1.0f);

// Registers "AudioSource" for scene and template files.
void registerAudio(Registry& registry);

}  // namespace engine
