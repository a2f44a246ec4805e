// The seven music tracks (composed in Music.cpp) and the indexed sound effects.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "Families.h"
#include "Geometry.h"
#include "Music.h"
#include "OggWriter.h"
#include "Synth.h"

namespace assetgen {
namespace {

// tone and the chest_open hinge divide by this rate to advance their phase, so it has to match the
// rate generateAudio gives to Synth; otherwise the pitches shift.
constexpr int kRate = 22050;  // effects
// Every track is set to this loudness (EBU R128), with the decoded true peak at or below the margin.
constexpr double kMusicLoudness = -16.0;
constexpr double kMusicPeakMargin = -1.3;

// One-shot sounds, each shaped for the moment it is played at.
struct Effect {
    // Becomes the two-digit number in the file name, so index 3 is written as sound/fx_03. The
    // values have to stay distinct, or two effects would share a path.
    int index;
    const char* name;
    float seconds;
    void (*make)(Synth&);
};

// The glide is exponential, so equal times cover equal musical intervals: 880 to 1760 over 0.4 s
// passes about 1245 Hz at 0.2 s. Past dur the exponent stays at 1 and the pitch rests on f1. Both
// frequencies must be above zero because of the division and the power.
float sweep(float t, float f0, float f1, float dur) {
    return f0 * std::pow(f1 / f0, std::min(t / dur, 1.0f));
}

// Noise runs through two one-pole low-passes, and the difference of the two, a rough band-pass, is
// what is heard. The first filter opens as x goes from 0 to 1: at brightness 1 its coefficient
// climbs from 0.05 to 0.45. The squared sine is zero at both ends, so the sound starts and stops
// without a click.
void whoosh(Synth& s, float start, float dur, float brightness, float vol) {
    float lp = 0, bp = 0;
    s.add(start, dur, [&](float t) {
        float x = t / dur;
        float env = std::sin(kPi * x) * std::sin(kPi * x);
        float k = 0.05f + brightness * 0.4f * x;
        lp += (s.noise() - lp) * k;
        bp += (lp - bp) * 0.3f;
        return (lp - bp) * env * vol * 3;
    });
}

// The phase is accumulated sample by sample, since the frequency changes while the note runs. This
// relies on the lambda being called once per sample in time order. ph is a local captured by
// reference, so the lambda must not be kept after the call.
void tone(Synth& s, float start, float dur, float f0, float f1, float decay, float vol, bool square = false) {
    float ph = 0;
    s.add(start, dur, [&, f0, f1, dur, decay, vol, square](float t) {
        ph += sweep(t, f0, f1, dur) / kRate;
        float v = square ? (ph - std::floor(ph) < 0.5f ? 0.5f : -0.5f) : std::sin(2 * kPi * ph);
        // t * 400 reaches 1 after 2.5 ms: a short ramp that softens the sudden start, which
        // matters for the square wave because it begins straight at 0.5.
        return v * std::exp(-t * decay) * std::min(1.0f, t * 400) * vol;
    });
}

void thud(Synth& s, float start, float vol) {
    s.drum(Drum::Kick, start, vol);
}

// smooth is the low-pass coefficient: near 1 the noise passes almost whole and crackles, near 0 a
// dull and also quieter rumble is left.
void noiseBurst(Synth& s, float start, float dur, float decay, float smooth, float vol) {
    float lp = 0;
    s.add(start, dur, [&, decay, smooth, vol](float t) {
        lp += (s.noise() - lp) * smooth;
        return lp * std::exp(-t * decay) * vol;
    });
}

// The partials are not whole multiples of the base, which makes the sound ring like struck metal.
// Higher ones are quieter by 1/r and fade sooner: at r = 8.93 the decay rate is about 3.48 times
// the given one, at r = 1 it is 1.1 times.
void metal(Synth& s, float start, float base, float vol, float decay) {
    for (float r : {1.0f, 2.76f, 5.4f, 8.93f})
        tone(s, start, 1.0f, base * r, base * r, decay * (0.8f + r * 0.3f), vol / r);
}

// A lambda here must capture nothing, or it no longer converts to the plain function pointer in
// make.
const Effect kEffects[] = {
    {0, "soft_tick", 0.08f, [](Synth& s) { tone(s, 0, 0.08f, 1800, 1500, 60, 0.5f); }},
    {1, "click", 0.09f,
     [](Synth& s) {
         tone(s, 0, 0.06f, 1200, 900, 70, 0.6f, true);
         noiseBurst(s, 0, 0.02f, 200, 0.6f, 0.3f);
     }},
    {2, "dash", 0.35f,
     [](Synth& s) {
         whoosh(s, 0, 0.3f, 0.8f, 1.0f);
         noiseBurst(s, 0, 0.08f, 40, 0.15f, 0.5f);
     }},
    {3, "sword_swing", 0.25f, [](Synth& s) { whoosh(s, 0, 0.22f, 1.0f, 1.0f); }},
    {4, "sword_hit", 0.25f,
     [](Synth& s) {
         noiseBurst(s, 0, 0.15f, 30, 0.35f, 0.8f);
         thud(s, 0, 0.7f);
         metal(s, 0.005f, 900, 0.15f, 18);
     }},
    {5, "critical_hit", 0.5f,
     [](Synth& s) {
         noiseBurst(s, 0, 0.2f, 20, 0.4f, 0.9f);
         thud(s, 0, 0.9f);
         metal(s, 0.01f, 1300, 0.3f, 8);
         tone(s, 0.02f, 0.4f, 880, 1760, 6, 0.2f);
     }},
    {6, "reward_fanfare", 1.2f,
     [](Synth& s) {
         const int notes[] = {72, 76, 79, 84};
         for (int i = 0; i < 4; ++i)
             s.note(Instrument::Brass, i * 0.12f, i == 3 ? 0.6f : 0.12f, float(notes[i]), 0.3f);
         for (int i = 0; i < 3; ++i)
             s.note(Instrument::Bell, 0.36f + i * 0.02f, 0.5f, float(notes[i] + 12), 0.2f);
     }},
    {7, "knight_death", 1.2f,
     [](Synth& s) {
         tone(s, 0, 1.0f, 330, 80, 2.5f, 0.5f, true);
         s.note(Instrument::Pad, 0.1f, 0.7f, 45, 0.4f);
         thud(s, 0.55f, 0.9f);
         noiseBurst(s, 0.55f, 0.3f, 12, 0.1f, 0.4f);
     }},
    {8, "roulette_tick", 0.06f,
     [](Synth& s) {
         tone(s, 0, 0.05f, 2400, 2000, 90, 0.5f);
         noiseBurst(s, 0, 0.01f, 300, 0.8f, 0.3f);
     }},
    {9, "coin", 0.45f,
     [](Synth& s) {
         tone(s, 0, 0.08f, 988, 988, 20, 0.4f, true);
         tone(s, 0.07f, 0.38f, 1319, 1319, 8, 0.4f, true);
     }},
    {10, "enemy_death", 0.6f,
     [](Synth& s) {
         tone(s, 0, 0.4f, 400, 90, 6, 0.5f);
         noiseBurst(s, 0.02f, 0.45f, 7, 0.08f, 0.6f);
         thud(s, 0.05f, 0.6f);
     }},
    {11, "parry_clang", 0.7f,
     [](Synth& s) {
         noiseBurst(s, 0, 0.03f, 150, 0.9f, 0.5f);
         metal(s, 0, 620, 0.45f, 5);
     }},
    {12, "arrow_shot", 0.3f,
     [](Synth& s) {
         tone(s, 0, 0.12f, 220, 180, 25, 0.5f, true);
         whoosh(s, 0.02f, 0.2f, 1.0f, 0.6f);
     }},
    {13, "cube_trace", 0.25f, [](Synth& s) { s.note(Instrument::Bell, 0, 0.1f, 84, 0.5f); }},
    {14, "boss_hit", 0.6f,
     [](Synth& s) {
         thud(s, 0, 1.0f);
         noiseBurst(s, 0, 0.3f, 12, 0.2f, 0.8f);
         tone(s, 0, 0.4f, 160, 60, 6, 0.5f);
     }},
    {15, "pattern_match", 0.8f,
     [](Synth& s) {
         const int notes[] = {72, 76, 79, 84};
         for (int i = 0; i < 4; ++i) s.note(Instrument::Bell, i * 0.07f, 0.2f, float(notes[i]), 0.35f);
     }},
    {16, "chest_open", 1.0f,
     [](Synth& s) {
         float ph = 0;
         s.add(0, 0.35f, [&](float t) {  // creaking hinge
             ph += (120 + 60 * std::sin(t * 40)) / kRate;
             return (ph - std::floor(ph) - 0.5f) * 0.4f * std::sin(kPi * t / 0.35f);
         });
         thud(s, 0.32f, 0.5f);
         // Steps of 5 wrapped at 12 scatter the notes inside one octave: 84, 89, 94, 87, 92, 85.
         for (int i = 0; i < 6; ++i)
             s.note(Instrument::Bell, 0.4f + i * 0.06f, 0.1f, float(84 + (i * 5) % 12), 0.2f);
     }},
    {17, "fireball", 0.6f,
     [](Synth& s) {
         whoosh(s, 0, 0.55f, 0.4f, 1.0f);
         noiseBurst(s, 0, 0.5f, 4, 0.05f, 0.5f);
     }},
    {18, "explosion", 1.0f,
     [](Synth& s) {
         thud(s, 0, 1.0f);
         noiseBurst(s, 0, 0.9f, 4, 0.06f, 1.0f);
         noiseBurst(s, 0, 0.2f, 20, 0.5f, 0.5f);
     }},
    {19, "pattern_fail", 0.45f,
     [](Synth& s) {
         tone(s, 0, 0.18f, 220, 200, 4, 0.35f, true);
         tone(s, 0.18f, 0.25f, 165, 150, 4, 0.35f, true);
     }},
    {20, "knight_hurt", 0.35f,
     [](Synth& s) {
         thud(s, 0, 0.8f);
         noiseBurst(s, 0, 0.2f, 18, 0.25f, 0.6f);
         tone(s, 0, 0.25f, 240, 150, 10, 0.35f, true);
     }},
    {21, "level_up", 0.7f,
     [](Synth& s) {
         for (int i = 0; i < 5; ++i) s.note(Instrument::Lead, i * 0.06f, 0.08f, float(72 + i * 3), 0.25f);
         s.note(Instrument::Bell, 0.3f, 0.3f, 91, 0.3f);
     }},
    {22, "tombstone_drop", 0.6f,
     [](Synth& s) {
         thud(s, 0, 1.0f);
         s.drum(Drum::Tom, 0.01f, 0.6f);
         noiseBurst(s, 0, 0.4f, 9, 0.06f, 0.6f);
     }},
    {23, "earthquake", 1.5f,
     [](Synth& s) {
         float lp = 0;
         s.add(0, 1.5f, [&](float t) {
             // So small a coefficient leaves just the deepest part of the noise and little level,
             // hence the factor 6 on the next line.
             lp += (s.noise() - lp) * 0.02f;
             return lp * 6 * std::min(1.0f, t * 8) * std::exp(-t * 1.8f);
         });
         for (int i = 0; i < 4; ++i) thud(s, i * 0.18f, 0.8f - i * 0.15f);
     }},
    // a soft "no" for an action that is refused: the click's square timbre, two short muted steps
    // falling a minor third (the boss pattern's mistake is longer and lower)
    {24, "refusal", 0.26f,
     [](Synth& s) {
         tone(s, 0, 0.09f, 392, 380, 30, 0.45f, true);
         tone(s, 0.1f, 0.15f, 330, 318, 22, 0.45f, true);
         noiseBurst(s, 0, 0.012f, 250, 0.5f, 0.15f);
         s.lowpass(2200);
     }},
};

// The music's Vorbis quality: 0.2, or BRASSWICK_MUSIC_QUALITY (-0.1 to 1) where a smaller file
// matters more (the web page's download, scripts/web.sh).
float musicQuality() {
    if (const char* q = std::getenv("BRASSWICK_MUSIC_QUALITY")) {
        char* end = nullptr;
        const float v = std::strtof(q, &end);
        // The whole text has to be a number in range: 0.4x stops strtof at the x and is refused,
        // and NaN fails both comparisons. A refused value falls back to 0.2 without a message.
        if (end != q && *end == '\0' && v >= -0.1f && v <= 1.0f) return v;
    }
    return 0.2f;
}

// Composes, masters and encodes one music track, lowering the ceiling until the decoded file's true
// peak keeps its margin (the codec's ringing can lift peaks a little above the encoded samples).
std::vector<std::uint8_t> encodedMusic(MusicTrack& track) {
    double ceiling = -1.6;
    std::vector<std::uint8_t> ogg;
    // Four tries bound the work, as each one masters, encodes, decodes and measures the full
    // track. The file from the last try is returned whatever its peak.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // master works in place, so a second try starts from the samples the first one has already
        // levelled and bent.
        master(track, kMusicLoudness, ceiling);
        OggTrack o;
        o.left = track.left;
        o.right = track.right;
        o.sampleRate = track.sampleRate;
        o.quality = musicQuality();
        o.serial = 0x4D550000u + static_cast<std::uint32_t>(track.index);
        // Both loop values are sample counts at the track's own rate, written as decimal text.
        o.comments = {{"TITLE", track.name},
                      {"LOOPSTART", std::to_string(track.loopStart)},
                      {"LOOPLENGTH", std::to_string(track.loopLength)}};
        ogg = OggWriter::encode(o);
        std::vector<float> l, r;
        OggWriter::decode(ogg, l, r);
        double peak = 0;
        measureLoudness(l, r, track.sampleRate, &peak);
        if (peak <= kMusicPeakMargin) break;
        // Drops by the overshoot and 0.1 dB more: a decoded peak of -1.0 is 0.3 over the margin,
        // so a ceiling of -1.6 becomes -2.0.
        ceiling -= peak - kMusicPeakMargin + 0.1;
    }
    return ogg;
}

}  // namespace

