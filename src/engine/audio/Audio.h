#pragma once
// The game's sound: one looping music source with a settable clip, one-shot effects and vibration.
// Clips are resource paths without extension ("sound/music_2", "sound/fx_07"), looked up by the clip
// resolver as .ogg files (the music), else .wav files (the effects). A clip whose file is missing is
// logged once and plays nothing. Music loops as its file says: an Ogg file's LOOPSTART and LOOPLENGTH
// comments (in samples) make SDL_mixer play the intro once and then loop that stretch, sample-exact.
//
// Two back ends: MixerAudio (SDL_mixer, the window build) and RecordingAudio (headless: no device,
// every request recorded with the game time). Audio::create picks one and falls back to recording when
// the device cannot open.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class World;
class Log;

// Maps a clip ("sound/fx_07") to its file, "" when there is none.
using ClipResolver = std::function<std::string(const std::string& clip)>;

// Identifies one playing effect; 0 is "nothing played".
using EffectId = uint64_t;

struct AudioOptions {
    bool headless = true;   // true: RecordingAudio without trying a device
    ClipResolver resolver;  // empty: Resources().resolver({".ogg", ".wav"})
};

class Audio {
  public:
    virtual ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // MixerAudio with a window, RecordingAudio headless or when the device cannot open (logged).
    static std::unique_ptr<Audio> create(AudioOptions options, Log& log);

    // ---- music ----------------------------------------------------------------------------------
    // Changes the music clip; a playing track stops (as a source whose clip is replaced does).
    virtual void setMusic(const std::string& clip) = 0;
    // Plays the current clip from its start, looping. Nothing without a clip or with a missing file.
    virtual void playMusic() = 0;
    virtual void stopMusic() = 0;
    virtual const std::string& musicClip() const = 0;
    virtual bool musicPlaying() const = 0;
    // Pauses (true) or resumes music and effects, for a window in the background.
    virtual void pauseAll(bool paused) = 0;

    // ---- effects and vibration ------------------------------------------------------------------
    // Plays `clip` once at `volume` (0..1, clamped); 0 when nothing plays.
    virtual EffectId playEffect(const std::string& clip, float volume) = 0;
    // Stops that effect if it is still playing.
    virtual void stopEffect(EffectId id) = 0;
    // One short vibration of the phone.
    virtual void vibrate() = 0;
    // Told of every vibration (a desktop passes it on to its gamepads). Empty: none.
    void setVibrationListener(std::function<void()> listener) { vibrationListener_ = std::move(listener); }

    // ---- the player's volumes -------------------------------------------------------------------
    // Music volume and a scale on every effect's own volume, each 0..1 (clamped). They only lower what
    // plays; the game's sound switch still decides whether anything plays at all.
    virtual void setVolumes(float music, float effects);
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    // ---- clips ----------------------------------------------------------------------------------
    // Length of the clip in seconds from its WAV header (cached); 0 when missing or unreadable (an Ogg
    // music clip too: only effects need their length).
    double clipLength(const std::string& clip);
    // The clip's file, or "" (logged once per clip). A clip found is remembered: effects play every few
    // frames and finding one looks through the resource folders.
    std::string clipFile(const std::string& clip);
    void setResolver(ClipResolver resolver);

    // Registers this audio as the world's Audio service (and its log). Must outlive the world's frames.
    virtual void attach(World& world);

  protected:
    explicit Audio(ClipResolver resolver);
    Log* log() const { return log_; }
    void setLog(Log* log) { log_ = log; }

  private:
    ClipResolver resolver_;
    Log* log_ = nullptr;
    std::unordered_map<std::string, double> lengths_;
    std::unordered_map<std::string, std::string> files_;  // clips found
    std::set<std::string> reportedMissing_;
    float musicVolume_ = 1, effectsVolume_ = 1;

  protected:
    void vibrated() const {
        if (vibrationListener_) vibrationListener_();
    }

  private:
    std::function<void()> vibrationListener_;
};

}  // namespace engine
