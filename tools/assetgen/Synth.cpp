/*
 * Mixes notes and drum hits into one mono float buffer. note and drum compute a voice sample by
 * sample and hand each value to put, which adds it and wraps or drops positions outside the
 * buffer. lowpass and echo rework the whole buffer in place, so they touch only what was mixed in
 * before them. finish returns a scaled copy and leaves the buffer as it was. Noisy voices draw
 * from the one shared generator, so the order of calls affects their samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Geometry.h"

namespace assetgen {

// Note 69 is 440 Hz and 12 steps double it: 81 gives 880 Hz, 57 gives 220 Hz.
float midiToHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// The sample count is truncated, so a loop that needs an exact length uses the other constructor.
Synth::Synth(int sampleRate, float seconds, bool loop)
    : rate_(sampleRate), loop_(loop), buf_(static_cast<std::size_t>(seconds * sampleRate), 0.0f) {}

Synth::Synth(int sampleRate, std::size_t samples, bool loop) : rate_(sampleRate), loop_(loop), buf_(samples, 0.0f) {}

void Synth::put(int index, float v) {
    int n = static_cast<int>(buf_.size());
    // The second modulo handles negative positions: with n = 10, index -3 gives -3, then 7. n is
    // the divisor, so a loop needs a non-empty buffer.
    if (loop_)
        index = ((index % n) + n) % n;
    else if (index < 0 || index >= n)
        return;
    buf_[index] += v;
}

namespace {

// The frequency factor of an instrument's vibrato at time t into the note (1: none).
float vibrato(Instrument ins, float t) {
    const float tau = 2 * kPi;
    switch (ins) {
        case Instrument::Lead:
            // The depth grows over the first third of a second, so the attack stays on pitch;
            // 0.004 is about 7 cents.
            return 1 + 0.004f * std::sin(tau * 5.5f * t) * std::min(1.0f, t * 3);
        case Instrument::Flute:
            return 1 + 0.005f * std::sin(tau * 5.0f * t) * std::min(1.0f, t * 2);
        case Instrument::Strings:
            return 1 + 0.003f * std::sin(tau * 5.5f * t) * std::min(1.0f, t * 2);
        default:
            return 1;
    }
}

}  // namespace

// Each sample runs from oscillator through a one-pole low-pass to the envelope. The release comes
// on top of the duration: a 1 s Harp note fills 1.8 s.
void Synth::note(Instrument ins, float start, float duration, float midi, float volume) {
    const float f = midiToHz(midi), tau = 2 * kPi;
    float release = ins == Instrument::Pad || ins == Instrument::Strings ? 0.6f
                    : ins == Instrument::Bell                            ? 1.2f
                    : ins == Instrument::Harp                            ? 0.8f
                                                                         : 0.15f;
    int s0 = static_cast<int>(start * rate_);
    int n = static_cast<int>((duration + release) * rate_);
    float lp = 0;
    double vibPhase = 0;
    float cutoff = ins == Instrument::Pluck ? 3000.0f : ins == Instrument::Pad ? 1400.0f : 2400.0f;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate_;
        // Phases count cycles, not radians: the fraction is the place within the waveform, and tau
        // turns it into an angle for the sines.
        float ph = f * t;
        // Vibrato bends the frequency, so its phase is summed sample by sample (a phase scaled by the
        // wobble would swing wider the longer the note is held).
        vibPhase += static_cast<double>(f) * vibrato(ins, t) / rate_;
        float pv = static_cast<float>(vibPhase - std::floor(vibPhase));
        float env, v;
        // Full until the duration ends, then a straight line to zero. For a 1 s Harp note at t =
        // 1.4 it is 1 - 0.4 / 0.8 = 0.5.
        float held = t < duration ? 1.0f : std::max(0.0f, 1 - (t - duration) / release);
        switch (ins) {
            case Instrument::Pluck:
                env = std::exp(-t * 5.0f) * held;
                v = 2 * (ph - std::floor(ph)) - 1;
                cutoff = 600 + 3000 * std::exp(-t * 8);
                break;
            case Instrument::Pad:
                env = std::min(1.0f, t / 0.35f) * held;
                v = 0;
                for (float ratio : {0.99539f, 1.0f, 1.00405f}) {  // a few cents of detune
                    float p = ph * ratio;
                    // At 440 Hz the outer two saws run near 438 and 441.8 Hz and beat slowly
                    // against the middle one; the division keeps the sum within -1 and 1.
                    v += (2 * (p - std::floor(p)) - 1) / 3;
                }
                break;
            case Instrument::Bell:  // rings through its release, which ends at zero instead of cutting off
                env = std::exp(-t * 3.0f) * std::min(1.0f, t / 0.003f) *
                      std::max(0.0f, 1 - std::max(0.0f, t - duration) / release);
                // Frequency modulation: the 3.5 ratio gives inharmonic, metallic partials, and as
                // the depth decays from 1.8 the tone settles to a plain sine.
                v = std::sin(tau * ph + 1.8f * std::exp(-t * 4) * std::sin(tau * ph * 3.5f));
                break;
            case Instrument::Bass:
                env = std::min(1.0f, t / 0.01f) * std::exp(-t * 1.5f) * held;
                // The second term is a triangle: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
                v = std::sin(tau * ph) * 0.8f + (2 * std::fabs(2 * (ph - std::floor(ph)) - 1) - 1) * 0.4f;
                break;
            case Instrument::Lead: {
                env = std::min(1.0f, t / 0.02f) * (0.75f + 0.25f * std::exp(-t * 6)) * held;
                float p = pv;
                v = (p - std::floor(p) < 0.5f ? 0.6f : -0.6f) + 0.4f * std::sin(tau * p);
                cutoff = 2200;
                break;
            }
            case Instrument::Brass:
                env = std::min(1.0f, t / 0.06f) * held;
                v = 2 * (ph - std::floor(ph)) - 1;
                // The filter opens from 500 Hz to about 2100 Hz in the first 0.1 s, then sinks
                // towards 1580 Hz.
                cutoff = 500 + 1800 * std::min(1.0f, t / 0.1f) * (0.6f + 0.4f * std::exp(-t * 3));
                break;
            case Instrument::Flute: {
                env = std::min(1.0f, t / 0.05f) * held;
                float p = pv;
                v = std::sin(tau * p) + 0.18f * std::sin(2 * tau * p) + 0.25f * noise() * std::exp(-t * 25);
                cutoff = 3000;
                break;
            }
            case Instrument::Strings: {
                env = std::min(1.0f, t / 0.25f) * held;
                v = 0;
                for (float ratio : {0.9966f, 1.0f, 1.0029f}) {
                    // Takes the unwrapped phase, not pv: scaling a wrapped phase by a detune ratio
                    // would make the saw jump at each wrap of pv.
                    float p = static_cast<float>(vibPhase * ratio);
                    v += (2 * (p - std::floor(p)) - 1) / 3;
                }
                cutoff = 1800;
                break;
            }
            case Instrument::Harp:
                env = std::min(1.0f, t / 0.002f) * std::exp(-t * 2.5f) * held;
                v = std::sin(tau * ph) + 0.3f * std::sin(2 * tau * ph) * std::exp(-t * 6) +
                    0.4f * (2 * std::fabs(2 * (ph - std::floor(ph)) - 1) - 1) * std::exp(-t * 10);
                cutoff = 4000;
                break;
            default:  // organ
                env = std::min(1.0f, t / 0.02f) * held;
                v = std::sin(tau * ph) + 0.5f * std::sin(tau * ph * 2) + 0.25f * std::sin(tau * ph * 4);
                v *= 0.6f;
                break;
        }
        // At 44100 Hz a 2400 Hz cutoff gives k = 0.34. The limit of 1 keeps the filter from
        // overshooting at low sample rates.
        float k = std::min(1.0f, tau * cutoff / rate_);  // one-pole coefficient, near enough below ~3 kHz
        lp += (v - lp) * k;
        put(s0 + i, lp * env * volume);
    }
}

void Synth::drum(Drum d, float start, float volume, float pitch) {
    float len = d == Drum::Kick      ? 0.35f
                : d == Drum::Snare   ? 0.22f
                : d == Drum::Tom     ? 0.3f
                : d == Drum::Crash   ? 1.6f
                : d == Drum::Timpani ? 1.4f
                : d == Drum::Shaker  ? 0.08f
                                     : 0.06f;
    // These carry over from sample to sample, and each drum uses only some of them.
    float phase = 0, lp = 0, prev = 0, hp = 0;
    int s0 = static_cast<int>(start * rate_), n = static_cast<int>(len * rate_);
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / rate_, v = 0;
        switch (d) {
            case Drum::Kick:
                // The pitch drops from 155 towards 45 Hz, so the phase is summed step by step;
                // frequency times time would not follow a moving pitch.
                phase += (45 + 110 * std::exp(-t * 30)) / rate_;
                v = std::sin(2 * kPi * phase) * std::exp(-t * 9);
                break;
            case Drum::Tom:
                phase += pitch * (90 + 60 * std::exp(-t * 20)) / rate_;
                v = std::sin(2 * kPi * phase) * std::exp(-t * 10);
                break;
            case Drum::Timpani:
                phase += pitch * (65 + 12 * std::exp(-t * 8)) / rate_;
                lp += (noise() - lp) * 0.05f;
                // A tone with a partial at 1.5 times its pitch, plus a short burst of dulled noise
                // for the stroke. The phase is left unwrapped, because wrapping would break the
                // 1.5 partial.
                v = (std::sin(2 * kPi * phase) + 0.3f * std::sin(2 * kPi * phase * 1.5f)) * std::exp(-t * 3) +
                    lp * std::exp(-t * 30);
                break;
            case Drum::Crash: {
                float nz = noise();
                hp = nz - prev;  // differentiated noise: the bright wash of a cymbal
                prev = nz;
                v = hp * 0.35f * (std::exp(-t * 2.5f) + 0.5f * std::exp(-t * 25));
                break;
            }
            case Drum::Shaker: {
                float nz = noise();
                lp += (nz - lp) * 0.7f;
                // Noise minus its own low-passed copy leaves the high part.
                v = (nz - lp) * 0.6f * std::min(1.0f, t / 0.01f) * std::exp(-t * 45);
                break;
            }
            case Drum::Snare: {
                float nz = noise();
                lp += (nz - lp) * 0.5f;
                phase += 190.0f / rate_;
                v = lp * std::exp(-t * 16) * 0.8f + std::sin(2 * kPi * phase) * std::exp(-t * 25) * 0.5f;
                break;
            }
            case Drum::Hat: {
                float nz = noise();
                v = (nz - prev) * 0.5f * std::exp(-t * 60);  // differentiated noise is bright
                prev = nz;
                break;
            }
        }
        float tail = std::min(1.0f, (n - i) / (0.01f * rate_));  // the last 10 ms fade out: no click at the cut
        put(s0 + i, v * volume * tail);
    }
}

void Synth::lowpass(float cutoffHz) {
    // A loop starts the filter from its last sample, so the seam does not begin from silence; this
    // needs a non-empty buffer.
    float k = 1 - std::exp(-2 * kPi * cutoffHz / rate_), s = loop_ ? buf_.back() : 0;
    for (float& v : buf_) v = s += (v - s) * k;
}

void Synth::echo(float delaySeconds, float feedback, float mix) {
    int d = static_cast<int>(delaySeconds * rate_), n = static_cast<int>(buf_.size());
    std::vector<float> wet(buf_.size(), 0.0f);
    for (int pass = 0; pass < 2; ++pass)  // the second pass lets the loop's wrapped echoes settle
        for (int i = 0; i < n; ++i) {
            int j = i - d;
            // wet feeds back into itself: at feedback 0.5 a click returns at 0.5, then 0.25. A
            // loop reads the previous pass's end of wet, zeros at first, and needs a delay no
            // longer than the buffer.
            float back = j >= 0 ? wet[j] : (loop_ ? wet[j + n] : 0.0f);
            wet[i] = buf_[i] + back * feedback;
        }
    // wet contains the dry signal too, so mix scales only the echoes and the direct sound keeps
    // its level.
    for (int i = 0; i < n; ++i) buf_[i] += (wet[i] - buf_[i]) * mix;
}

std::vector<float> Synth::finish(float peak) {
    // The floor keeps a silent buffer from dividing by zero.
    float m = 1e-6f;
    for (float v : buf_) m = std::max(m, std::fabs(v));
    std::vector<float> out(buf_.size());
    // One-shots fade in over 5 ms (the attack keeps its bite) and out over 20 ms, so a sound cut while it
    // still rings ends without a click.
    const int size = static_cast<int>(buf_.size());
    // At 44100 Hz the fades take 220 and 882 samples; a 400-sample sound gets 100 for each, so
    // they never overlap.
    int fadeIn = loop_ ? 0 : std::min(size / 4, rate_ / 200), fadeOut = loop_ ? 0 : std::min(size / 4, rate_ / 50);
    // Dividing by this makes a scaled value of 1 come out as exactly peak, while 0.5 comes out
    // near 0.63 of it.
    const float shape = std::tanh(1.1f);
    for (int i = 0; i < size; ++i) {
        float g = 1.0f / m;
        if (i < fadeIn) g *= float(i) / float(fadeIn);
        // The last sample gets 0 / fadeOut. With fadeOut = 0 the test fails for every i, so
        // nothing divides by zero.
        if (size - i <= fadeOut) g *= float(size - 1 - i) / float(fadeOut);
        // a gentle soft clip keeps stacked voices from cracking; the loudest sample lands on `peak`
        out[std::size_t(i)] = peak * std::tanh(buf_[std::size_t(i)] * g * 1.1f) / shape;
    }
    return out;
}

}  // namespace assetgen
