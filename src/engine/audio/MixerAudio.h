#pragma once
// Audio through SDL_mixer for the window build: music with Mix_PlayMusic(-1), which plays an Ogg file's
// intro once and then repeats the stretch its LOOPSTART/LOOPLENGTH comments name, on the mixer's own
// thread and to the sample (a position set from the game's frames would land up to a frame late, a
// gap or a stutter at every pass); effects as cached chunks
// on mixer channels. Loaded clips stay cached for the run. A desktop has no vibrator: vibrate() counts
// and tells the vibration listener (the gamepads' rumble).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudio : public Audio {
  public:
    // Opens the audio device (SDL audio subsystem, 44.1 kHz stereo); null with the reason in `why` when
    // it cannot.
    static std::unique_ptr<MixerAudio> open(ClipResolver resolver, std::string* why = nullptr);
    ~MixerAudio() override;

    void setMusic(const std::string& clip) override;
    void playMusic() override;
    void stopMusic() override;
    const std::string& musicClip() const override { return music_; }
    bool musicPlaying() const override { return playing_; }
    void pauseAll(bool paused) override;
    EffectId playEffect(const std::string& clip, float volume) override;
    void stopEffect(EffectId id) override;
    void vibrate() override {
        ++vibrations_;
        vibrated();
    }
    void setVolumes(float music, float effects) override;

    int vibrations() const { return vibrations_; }

  private:
    explicit MixerAudio(ClipResolver resolver);
    _Mix_Music* music(const std::string& clip);
    Mix_Chunk* chunk(const std::string& clip);

    std::map<std::string, _Mix_Music*> musics_;  // null entries: failed loads, not retried
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<EffectId> channelOwner_;  // the effect last started on each channel
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    EffectId nextEffect_ = 1;
    int vibrations_ = 0;
};

}  // namespace engine
