#include "engine/audio/RecordingAudio.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RecordingAudio::RecordingAudio(ClipResolver resolver) : Audio(std::move(resolver)) {}

void RecordingAudio::record(Event e) {
    e.time = world_ ? world_->time() : 0.0;
    events_.push_back(std::move(e));
}

void RecordingAudio::setMusic(const std::string& clip) {
    music_ = clip;
    playing_ = false;
    record({.kind = Kind::MusicSet, .clip = clip});
}

void RecordingAudio::playMusic() {
    if (music_.empty()) return;
    bool missing = clipFile(music_).empty();
    playing_ = !missing;
    record({.kind = Kind::MusicPlayed, .clip = music_, .missing = missing});
}

void RecordingAudio::stopMusic() {
    playing_ = false;
    record({.kind = Kind::MusicStopped, .clip = music_});
}

void RecordingAudio::pauseAll(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    record({.kind = paused ? Kind::Paused : Kind::Resumed, .clip = {}});
}

EffectId RecordingAudio::playEffect(const std::string& clip, float volume) {
    bool missing = clipFile(clip).empty();
    EffectId id = missing ? 0 : nextEffect_++;
    record({.kind = Kind::Effect,
            .clip = clip,
            .volume = std::clamp(volume, 0.0f, 1.0f),
            .effect = id,
            .missing = missing});
    return id;
}

void RecordingAudio::stopEffect(EffectId id) {
    if (id == 0) return;
    for (const auto& e : events_)
        if (e.kind == Kind::Effect && e.effect == id) {
            record({.kind = Kind::EffectStopped, .clip = e.clip, .effect = id});
            return;
        }
}

void RecordingAudio::vibrate() {
    record({.kind = Kind::Vibration, .clip = {}});
}

void RecordingAudio::attach(World& world) {
    Audio::attach(world);
    world_ = &world;
}

std::vector<RecordingAudio::Event> RecordingAudio::events(Kind kind) const {
    std::vector<Event> out;
    for (const auto& e : events_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

size_t RecordingAudio::count(Kind kind) const {
    return static_cast<size_t>(
        std::count_if(events_.begin(), events_.end(), [kind](const Event& e) { return e.kind == kind; }));
}

}  // namespace engine
