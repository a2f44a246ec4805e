#pragma once
// Headless audio: no device; every request is recorded with the game time of the attached world so
// tests and the scenario driver can check what played and vibrated. Clips are looked up like the real
// back end (a missing file is logged once and marked in its event) but nothing is decoded. The newest
// kKeptEvents are kept (a ring, so a long run keeps flat memory); dropped() counts those let go since
// the start or the last clear.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class RecordingAudio : public Audio {
  public:
    struct Event {
        enum class Kind {
            MusicSet,
            MusicPlayed,
            MusicStopped,
            Effect,
            EffectStopped,
            Vibration,
            Paused,
            Resumed
        };
        Kind kind;
        double time = 0;       // game time of the frame it happened in (0 before attach)
        std::string clip;      // music or effect clip; empty for vibration and pauses
        float volume = 0;      // effects
        EffectId effect = 0;   // effects and their stops
        bool missing = false;  // the clip has no file: nothing would have been heard
    };
    using Kind = Event::Kind;

    static constexpr size_t kKeptEvents = 4096;

    explicit RecordingAudio(ClipResolver resolver = {}, size_t kept = kKeptEvents);

    void setMusic(const std::string& clip) override;
    void playMusic() override;
    void stopMusic() override;
    const std::string& musicClip() const override { return music_; }
    bool musicPlaying() const override { return playing_; }
    void pauseAll(bool paused) override;
    EffectId playEffect(const std::string& clip, float volume) override;
    void stopEffect(EffectId id) override;
    void vibrate() override;
    void attach(World& world) override;

    // The kept events, oldest first.
    const std::deque<Event>& events() const { return events_; }
    std::vector<Event> events(Kind kind) const;
    size_t count(Kind kind) const;
    bool paused() const { return paused_; }
    // Events recorded since the start or the last clear that are no longer kept.
    size_t dropped() const { return dropped_; }
    void clear() {
        events_.clear();
        dropped_ = 0;
    }

  private:
    void record(Event e);
    World* world_ = nullptr;
    size_t kept_;
    std::deque<Event> events_;
    size_t dropped_ = 0;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    EffectId nextEffect_ = 1;
};

}  // namespace engine
