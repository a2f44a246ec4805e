// Seven looping music tracks and the indexed sound effects.
#include <cmath>
#include <string>
#include <vector>

#include "Families.h"
#include "Geometry.h"
#include "Synth.h"

namespace assetgen {
namespace {

// Shared by every Synth here and by the phase steps in tone and chest_open. A Synth running at
// another rate would play those at the wrong pitch.
constexpr int kRate = 22050;

struct Track {
    const char* name;
    float bpm;
    int bars;
    int root;  // midi note of the key
    bool minor;
    // Must not be empty: music takes the bar number modulo its size. A list shorter than the track
    // repeats, so the shop's 4 chords are played twice over its 8 bars.
    std::vector<int> chords;  // scale degree (0-6) of each bar
    Instrument chordVoice, melodyVoice;
    int drums;            // 0 none, 1 light, 2 driving, 3 heavy
    float melodyDensity;  // chance of a note on each eighth
    int seed;
};

// Turns a scale degree of any size or sign into a midi note. Degree 9 in major on root 60 is
// octave 1, step 2, giving 60 + 12 + 4 = 76.
int scaleNote(int root, bool minor, int degree) {
    static constexpr int major[7] = {0, 2, 4, 5, 7, 9, 11}, minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds the octave down for negative degrees too, so that d stays within 0 to 6. Degree -1
    // gives octave -1 and d = 6, the seventh step one octave lower; plain division would give
    // octave 0 and index the table with -1.
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - octave * 7;
    return root + 12 * octave + (minor ? minorScale[d] : major[d]);
}

std::vector<float> music(const Track& tr) {
    // Four beats to a bar. At 150 bpm a beat is 0.4 s and a bar 1.6 s, so the 8-bar boss track
    // lasts 12.8 s.
    float beat = 60.0f / tr.bpm, bar = beat * 4;
    float length = bar * tr.bars;
    Synth s(kRate, length, true);
    // The melody's choices all draw from this one generator in sequence, so adding, removing or
    // reordering a draw changes the rest of the tune.
    Rng rng(tr.seed);
    // Degree 7 is the key note one octave up. The value lives outside the bar loop so that the
    // line carries on across bar borders.
    int melodyDegree = 7;
    for (int b = 0; b < tr.bars; ++b) {
        int deg = tr.chords[b % tr.chords.size()];
        float t0 = b * bar;
        // chord: triad from the scale
        for (int k = 0; k < 3; ++k) {
            // Stacks every second scale step. In minor on root 57, chord 5 uses degrees 5, 7 and
            // 9, which are notes 65, 69 and 72.
            int m = scaleNote(tr.root, tr.minor, deg + 2 * k);
            // Plucked chords are repeated on all eight eighths, with each higher chord note 12 ms
            // later like a strum and the last eighth of each half bar an octave up. Other voices
            // hold the chord for nearly the whole bar.
            if (tr.chordVoice == Instrument::Pluck)
                for (int e = 0; e < 8; ++e)
                    s.note(Instrument::Pluck, t0 + e * beat / 2 + k * 0.012f, beat / 2,
                           float(m + (e % 4 == 3 ? 12 : 0)), 0.12f);
            else
                s.note(tr.chordVoice, t0, bar * 0.98f, float(m), 0.12f);
        }
        // bass: root on each beat, fifth on the off beat for driving tracks
        int bassNote = scaleNote(tr.root - 24, tr.minor, deg);
        for (int q = 0; q < 4; ++q) {
            s.note(Instrument::Bass, t0 + q * beat, beat * 0.8f, float(bassNote), 0.35f);
            // The off-beat note is the octave after beats 0 and 2 and the fifth after beats 1 and
            // 3.
            if (tr.drums >= 2)
                s.note(Instrument::Bass, t0 + q * beat + beat / 2, beat * 0.4f,
                       float(bassNote + (q % 2 ? 7 : 12)), 0.25f);
        }
        // melody on eighths, moving by steps and landing on chord tones on strong beats
        for (int e = 0; e < 8; ++e) {
            // The draw comes first in the test, so it is used up even on strong beats, where e % 4
            // is 0 and the note is played whatever its value.
            if (rng.uniform() > tr.melodyDensity && e % 4 != 0) continue;
            int step = rng.below(5) - 2;
            melodyDegree = std::clamp(melodyDegree + step, 4, 12);
            if (e % 4 == 0) {
                // Picks one of the three chord notes, then lifts it by octaves until it is no more
                // than 3 degrees below the current melody. With chord 0, pick 4 and melody 9, the
                // limit is 6, so 4 becomes 11.
                int chordTone = deg + 2 * rng.below(3);
                while (chordTone < melodyDegree - 3) chordTone += 7;
                melodyDegree = std::clamp(chordTone, 4, 13);
            }
            // Only strong beats draw here, and about half of them last a full beat; the others
            // last an eighth. A long note may still sound when the next one starts.
            float len = (e % 4 == 0 && rng.uniform() < 0.5f) ? beat : beat / 2;
            s.note(tr.melodyVoice, t0 + e * beat / 2, len * 0.9f,
                   float(scaleNote(tr.root, tr.minor, melodyDegree)), 0.2f);
        }
        // drums
        for (int q = 0; q < 4 && tr.drums > 0; ++q) {
            float t = t0 + q * beat;
            // Kick on beats 0 and 2, or on all four at level 3; the snare below takes beats 1 and
            // 3.
            if (q % 2 == 0 || tr.drums >= 3) s.drum(Drum::Kick, t, 0.7f);
            if (q % 2 == 1) s.drum(Drum::Snare, t, tr.drums >= 2 ? 0.45f : 0.25f);
            for (int h = 0; h < (tr.drums >= 2 ? 2 : 1); ++h) s.drum(Drum::Hat, t + h * beat / 2, 0.25f);
            // A fill on the last eighth of every second bar, at level 3 only.
            if (tr.drums >= 3 && b % 2 == 1 && q == 3) s.drum(Drum::Tom, t + beat / 2, 0.5f);
        }
    }
    // The first argument follows the tempo: at 150 bpm it is 0.3. The echo is added once all notes
    // are in and before finish produces the samples.
    s.echo(beat * 0.75f, 0.3f, 0.25f);
    return s.finish(0.7f);
}

// One-shot sounds, each shaped for the moment it is played at.
struct Effect {
    // Forms the fx_NN file name and the index in the manifest, so it must be unique; a repeated
    // number would overwrite the earlier file.
    int index;
    const char* name;
    float seconds;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(Synth&);
};

// Moves between two frequencies by equal ratios, which the ear hears as an even glide, then holds
// f1 once dur has passed. From 880 to 1760 the halfway point is about 1245, not 1320. Both
// frequencies must be above zero.
float sweep(float t, float f0, float f1, float dur) {
    return f0 * std::pow(f1 / f0, std::min(t / dur, 1.0f));
}

// Noise through two smoothing filters; their difference keeps a middle band. The filter states are
// locals captured by reference, so the callback is valid only during this call and relies on
// samples being asked for in time order.
void whoosh(Synth& s, float start, float dur, float brightness, float vol) {
    float lp = 0, bp = 0;
    s.add(start, dur, [&](float t) {
        float x = t / dur;
        // Squared sine: zero at both ends and full at the middle, so the sound swells and fades
        // without a click.
        float env = std::sin(kPi * x) * std::sin(kPi * x);
        // The first filter opens as time passes, so the noise gets brighter: with brightness 1, k
        // climbs from 0.05 to 0.45.
        float k = 0.05f + brightness * 0.4f * x;
        lp += (s.noise() - lp) * k;
        bp += (lp - bp) * 0.3f;
        return (lp - bp) * env * vol * 3;
    });
}

void tone(Synth& s, float start, float dur, float f0, float f1, float decay, float vol, bool square = false) {
    float ph = 0;
    s.add(start, dur, [&, f0, f1, dur, decay, vol, square](float t) {
        // Phase is summed in cycles, sample by sample, so that it stays continuous while the pitch
        // slides. Multiplying the current frequency by t would bend the pitch wrongly.
        ph += sweep(t, f0, f1, dur) / kRate;
        float v = square ? (ph - std::floor(ph) < 0.5f ? 0.5f : -0.5f) : std::sin(2 * kPi * ph);
        // The level ramps up over the first 2.5 ms to avoid a click, against an exponential fall:
        // with decay 20 it is down to about 37% after 0.05 s.
        return v * std::exp(-t * decay) * std::min(1.0f, t * 400) * vol;
    });
}

void thud(Synth& s, float start, float vol) {
    s.drum(Drum::Kick, start, vol);
}

void noiseBurst(Synth& s, float start, float dur, float decay, float smooth, float vol) {
    float lp = 0;
    s.add(start, dur, [&, decay, smooth, vol](float t) {
        // smooth sets the tone colour: near 1 the noise passes almost unchanged, while 0.05 leaves
        // a dull rumble.
        lp += (s.noise() - lp) * smooth;
        return lp * std::exp(-t * decay) * vol;
    });
}

void metal(Synth& s, float start, float base, float vol, float decay) {
    // Partials at uneven multiples of the base sound like struck metal rather than a musical note.
    // Higher ones are quieter and die sooner: at 5.4 the volume is divided by 5.4 and the decay
    // multiplied by 2.42.
    for (float r : {1.0f, 2.76f, 5.4f, 8.93f})
        tone(s, start, 1.0f, base * r, base * r, decay * (0.8f + r * 0.3f), vol / r);
}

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
         // The bells enter with the last, long brass note at 3 × 0.12 = 0.36 s, an octave above
         // the first three notes.
         for (int i = 0; i < 3; ++i)
             s.note(Instrument::Bell, 0.36f + i * 0.02f, 0.5f, float(notes[i] + 12), 0.2f);
     }},
    {7, "knight_death", 1.2f,
     [](Synth& s) {
         tone(s, 0, 1.0f, 330, 80, 2.5f, 0.5f, true);
         s.note(Instrument::Pad, 0.1f, 0.7f, 45, 0.4f);
         // The thud and the noise share one start time, so they are heard as a single impact late
         // in the falling tone.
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
         // Starts 10 ms before the first tone ends, so the two pitches join without a gap.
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
             // The pitch of this sawtooth wobbles between 60 and 180 Hz, about six times a second.
             ph += (120 + 60 * std::sin(t * 40)) / kRate;
             return (ph - std::floor(ph) - 0.5f) * 0.4f * std::sin(kPi * t / 0.35f);
         });
         thud(s, 0.32f, 0.5f);
         // Stepping by 5 modulo 12 scatters the notes within one octave: 84, 89, 94, 87, 92, 85.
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
         // Climbs in steps of three semitones, 72 to 84; the bell at 0.3 s tops the run.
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
             // So small a factor leaves only the deepest part of the noise and very little level,
             // hence the multiplication by 6 below.
             lp += (s.noise() - lp) * 0.02f;
             return lp * 6 * std::min(1.0f, t * 8) * std::exp(-t * 1.8f);
         });
         // Four thuds 0.18 s apart, fading from 0.8 to 0.35.
         for (int i = 0; i < 4; ++i) thud(s, i * 0.18f, 0.8f - i * 0.15f);
     }},
};

}  // namespace