void generateAudio(AssetWriter& out) {
    // Each track is independent of the others: compose them side by side, write them in order.
    std::vector<std::future<std::pair<MusicTrack, std::vector<std::uint8_t>>>> jobs;
    for (int i = 0; i < kMusicTracks; ++i)
        jobs.push_back(std::async(std::launch::async, [i] {
            MusicTrack t = composeTrack(i);
            // encodedMusic rewrites the samples of t, so it has to run before t is moved into the
            // result.
            auto ogg = encodedMusic(t);
            return std::pair{std::move(t), std::move(ogg)};
        }));
    for (int i = 0; i < kMusicTracks; ++i) {
        // get waits for the job and rethrows its exception, such as a chord that cannot be parsed.
        // The results are collected here in index order, so the writer is used by the calling
        // thread alone.
        auto [t, ogg] = jobs[static_cast<std::size_t>(i)].get();
        out.music("sound/music_" + std::to_string(i), ogg, t.left.size(), t.sampleRate, t.name, i, t.loopStart,
                  t.loopLength);
    }
    for (const Effect& e : kEffects) {
        Synth s(kRate, e.seconds, false);
        e.make(s);
        std::vector<float> pcm = s.finish(0.8f);
        char path[32];
        std::snprintf(path, sizeof path, "sound/fx_%02d", e.index);
        // The same samples go out twice: under the number with the effect's index, and under the
        // name with -1.
        out.sound(path, pcm, kRate, "effect", e.name, e.index, false);
        out.sound(std::string("sound/") + e.name, pcm, kRate, "effect", e.name, -1, false);
    }
}

}  // namespace assetgen
