#pragma once
// Headless audio: no device; every request is recorded with the game time of the attached world so
// tests and the scenario driver can check what played and vibrated. Clips are looked up like the real
// back end (a missing file is logged once and marked in its event) but nothing is decoded.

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

    explicit RecordingAudio(ClipResolver resolver = {});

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

    const std::vector<Event>& events() const { return events_; }
    std::vector<Event> events(Kind kind) const;
    size_t count(Kind kind) const;
    bool paused() const { return paused_; }
    void clear() { events_.clear(); }

  private:
    void record(Event e);
    World* world_ = nullptr;
    std::vector<Event> events_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    EffectId nextEffect_ = 1;
};

}  // namespace engine