void generateAudio(AssetWriter& out) {
    const Track tracks[] = {
        {"title", 76, 4, 60, false, {0, 5, 3, 4}, Instrument::Pad, Instrument::Brass, 0, 0.35f, 1},
        {"hub", 96, 6, 65, false, {0, 3, 4, 0, 5, 4}, Instrument::Pluck, Instrument::Bell, 1, 0.45f, 2},
        {"shop", 116, 8, 67, false, {0, 3, 4, 0}, Instrument::Pluck, Instrument::Lead, 1, 0.6f, 3},
        {"attribute", 100, 6, 57, true, {0, 5, 6, 0, 3, 4}, Instrument::Organ, Instrument::Bell, 1, 0.4f, 4},
        {"inventory", 88, 4, 62, false, {0, 4, 5, 3}, Instrument::Pad, Instrument::Bell, 0, 0.4f, 5},
        {"battle",
         138,
         8,
         64,
         true,
         {0, 0, 5, 6, 0, 0, 3, 4},
         Instrument::Brass,
         Instrument::Lead,
         2,
         0.65f,
         6},
        {"boss",
         150,
         8,
         62,
         true,
         {0, 1, 0, 4, 0, 1, 5, 4},
         Instrument::Organ,
         Instrument::Brass,
         3,
         0.7f,
         7},
    };
    // A track's position in the table is its number in the file name and the manifest, so a new
    // row in the middle renumbers those after it. The 7 must match the number of rows.
    for (int i = 0; i < 7; ++i)
        out.sound("sound/music_" + std::to_string(i), music(tracks[i]), kRate, "music", tracks[i].name, i,
                  true);
    for (const Effect& e : kEffects) {
        // A new Synth for each effect, so nothing carries over from the one before.
        Synth s(kRate, e.seconds, false);
        e.make(s);
        std::vector<float> pcm = s.finish(0.8f);
        char path[32];
        std::snprintf(path, sizeof path, "sound/fx_%02d", e.index);
        out.sound(path, pcm, kRate, "effect", e.name, e.index, false);
        // The same samples again under the readable name; -1 keeps this copy out of the indexed
        // list. Each effect therefore yields two files but one sound entry.
        out.sound(std::string("sound/") + e.name, pcm, kRate, "effect", e.name, -1, false);
    }
}

}  // namespace assetgen
