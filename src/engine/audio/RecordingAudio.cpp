/*
 * Stands in for a sound device by turning requests into timed events. The public calls update the
 * state a player would have (clip, playing, paused, next id) and hand an event to record, which
 * stamps and stores it. Nothing runs out by itself here: an effect gets a stop event only when
 * stopEffect is called.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

RecordingAudio::RecordingAudio(ClipResolver resolver, size_t kept)
    : Audio(std::move(resolver)), kept_(kept ? kept : 1) {}

void RecordingAudio::record(Event e) {
    e.time = world_ ? world_->time() : 0.0;
    // With kept_ at 4096, the 4097th event pushes out the first and dropped_ becomes 1. The
    // constructor raises a kept of 0 to 1, since pop_front on an empty deque is undefined.
    if (events_.size() >= kept_) {
        events_.pop_front();
        ++dropped_;
    }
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
    // A missing clip returns 0 and uses up no id, yet its event is still recorded.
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
            // The new event copies e.clip before record changes the deque; e may dangle
            // afterwards, so the loop must end here.
            record({.kind = Kind::EffectStopped, .clip = e.clip, .effect = id});
            return;
        }
    // Its start has left the ring: the stop is still recorded, its clip no longer known.
    if (dropped_ > 0 && id < nextEffect_) record({.kind = Kind::EffectStopped, .clip = {}, .effect = id});
}

void RecordingAudio::vibrate() {
    record({.kind = Kind::Vibration, .clip = {}});
    vibrated();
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
