#pragma once
// Tiny offline synthesizer: instrument notes, drums and noise mixed into a mono buffer.
#include <vector>

#include "Rng.h"

namespace assetgen {

enum class Instrument { Pluck, Pad, Bell, Bass, Lead, Brass, Organ, Flute, Strings, Harp };
enum class Drum { Kick, Snare, Hat, Tom, Crash, Timpani, Shaker };

class Synth {
  public:
    Synth(int sampleRate, float seconds, bool loop);
    // A buffer of exactly `samples` samples (a loop whose length must not round).
    Synth(int sampleRate, std::size_t samples, bool loop);

    int rate() const { return rate_; }
    // Adds a note; with looping on, a tail that runs past the end wraps to the start.
    void note(Instrument ins, float start, float duration, float midi, float volume);
    // A drum hit; `pitch` scales the tuned drums (toms, timpani).
    void drum(Drum d, float start, float volume, float pitch = 1.0f);
    // Adds arbitrary sound: f(t) for t in [0, duration).
    template <class F>
    void add(float start, float duration, F f) {
        int s0 = static_cast<int>(start * rate_), n = static_cast<int>(duration * rate_);
        for (int i = 0; i < n; ++i) put(s0 + i, f(static_cast<float>(i) / rate_));
    }
    void lowpass(float cutoffHz);
    // A short feedback echo for space; it wraps when looping.
    void echo(float delaySeconds, float feedback, float mix);
    // Scales to the given peak (sample peak, after a gentle soft clip) and fades the edges of one-shots to
    // avoid clicks: 5 ms in, 20 ms out, the last sample at zero.
    std::vector<float> finish(float peak);
    float noise() { return rng_.uniform() * 2 - 1; }
    const std::vector<float>& samples() const { return buf_; }

  private:
    void put(int index, float v);

    int rate_;
    bool loop_;
    std::vector<float> buf_;
    Rng rng_{12345};
};

float midiToHz(float midi);

}  // namespace assetgen
