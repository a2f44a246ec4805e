/*
 * Plays a clip for as long as its object lives. Starting the object starts the effect and
 * schedules the object's destruction at the clip's end; destroying it, early or on time, goes
 * through stop().
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::sceneStart() {
    World& w = world();
    Audio* audio = w.service<Audio>();
    length_ = audio ? audio->clipLength(clip) : 0.0;
    if (audio) effect_ = audio->playEffect(clip, volume);
    // A clip of unknown length could not be timed, so even an effect that did start is stopped and
    // the object goes at once.
    if (effect_ == 0 || length_ <= 0) {
        if (effect_ != 0) audio->stopEffect(effect_);
        effect_ = 0;
        length_ = 0;
        w.destroy(gameObject());
        return;
    }
    endsAt_ = w.time() + length_;
    w.destroy(gameObject(), length_);
}

bool AudioSource::playing() const {
    // The tolerance makes a clip count as finished at its end despite rounding in the summed frame
    // times.
    return effect_ != 0 && world().time() + World::kTimeTolerance < endsAt_;
}

void AudioSource::stop() {
    if (!playing()) {
        effect_ = 0;
        return;
    }
    if (Audio* audio = world().service<Audio>()) audio->stopEffect(effect_);
    effect_ = 0;
}

void AudioSource::destroyed() {
    stop();
}

GameObject& playOneShot(World& world, const std::string& clip, float volume) {
    GameObject& obj = world.create("OneShot " + clip);
    auto& source = obj.add<AudioSource>();
    // Set before the object starts, because sceneStart reads both.
    source.clip = clip;
    source.volume = volume;
    return obj;
}

void registerAudio(Registry& registry) {
    registry.component<AudioSource>("AudioSource", [](AudioSource& s, Fields& f) {
        s.clip = f.string("clip");
        s.volume = f.number("volume", 1.0f);
    });
}

}  // namespace engine
