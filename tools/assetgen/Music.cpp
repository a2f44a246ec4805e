/*
 * Composes a music track from a compact plan and a seeded random generator, and brings finished
 * tracks to a target loudness. composeTrack parses the plan's chord text into bars, writes four
 * themes over them, and lets Arranger turn harmony, bass and drums into timed events in a shared
 * array of parts. Events count in beats until renderSpan converts them to seconds, so the tempo
 * can still be fitted to the codec's blocks. The intro and the loop are rendered apart, given
 * reverb and then joined. master is a separate step for the caller, to be run after composeTrack.
 */
#include "Music.h"

#include <ebur128.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Geometry.h"
#include "Synth.h"

namespace assetgen {
namespace {

constexpr int kRate = 44100;
// Also the distance from the start of the looping music to loopStart: the first three seconds of
// the loop are heard once with the intro's tail over them, and the player jumps back to a point
// behind that.
constexpr double kTailSeconds = 3.0;  // the intro's notes and echo have died away after this
// The file runs on past the loop's end with the loop's next samples: the player never gets there, but the
// codec's last blocks then see the music go on and decode the seam as cleanly as any other moment.
constexpr double kRunOnSeconds = 0.5;
constexpr std::size_t kBlock = 2048;  // Vorbis's long block at 44.1 kHz

// ---- harmony ---------------------------------------------------------------------------------------

struct Chord {
    int root = 0;                // semitones above the key's tonic
    std::vector<int> intervals;  // above the root, the root itself first
};

// One bar of harmony: one chord, or two for the halves of the bar.
using Bar = std::vector<Chord>;

// Roman numerals relative to the tonic's major scale: "I", "vi", "bVII", "V7", "iio", "IVM7", "Vsus";
// "I/V" splits a bar into halves.
Chord parseChord(const std::string& token) {
    // Degrees are counted on the major scale even in minor keys, which is why the minor plans
    // write bVI and bVII: bVII gives 11 - 1 = 10.
    static const int majorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    std::size_t i = 0;
    int shift = 0;
    if (token[i] == 'b') shift = -1, ++i;
    else if (token[i] == '#') shift = 1, ++i;
    static const char* numerals[7] = {"VII", "VI", "IV", "V", "III", "II", "I"};
    static const int degreeOf[7] = {6, 5, 3, 4, 2, 1, 0};
    int degree = -1;
    bool upper = false;
    for (int k = 0; k < 7 && degree < 0; ++k) {
        std::string n = numerals[k];
        std::string lower = n;
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        if (token.compare(i, n.size(), n) == 0) degree = degreeOf[k], upper = true, i += n.size();
        else if (token.compare(i, lower.size(), lower) == 0) degree = degreeOf[k], i += lower.size();
    }
    if (degree < 0) throw std::runtime_error("music: bad chord " + token);
    Chord c;
    // Adding 12 keeps a flattened tonic from going negative: 0 - 1 + 12 = 11.
    c.root = (majorSteps[degree] + shift + 12) % 12;
    std::string rest = token.substr(i);
    // A suffix o or sus sets the triad whatever the numeral's case; otherwise upper case means a
    // major third and lower case a minor one. What is left may be a seventh or nothing, and other
    // text throws.
    if (rest.rfind("o", 0) == 0) c.intervals = {0, 3, 6}, rest = rest.substr(1);
    else if (rest.rfind("sus", 0) == 0) c.intervals = {0, 5, 7}, rest = rest.substr(3);
    else c.intervals = upper ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    if (rest == "7") c.intervals.push_back(10);
    else if (rest == "M7") c.intervals.push_back(11);
    else if (!rest.empty()) throw std::runtime_error("music: bad chord " + token);
    return c;
}

std::vector<Bar> parseProgression(const std::string& text) {
    std::vector<Bar> bars;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        Bar bar;
        std::size_t at = 0;
        // The test is <= so that the piece after a closing slash is looked at too: it is empty,
        // and parseChord refuses it. For IV/V, at goes 0, 3, 5 and the loop ends.
        while (at <= token.size()) {
            std::size_t slash = token.find('/', at);
            if (slash == std::string::npos) slash = token.size();
            bar.push_back(parseChord(token.substr(at, slash - at)));
            at = slash + 1;
        }
        bars.push_back(bar);
    }
    return bars;
}

bool hasPc(const Chord& c, int pc) {
    for (int iv : c.intervals)
        if ((c.root + iv) % 12 == pc) return true;
    return false;
}

struct Key {
    int tonic;  // midi note
    bool minor;
    // The scale under a chord: the key's scale with each chord tone the key lacks put in place of its
    // neighbour a semitone away (the raised seventh under V in minor, the flat second under bII).
    std::array<int, 7> scaleUnder(const Chord& c) const {
        // In minor, V holds the pitch classes 7, 11 and 2. The scale lacks 11, so its neighbour 10
        // gives way and the result is 0 2 3 5 7 8 11: still seven degrees, which the arithmetic in
        // note relies on.
        std::array<int, 7> s = minor ? std::array<int, 7>{0, 2, 3, 5, 7, 8, 10}
                                     : std::array<int, 7>{0, 2, 4, 5, 7, 9, 11};
        for (int iv : c.intervals) {
            int pc = (c.root + iv) % 12;
            if (std::find(s.begin(), s.end(), pc) != s.end()) continue;
            // A neighbour that is itself a chord tone is passed over, so that putting one chord
            // tone in does not remove another.
            for (int& n : s)
                if (!hasPc(c, n) && (n == (pc + 1) % 12 || n == (pc + 11) % 12)) {
                    n = pc;
                    break;
                }
        }
        return s;
    }
    // Degree d of the scale under c (7 is the tonic an octave up) as a midi note.
    int note(int d, const Chord& c) const {
        auto s = scaleUnder(c);
        // This division rounds down for negative degrees as well: d = -1 gives octave -1 and index
        // 6, the seventh below the tonic, and d = -7 gives octave -1 and index 0.
        int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
        return tonic + 12 * oct + s[d - oct * 7];
    }
    // The + 12 and second % 12 are needed for notes below the tonic, whose remainder is negative
    // in C++.
    bool chordTone(int d, const Chord& c) const { return hasPc(c, ((note(d, c) - tonic) % 12 + 12) % 12); }
};

// The chord tones of c as midi notes inside [lo, lo + 12).
std::vector<int> voicing(const Key& key, const Chord& c, int lo) {
    // Folding into one octave picks whatever inversion fits, so successive chords stay in the same
    // register. V in D from 53 up becomes 57, 61, 64. The result is sorted, and callers treat
    // index 0 as the lowest note.
    std::vector<int> v;
    for (int iv : c.intervals) {
        int n = key.tonic + c.root + iv;
        while (n < lo) n += 12;
        while (n >= lo + 12) n -= 12;
        v.push_back(n);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// With the default lo the root lies in 33 to 44; the bass styles test against 45 to keep their
// fifths in that same octave.
int bassNote(const Key& key, const Chord& c, int lo = 33) {
    int n = key.tonic + c.root;
    while (n < lo) n += 12;
    while (n >= lo + 12) n -= 12;
    return n;
}

// ---- notes and parts -------------------------------------------------------------------------------

struct Ev {
    // theme, embellish and counterLine return beats counted from their own start; composeTrack
    // adds the section's beat when it files them into a part.
    double beat, len;  // from the start of the piece, in beats
    // For a drum hit midi holds the pitch factor, 1 for the plain sound, and len is 0.
    float midi, vel;
};

struct Part {
    Instrument ins = Instrument::Pad;
    bool drums = false;
    Drum drum = Drum::Kick;
    float pan = 0;     // -1 left … 1 right
    float reverb = 0;  // send to the room
    std::vector<Ev> evs;
};

// The values index the parts array, and kRoles, kept last, is its size. A new role also needs an
// entry in makeParts, or its events are played by a default Part: a Pad, centred and dry.
enum Role { Melody, Melody2, Counter, PadL, PadR, Arp, BassPart, Kick, Snare, Hat, Shaker, Crash, Toms, Timp, kRoles };

// ---- the plan of each track ------------------------------------------------------------------------

enum class Rhythm { Calm, Lively, Driving };
enum class BassStyle { Sustain, RootFifth, Walk, Drive, Pulse, Waltz };
enum class ArpStyle { None, UpDown, Sixteenths, Offbeat, Waltz };
enum class DrumStyle { None, Light, Steady, Rock, Heavy, Orchestral };

struct Plan {
    const char* name;
    float bpm;
    int beatsPerBar;
    Key key;
    const char* intro;  // bars before the loop
    // Eight bars are required of progA, progB and progC: composeTrack indexes them by bar 0 to 7
    // and turns progA by four for section D.
    const char* progA;  // 8 bars each
    const char* progB;
    const char* progC;
    // The letter picks progression and theme, the digit the variant that raises the intensity and
    // changes the scoring. The first section should be A, because the intro and the loop's end
    // both lead to progA's first chord.
    const char* sections;  // of the loop: A B A2 C C2 D B2 A3
    Instrument lead, lead2, counter, pad, arp;
    BassStyle bass;
    ArpStyle arpStyle;
    DrumStyle drums;
    Rhythm rhythm;
    int melodyLow, melodyHigh;  // scale degrees above the tonic
    float room;                 // reverb amount
    std::uint64_t seed;
};

// The position in the table is the track index that composeTrack takes and that generateAudio puts
// in the file name.
const Plan kPlans[kMusicTracks] = {
    // title: a broad brass fanfare over strings and harp, timpani underneath
    {"title", 88, 4, {62, false}, "I IV/V I Vsus/V",
     "I V vi IV I IV V V", "vi IV I V vi IV ii V", "IV V iii vi ii V I Vsus", "A B A2 C A3",
     Instrument::Brass, Instrument::Strings, Instrument::Flute, Instrument::Strings, Instrument::Harp,
     BassStyle::RootFifth, ArpStyle::UpDown, DrumStyle::Orchestral, Rhythm::Calm, 4, 13, 0.35f, 11},
    // hub: a warm, unhurried town tune: flute over a plucked guitar and a walking bass
    {"hub", 100, 4, {65, false}, "I vi ii V",
     "I vi IV V I vi ii V", "IV V iii vi ii V I I", "vi iii IV I ii V I V", "A B A2 C A3",
     Instrument::Flute, Instrument::Bell, Instrument::Harp, Instrument::Pad, Instrument::Pluck,
     BassStyle::Walk, ArpStyle::UpDown, DrumStyle::Light, Rhythm::Lively, 2, 11, 0.25f, 12},
    // shop: bouncy and bright, off-beat chords and a chirpy lead
    {"shop", 120, 4, {67, false}, "I IV ii7 V7",
     "I IV V I I IV V7 I", "ii7 V7 I vi ii7 V7 I V7", "IV IV I I ii7 V7 I V7", "A B A2 C B2 A3",
     Instrument::Lead, Instrument::Bell, Instrument::Flute, Instrument::Organ, Instrument::Pluck,
     BassStyle::RootFifth, ArpStyle::Offbeat, DrumStyle::Light, Rhythm::Lively, 2, 11, 0.2f, 13},
    // attribute training: determined minor-key drive, sixteenth arpeggios, organ pad
    {"attribute", 112, 4, {57, true}, "i bVI bVII V",
     "i bVI bVII i i bVI bVII V", "iv i bVII bIII iv i V V", "bVI bVII i i bVI bVII V V",
     "A B A2 C B2 A3", Instrument::Brass, Instrument::Lead, Instrument::Strings, Instrument::Organ,
     Instrument::Pluck, BassStyle::Pulse, ArpStyle::Sixteenths, DrumStyle::Steady, Rhythm::Driving, 0,
     10, 0.22f, 14},
    // inventory: a quiet waltz of bells and harp for sorting one's things
    {"inventory", 72, 3, {63, false}, "I IV I V",
     "I iii IV I vi ii V I", "IV I V vi IV I ii V", "vi IV I V vi IV V V", "A B A2 C A3",
     Instrument::Bell, Instrument::Flute, Instrument::Strings, Instrument::Pad, Instrument::Harp,
     BassStyle::Waltz, ArpStyle::Waltz, DrumStyle::None, Rhythm::Calm, 4, 13, 0.4f, 15},
    // battle round: fast and urgent, brass stabs, driving bass and rock drums
    {"battle", 138, 4, {64, true}, "i i bVI V",
     "i i bVI bVII i i bVI V", "iv bVI bVII i iv bVI V V", "bVI bVII i i bVI bVII V V",
     "A B A2 C D B2 A3", Instrument::Lead, Instrument::Brass, Instrument::Strings, Instrument::Brass,
     Instrument::Pluck, BassStyle::Drive, ArpStyle::Offbeat, DrumStyle::Rock, Rhythm::Driving, 0, 10, 0.18f,
     16},
    // boss round: dark and heavy, the flat second of the phrygian, organ, timpani and double kicks
    {"boss", 150, 4, {62, true}, "i bII i V",
     "i bII i V i bII bVI V", "iv i bII V iv bVI bII V", "bVI bVII i i bVI bII V V",
     "A B A2 C D B2 C2 A3", Instrument::Brass, Instrument::Lead, Instrument::Strings, Instrument::Organ,
     Instrument::Pluck, BassStyle::Drive, ArpStyle::Sixteenths, DrumStyle::Heavy, Rhythm::Driving, 0, 10,
     0.2f, 17},
};

// ---- melody ----------------------------------------------------------------------------------------

using Cell = std::vector<double>;  // durations in beats, negative for a rest

// The absolute values in a cell must add up to the bar, 4 beats or 3, since theme restarts its
// count at every bar line: {2, -1, 1} is two beats of sound, one of silence and a last note. In a
// bar of three the rhythm argument has no influence.
std::vector<Cell> cells(Rhythm r, int beats) {
    if (beats == 3) return {{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {1, 2}, {2, 0.5, 0.5}, {1, 0.5, 0.5, 1}};
    switch (r) {
        case Rhythm::Calm:
            return {{2, 2}, {3, 1}, {1, 1, 2}, {2, 1, 1}, {1.5, 0.5, 2}, {1, 1, 1, 1}, {2, -1, 1}};
        case Rhythm::Lively:
            return {{1, 0.5, 0.5, 1, 1}, {0.5, 0.5, 1, 0.5, 0.5, 1}, {1.5, 0.5, 1, 1},
                    {1, 1, 0.5, 0.5, 1}, {0.75, 0.25, 1, 0.5, 0.5, 1}, {2, 0.5, 0.5, 1}};
        default:
            return {{0.5, 0.5, 0.5, 0.5, 1, 1}, {0.75, 0.75, 0.5, 1, 1},    {0.5, 0.5, 1, 0.5, 0.5, 0.5, 0.5},
                    {1.5, 0.5, 0.5, 0.5, 1},    {0.25, 0.25, 0.5, 1, 0.5, 0.5, 1}, {1, 0.5, 0.5, 2}};
    }
}

const Chord& chordAt(const std::vector<Bar>& prog, int bar, double beatInBar, int beatsPerBar) {
    // The modulo lets a short progression repeat, as counterLine needs when it runs eight bars
    // over the four of an intro. With two chords in a bar of four, the second starts at beat 2.
    const Bar& b = prog[static_cast<std::size_t>(bar) % prog.size()];
    std::size_t half = b.size() > 1 && beatInBar >= beatsPerBar / 2.0 ? 1 : 0;
    return b[std::min(half, b.size() - 1)];
}

// The chord-tone degree nearest to d, ties broken toward `dir`.
int nearestChordTone(const Key& key, const Chord& c, int d, int dir) {
    for (int off = 0; off < 7; ++off) {
        int first = dir >= 0 ? d + off : d - off, second = dir >= 0 ? d - off : d + off;
        if (key.chordTone(first, c)) return first;
        if (key.chordTone(second, c)) return second;
    }
    return d;
}

// The degree nearest to d whose note has pitch class `pc` (relative to the tonic) under c.
int nearestOf(const Key& key, const Chord& c, int d, int pc) {
    // d - off is tried before d + off, so a tie resolves downward.
    for (int off = 0; off < 7; ++off)
        for (int cand : {d - off, d + off})
            if (((key.note(cand, c) - key.tonic) % 12 + 12) % 12 == pc) return cand;
    return d;
}

// An eight-bar sentence: a two-bar motif, the motif again over the new harmony, a livelier
// continuation and a cadence that comes to rest.
std::vector<Ev> theme(const Plan& plan, const std::vector<Bar>& prog, Rng& rng, Rhythm rhythm) {
    const int bpb = plan.beatsPerBar;
    auto pool = cells(rhythm, bpb);
    auto pick = [&]() { return pool[static_cast<std::size_t>(rng.below(static_cast<int>(pool.size())))]; };
    // Five draws with replacement, so two bars can get the same cell. They share one generator
    // with what follows: changing their number or order changes the rest of the tune.
    Cell m1 = pick(), m2 = pick(), m4 = pick(), c5 = pick(), c6 = pick();
    Cell cadence = bpb == 3 ? Cell{3} : (rng.below(2) ? Cell{4} : Cell{2, 2});
    // m1 returns in bars 3 and 7, so these bars have exactly as many notes as bar 1 and take over
    // its steps one for one.
    const Cell* bars[8] = {&m1, &m2, &m1, &m4, &c5, &c6, &m1, &cadence};
    const int center = (plan.melodyLow + plan.melodyHigh) / 2;
    int pos = center - 2;
    std::vector<int> motifSteps;  // the first two bars' steps, reused for bars 3 and 7
    std::size_t motifAt = 0;
    std::vector<Ev> out;
    for (int b = 0; b < 8; ++b) {
        double beat = 0;
        bool reuse = b == 2 || b == 6;
        if (reuse) motifAt = 0;
        for (double len : *bars[b]) {
            double dur = std::fabs(len);
            if (len > 0) {
                const Chord& c = chordAt(prog, b, beat, bpb);
                int step;
                if (reuse && motifAt < motifSteps.size()) step = motifSteps[motifAt++];
                else {
                    // Half of the entries move by a single degree, so steps outweigh leaps.
                    static const int steps[] = {-1, -1, 1, 1, -2, 2, 0, 3, -3, 1, -1, 4};
                    step = steps[rng.below(12)];
                    // More than three degrees from the centre, a step leading further out is
                    // turned around, which pulls the line back before the clamp has to flatten it.
                    if (pos > center + 3 && step > 0) step = -step;
                    if (pos < center - 3 && step < 0) step = -step;
                }
                // Stored after the turn but before clamping and snapping: the repeat copies the
                // motif's contour from wherever pos stands and is then fitted to its own chords.
                if (b < 2) motifSteps.push_back(step);
                int d = std::clamp(pos + step, plan.melodyLow, plan.melodyHigh);
                // Cell lengths are multiples of a quarter beat, exact in binary, so comparing with
                // 0.0 holds. In four, beats 0 and 2 are strong, in three beat 0. A note of 1.5
                // beats or more counts as strong anywhere, as a long dissonance would stick out.
                bool strong = std::fmod(beat, bpb == 3 ? 3.0 : 2.0) == 0.0 || dur >= 1.5;
                if (b == 7) {  // come home: the tonic over I, else the chord's root
                    // The search reaches six degrees either way, so the root may land outside the
                    // melody's range; moving by seven degrees keeps the pitch class and shifts the
                    // octave.
                    d = nearestOf(plan.key, c, d, c.root);
                    if (d < plan.melodyLow) d += 7;
                    if (d > plan.melodyHigh) d -= 7;
                } else if (strong) {
                    d = nearestChordTone(plan.key, c, d, step);
                }
                // Two degrees of slack let a chord tone just outside the range stand, instead of
                // being clamped to a note that may not fit the chord.
                pos = std::clamp(d, plan.melodyLow - 2, plan.melodyHigh + 2);
                float vel = (strong ? 0.9f : 0.74f) + rng.range(-0.05f, 0.05f) + (b == 4 || b == 5 ? 0.06f : 0);
                out.push_back({b * double(bpb) + beat, dur, float(plan.key.note(pos, c)), vel});
            }
            // Rests advance the beat too, without touching pos or the stored steps.
            beat += dur;
        }
    }
    return out;
}


// The scale note nearest to `midi` under c.
int nearestScaleNote(const Key& key, const Chord& c, int midi) {
    int best = key.tonic, bestDist = 1000;
    for (int d = -21; d <= 28; ++d) {
        int n = key.note(d, c), dist = std::abs(n - midi);
        if (dist < bestDist) best = n, bestDist = dist;
    }
    return best;
}

// The varied return of a theme: leaps from a long note are filled with a passing note.
std::vector<Ev> embellish(const Plan& plan, const std::vector<Bar>& prog, const std::vector<Ev>& m) {
    std::vector<Ev> out;
    for (std::size_t i = 0; i < m.size(); ++i) {
        Ev e = m[i];
        bool last = i + 1 == m.size();
        // The last test asks that the next note follow at once: a passing note before a rest would
        // lead into silence.
        if (!last && e.len >= 1.0 && std::fabs(m[i + 1].midi - e.midi) >= 3 &&
            m[i + 1].beat - e.beat <= e.len + 1e-9) {
            double half = e.len / 2;
            int bar = static_cast<int>(e.beat / plan.beatsPerBar);
            double inBar = e.beat + half - bar * plan.beatsPerBar;
            const Chord& c = chordAt(prog, bar, inBar, plan.beatsPerBar);
            int dir = m[i + 1].midi > e.midi ? 1 : -1;
            int passing = nearestScaleNote(plan.key, c, static_cast<int>(m[i + 1].midi) - dir * 2);
            // After snapping to the scale the passing note can fall on either end; the long note
            // is then left whole by the push below.
            if (passing != static_cast<int>(e.midi) && passing != static_cast<int>(m[i + 1].midi)) {
                out.push_back({e.beat, half, e.midi, e.vel});
                out.push_back({e.beat + half, half, float(passing), e.vel * 0.85f});
                continue;
            }
        }
        out.push_back(e);
    }
    return out;
}

// Long inner notes on chord tones that move as little as they can.
std::vector<Ev> counterLine(const Plan& plan, const std::vector<Bar>& prog, int& pos) {
    // pos belongs to the caller, so the line goes on from where the previous section left it.
    std::vector<Ev> out;
    const int bpb = plan.beatsPerBar;
    const double span = bpb == 3 ? 3.0 : 2.0;
    int lo = plan.melodyLow - 6, hi = plan.melodyHigh - 6, held = 0;
    for (int b = 0; b < 8; ++b)
        for (double beat = 0; beat < bpb - 1e-9; beat += span) {
            const Chord& c = chordAt(prog, b, beat, bpb);
            int d = pos;
            // Two notes in a row may stay on a common tone; for the third, held starts a search
            // for another chord tone even if the old one still fits.
            if (!plan.key.chordTone(d, c) || held >= 2) {
                int up = nearestChordTone(plan.key, c, d + 1, 1), down = nearestChordTone(plan.key, c, d - 1, -1);
                // Takes the nearer neighbour, the upper one on a tie, unless that would pass hi; a
                // lower one below lo also sends the line up.
                d = (std::abs(up - d) <= std::abs(down - d) && up <= hi) || down < lo ? up : down;
                held = 0;
            }
            ++held;
            pos = std::clamp(d, lo, hi);
            out.push_back({b * double(bpb) + beat, span * 0.96, float(plan.key.note(pos, c)), 0.8f});
        }
    return out;
}

// Holds references, so the plan, generator and parts must outlive it. Its methods append events to
// the parts; addFill also removes some.
struct Arranger {
    const Plan& plan;
    Rng& rng;
    std::array<Part, kRoles>& parts;
    double spb() const { return plan.beatsPerBar; }

    void add(Role r, double beat, double len, float midi, float vel) {
        parts[r].evs.push_back({beat, len, midi, vel});
    }
    void hit(Role r, double beat, float vel, float pitch = 1.0f) {
        // The random 6 percent keeps repeated hits from sounding identical. It draws from the
        // shared generator, but after the themes have been written, so a changed drum pattern
        // leaves the melodies alone.
        parts[r].evs.push_back({beat, 0, pitch, vel * (1 + rng.range(-0.06f, 0.06f))});
    }

    // Chords, arpeggio and bass of one bar at `start` (in beats); `next` is the following bar's chord.
    void accompany(double start, const Bar& bar, const Chord& next, int intensity) {
        const int bpb = plan.beatsPerBar;
        const double span = double(bpb) / double(bar.size());
        float dyn = 0.75f + 0.12f * intensity;
        for (std::size_t h = 0; h < bar.size(); ++h) {
            auto v = voicing(plan.key, bar[h], 53);
            // Pad notes alternate between the two sides: of a triad the lowest and highest go left
            // and the middle one right.
            for (std::size_t k = 0; k < v.size(); ++k)
                add(k % 2 ? PadR : PadL, start + h * span, span * 0.97, float(v[k]), 0.1f * dyn);
        }
        auto chordOf = [&](double beat) -> const Chord& {
            return bar[std::min(bar.size() - 1, static_cast<std::size_t>(beat / span))];
        };
        // arpeggio or stabs
        switch (plan.arpStyle) {
            case ArpStyle::UpDown: {
                double step = intensity <= 1 ? 1.0 : 0.5;
                int i = 0;
                for (double b = 0; b < bpb - 1e-9; b += step, ++i) {
                    auto v = voicing(plan.key, chordOf(b), 60);
                    // Doubling the lowest note an octave up gives a triad four notes to run over,
                    // which index 3 in order reaches; the modulo covers chords of another size.
                    v.push_back(v[0] + 12);
                    static const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
                    int n = v[static_cast<std::size_t>(order[i % 8]) % v.size()];
                    add(Arp, start + b, step * 0.9, float(n), (i % 2 ? 0.07f : 0.09f) * dyn);
                }
                break;
            }
            case ArpStyle::Sixteenths: {
                double step = intensity <= 1 ? 0.5 : 0.25;
                int i = 0;
                for (double b = 0; b < bpb - 1e-9; b += step, ++i) {
                    auto v = voicing(plan.key, chordOf(b), 62);
                    static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
                    int n = v[static_cast<std::size_t>(order[i % 8]) % v.size()] + (i % 8 == 7 ? 12 : 0);
                    add(Arp, start + b, step * 0.8, float(n), (i % 4 == 0 ? 0.075f : 0.055f) * dyn);
                }
                break;
            }
            case ArpStyle::Offbeat:
                for (int q = 0; q < bpb; ++q) {
                    // In a quiet bar of four this leaves the stabs at beats 0.5 and 2.5.
                    if (intensity <= 1 && q % 2 == 1) continue;
                    auto v = voicing(plan.key, chordOf(q + 0.5), 60);
                    for (int n : v) add(Arp, start + q + 0.5, 0.3, float(n), 0.06f * dyn);
                }
                break;
            case ArpStyle::Waltz:
                // Starts at 1 because the waltz bass has its root on beat 0.
                for (int q = 1; q < bpb; ++q) {
                    auto v = voicing(plan.key, chordOf(q), 58);
                    for (int n : v) add(Arp, start + q, 0.8, float(n), 0.06f * dyn);
                }
                break;
            case ArpStyle::None:
                break;
        }
        // bass
        auto root = [&](double beat) { return bassNote(plan.key, chordOf(beat)); };
        float bv = 0.32f * (0.8f + 0.1f * intensity);
        switch (plan.bass) {
            case BassStyle::Sustain:
                for (std::size_t h = 0; h < bar.size(); ++h) add(BassPart, start + h * span, span * 0.95, float(root(h * span)), bv);
                break;
            case BassStyle::RootFifth:
                for (double b = 0; b < bpb - 1e-9; b += 2) {
                    int r = root(b);
                    // The fifth is dropped an octave when it reaches 45: root 38 gives 45 - 12 =
                    // 33, root 33 gives 40. So it stays in the range of bassNote.
                    int n = std::fmod(b, 4.0) == 0 ? r : r + 7 - (r + 7 >= 45 ? 12 : 0);
                    add(BassPart, start + b, intensity <= 1 ? 1.9 : 1.4, float(n), bv);
                    if (intensity >= 2) add(BassPart, start + b + 1.5, 0.45, float(r + 12), bv * 0.7f);
                }
                break;
            case BassStyle::Walk: {
                for (int q = 0; q < bpb; ++q) {
                    const Chord& c = chordOf(q);
                    int r = root(q), n;
                    if (q == 0 || intensity <= 1) n = r;
                    else if (q == bpb - 1) {
                        int target = bassNote(plan.key, next);
                        // From a root at 41 to a target at 36 the step is 37, a semitone above the
                        // target; towards a higher target it is a semitone below.
                        n = target + (target > r ? -1 : 1);  // a chromatic step into the next root
                        // With the same root to follow there is nothing to approach, so the fifth
                        // is played instead.
                        if (next.root == c.root) n = r + 7 - (r + 7 >= 45 ? 12 : 0);
                    } else
                        n = bassNote(plan.key, c) + c.intervals[static_cast<std::size_t>(q) % c.intervals.size()];
                    // Beats 0 and 2 remain, and the length of 1.9 beats covers the one left out.
                    if (intensity <= 1 && q % 2 == 1) continue;
                    add(BassPart, start + q, intensity <= 1 ? 1.9 : 0.9, float(n), bv);
                }
                break;
            }
            case BassStyle::Drive: {
                double step = intensity <= 1 ? 1.0 : 0.5;
                int i = 0;
                for (double b = 0; b < bpb - 1e-9; b += step, ++i) {
                    int r = root(b);
                    // At high intensity the eighths at i = 5 and 7, beats 2.5 and 3.5, jump to the
                    // fifth and the octave, giving the steady root a push into the next bar.
                    int n = intensity >= 3 && i % 8 == 7 ? r + 12 : intensity >= 3 && i % 8 == 5 ? r + 7 : r;
                    add(BassPart, start + b, step * 0.8, float(n), 0.85f * bv * (i % 2 ? 0.8f : 1.0f));
                }
                break;
            }
            case BassStyle::Pulse: {
                double step = intensity >= 3 ? 0.5 : 1.0;
                int i = 0;
                for (double b = 0; b < bpb - 1e-9; b += step, ++i)
                    add(BassPart, start + b, step * 0.85, float(root(b) + (i % 4 == 3 ? 12 : 0)), bv);
                break;
            }
            case BassStyle::Waltz: {
                int r = root(0);
                add(BassPart, start, 1.6, float(r), bv);
                if (intensity >= 2) add(BassPart, start + 2, 0.9, float(r + 7 - (r + 7 >= 45 ? 12 : 0)), bv * 0.6f);
                break;
            }
        }
    }

    // One bar of drums from 16 (4/4) or 12 (3/4) steps per line.
    void pattern(Role r, double start, const char* steps, float vel, float pitch = 1.0f) {
        int n = static_cast<int>(std::string(steps).size());
        // The step comes from the string's length, so 16 characters in a bar of four and 12 in a
        // bar of three both mean a quarter of a beat. A string of another length plays at another
        // speed.
        double step = double(plan.beatsPerBar) / n;
        // x is a full hit, o one at 0.55, and other characters are silent. Steps that fall on a
        // beat are played stronger than the rest.
        for (int i = 0; i < n; ++i)
            if (steps[i] == 'x' || steps[i] == 'o')
                hit(r, start + i * step, (steps[i] == 'o' ? 0.55f : 1.0f) * vel * (i % 4 == 0 ? 1.0f : 0.85f), pitch);
    }

    void drums(double start, int barInSection, int intensity, bool fill) {
        const bool firstBar = barInSection == 0;
        const float tp = 1.0f;  // timpani tuned near the tonic by the pitch factor
        switch (plan.drums) {
            case DrumStyle::None:
                // This style returns before the crash and the fill at the end, so the quiet waltz
                // stays free of both.
                if (intensity >= 3) pattern(Shaker, start, "x.x.o.x.x.o.", 0.22f);
                return;
            case DrumStyle::Light:
                if (intensity == 1) {
                    pattern(Shaker, start, "x.o.x.o.x.o.x.o.", 0.3f);
                    pattern(Kick, start, "x.......x.......", 0.45f);
                } else {
                    pattern(Shaker, start, "x.o.x.o.x.o.x.o.", 0.25f);
                    pattern(Kick, start, intensity >= 3 ? "x.....x.x......." : "x.......x.......", 0.5f);
                    pattern(Snare, start, "....x.......x...", 0.28f);
                    pattern(Hat, start, intensity >= 3 ? "x.x.x.x.x.x.x.x." : "..x...x...x...x.", 0.2f);
                }
                break;
            case DrumStyle::Steady:
                pattern(Hat, start, intensity >= 3 ? "xoxoxoxoxoxoxoxo" : "x.x.x.x.x.x.x.x.", 0.22f);
                pattern(Kick, start, intensity == 1 ? "x.......x......." : intensity == 2 ? "x..x..x.x......." : "x..x..x.x..x....", 0.6f);
                if (intensity >= 2) pattern(Snare, start, intensity >= 3 ? "....x......ox..." : "....x.......x...", 0.38f);
                break;
            case DrumStyle::Rock:
                if (intensity == 1) {
                    pattern(Kick, start, "x.......x.......", 0.6f);
                    pattern(Hat, start, "x.x.x.x.x.x.x.x.", 0.18f);
                    pattern(Toms, start, "......x.......x.", 0.35f, 0.8f);
                } else {
                    pattern(Kick, start, intensity >= 3 ? "x.x..xx.x.x..x.." : "x.x...x.x.x...x.", 0.65f);
                    pattern(Snare, start, intensity >= 3 ? "....x..o....x..." : "....x.......x...", 0.45f);
                    pattern(Hat, start, intensity >= 3 ? "xoxoxoxoxoxoxoxo" : "x.x.x.x.x.x.x.x.", 0.2f);
                    if (intensity >= 3 && barInSection % 4 == 0) hit(Crash, start, 0.4f);
                }
                break;
            case DrumStyle::Heavy:
                if (intensity == 1) {
                    pattern(Timp, start, "x.......x.......", 0.5f, tp);
                    pattern(Kick, start, "x...............", 0.6f);
                    pattern(Hat, start, "....x.......x...", 0.18f);
                } else {
                    pattern(Kick, start, intensity >= 3 ? "x.xxx.x.x.xxx.x." : "x.xx..x.x.xx..x.", 0.62f);
                    pattern(Snare, start, "....x.......x...", 0.48f);
                    pattern(Hat, start, "x.x.x.x.x.x.x.x.", 0.2f);
                    pattern(Timp, start, intensity >= 3 ? "x.......x......." : "x...............", 0.45f, tp);
                    if (intensity >= 3 && barInSection % 2 == 0) hit(Crash, start, 0.35f);
                }
                break;
            case DrumStyle::Orchestral:
                if (intensity == 1) {
                    if (barInSection % 2 == 0) hit(Timp, start, 0.4f, tp);
                } else {
                    pattern(Timp, start, intensity >= 3 ? "x.....x.x......." : "x.......x.......", 0.45f, tp);
                    pattern(Snare, start, intensity >= 3 ? "x..ox.o.x..ox.o." : "....x..o....x.o.", 0.2f);
                    if (intensity >= 3) pattern(Kick, start, "x.......x.......", 0.35f);
                }
                break;
        }
        if (firstBar && intensity >= 3) hit(Crash, start, 0.45f);
        // Has to come after the patterns: addFill removes hits they put in the last beat.
        if (fill) addFill(start + plan.beatsPerBar - 1);
    }

    // The last beat of a section: the beat's hits give way to a roll into the next section.
    void addFill(double at) {
        // Timpani, shaker and crash are left sounding. The 1e-9 catches hits whose beat was
        // rounded slightly below at.
        for (Role r : {Kick, Snare, Hat, Toms})
            std::erase_if(parts[r].evs, [at](const Ev& e) { return e.beat >= at - 1e-9 && e.beat < at + 1; });
        switch (plan.drums) {
            case DrumStyle::None:
                return;
            case DrumStyle::Heavy:
                // The pitch factor falls 1.5, 1.3, 1.1, 0.9 while the nominal strength rises from
                // 0.5 to 0.65.
                for (int i = 0; i < 4; ++i) hit(Toms, at + i * 0.25, 0.5f + 0.05f * i, 1.5f - 0.2f * i);
                hit(Kick, at, 0.6f);
                break;
            case DrumStyle::Orchestral:
                for (int i = 0; i < 8; ++i) hit(Timp, at + i * 0.125, 0.2f + 0.04f * i);
                break;
            case DrumStyle::Light:
                for (int i = 0; i < 4; ++i) hit(Snare, at + i * 0.25, 0.16f + 0.04f * i);
                break;
            default:
                for (int i = 0; i < 4; ++i) hit(i < 2 ? Snare : Toms, at + i * 0.25, 0.32f + 0.05f * i, i < 2 ? 1.0f : 1.3f - 0.2f * (i - 2));
                break;
        }
    }
};

// ---- rendering -------------------------------------------------------------------------------------

// A small stereo room: four damped combs and two allpasses per side (the left and right delays differ,
// so a centred send comes back wide).
class Room {
  public:
    explicit Room(float size) {
        // At 44.1 kHz the left side's combs are about 32 to 37 ms long; unequal lengths keep their
        // echoes from piling up on one pitch. The right side's are 23 samples longer.
        const int combs[4] = {1557, 1617, 1491, 1422}, alls[2] = {556, 441};
        for (int ch = 0; ch < 2; ++ch) {
            for (int k = 0; k < 4; ++k) comb_[ch][k].assign(static_cast<std::size_t>(combs[k] + ch * 23), 0.0f);
            for (int k = 0; k < 2; ++k) all_[ch][k].assign(static_cast<std::size_t>(alls[k] + ch * 23), 0.0f);
        }
        // Must stay below 1, or the echoes would grow without end; a size of 0.35 gives 0.7875.
        feedback_ = 0.7f + 0.25f * size;
    }
    // One call is one sample: the state moves on with it, so samples must be fed in order. The
    // outputs are overwritten, not added to.
    void process(float in, float& outL, float& outR) {
        float* outs[2] = {&outL, &outR};
        for (int ch = 0; ch < 2; ++ch) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                auto& buf = comb_[ch][k];
                std::size_t& at = combAt_[ch][k];
                float y = buf[at];
                // The one-pole filter inside the loop takes a little more treble away on each
                // trip, as soft walls do. The old sample y is read before the slot is refilled,
                // which makes the delay the full buffer length.
                damp_[ch][k] = y * 0.7f + damp_[ch][k] * 0.3f;
                buf[at] = in + damp_[ch][k] * feedback_;
                at = (at + 1) % buf.size();
                sum += y;
            }
            for (int k = 0; k < 2; ++k) {
                auto& buf = all_[ch][k];
                std::size_t& at = allAt_[ch][k];
                float y = buf[at];
                buf[at] = sum + y * 0.5f;
                sum = y - sum * 0.5f;  // the allpass output
                at = (at + 1) % buf.size();
            }
            *outs[ch] = sum * 0.25f;
        }
    }

  private:
    std::vector<float> comb_[2][4], all_[2][2];
    std::size_t combAt_[2][4] = {}, allAt_[2][2] = {};
    float damp_[2][4] = {};
    float feedback_;
};

struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(std::size_t n) : l(n, 0.0f), r(n, 0.0f) {}
};

// Mixes the parts' events that fall in [fromBeat, toBeat) into `mix` (and the room's send), starting at
// sample 0 = fromBeat. `loop` wraps the tails of the last notes to the start.
void renderSpan(const std::array<Part, kRoles>& parts, double spb, double fromBeat, double toBeat,
                std::size_t samples, bool loop, Stereo& mix, std::vector<float>& send) {
    for (const Part& part : parts) {
        // One Synth per part, since pan and reverb apply to the part's whole mono signal.
        Synth s(kRate, samples, loop);
        bool any = false;
        for (const Ev& e : part.evs) {
            // Both limits are shifted by the same 1e-9, so an event on the border between intro
            // and loop lands in the loop and not in the intro as well, even if its beat is rounded
            // a little low.
            if (e.beat < fromBeat - 1e-9 || e.beat >= toBeat - 1e-9 || e.vel <= 0) continue;
            float t = static_cast<float>((e.beat - fromBeat) * spb);
            if (part.drums) s.drum(part.drum, t, e.vel, e.midi);
            else s.note(part.ins, t, static_cast<float>(e.len * spb), e.midi, e.vel);
            any = true;
        }
        if (!any) continue;
        // Equal-power panning: the squares of the gains sum to 1, and the centre gives 0.707 on
        // both sides.
        float gl = std::cos((part.pan + 1) * kPi / 4), gr = std::sin((part.pan + 1) * kPi / 4);
        const auto& v = s.samples();
        for (std::size_t i = 0; i < samples; ++i) {
            mix.l[i] += v[i] * gl;
            mix.r[i] += v[i] * gr;
            // The send is taken before panning: the room gets one mono signal, and the width comes
            // from its differing delays.
            send[i] += v[i] * part.reverb;
        }
    }
}

void addRoom(const Plan& plan, Stereo& mix, const std::vector<float>& send, bool loop) {
    Room room(plan.room);
    const std::size_t n = send.size();
    // A loop runs the room twice around, so its start hears the echoes of its own end.
    for (std::size_t pass = loop ? 0 : 1; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            float l, r;
            room.process(send[i], l, r);
            // On a loop's first pass the output is dropped; that pass just fills the delay lines
            // with the end of the loop.
            if (pass == 1) mix.l[i] += l, mix.r[i] += r;
        }
}

std::array<Part, kRoles> makeParts(const Plan& plan) {
    std::array<Part, kRoles> p;
    auto set = [&](Role r, Instrument ins, float pan, float rev) { p[r].ins = ins, p[r].pan = pan, p[r].reverb = rev; };
    auto drum = [&](Role r, Drum d, float pan, float rev) { p[r].drums = true, p[r].drum = d, p[r].pan = pan, p[r].reverb = rev; };
    set(Melody, plan.lead, 0.08f, 0.35f);
    set(Melody2, plan.lead2, -0.12f, 0.4f);
    set(Counter, plan.counter, -0.35f, 0.4f);
    set(PadL, plan.pad, -0.45f, 0.45f);
    set(PadR, plan.pad, 0.45f, 0.45f);
    set(Arp, plan.arp, 0.35f, 0.3f);
    set(BassPart, Instrument::Bass, 0.0f, 0.05f);
    drum(Kick, Drum::Kick, 0.0f, 0.05f);
    drum(Snare, Drum::Snare, 0.06f, 0.2f);
    drum(Hat, Drum::Hat, 0.3f, 0.1f);
    drum(Shaker, Drum::Shaker, -0.3f, 0.15f);
    drum(Crash, Drum::Crash, -0.25f, 0.2f);
    drum(Toms, Drum::Tom, -0.15f, 0.2f);
    drum(Timp, Drum::Timpani, -0.1f, 0.35f);
    return p;
}

std::vector<Bar> rotated(std::vector<Bar> prog, int by) {
    // prog is a copy, so the caller's bars stay in place; by must not exceed the number of bars.
    std::rotate(prog.begin(), prog.begin() + by, prog.end());
    return prog;
}

}  // namespace

MusicTrack composeTrack(int index) {
    const Plan& plan = kPlans[index];
    Rng rng(plan.seed * 0x9E3779B97F4A7C15ull + 1);
    const auto intro = parseProgression(plan.intro), progA = parseProgression(plan.progA),
               progB = parseProgression(plan.progB), progC = parseProgression(plan.progC),
               progD = rotated(progA, 4);
    // All four themes are drawn before any drum hit, and another order here would give other
    // melodies from the same seed. Theme C is calm in every track, for contrast; D is Lively for a
    // calm plan and Driving for the others.
    const std::vector<Ev> themeA = theme(plan, progA, rng, plan.rhythm), themeB = theme(plan, progB, rng, plan.rhythm),
                          themeC = theme(plan, progC, rng, Rhythm::Calm),
                          themeD = theme(plan, progD, rng, plan.rhythm == Rhythm::Calm ? Rhythm::Lively : Rhythm::Driving);
    auto parts = makeParts(plan);
    Arranger arr{plan, rng, parts};
    const int bpb = plan.beatsPerBar;

    // the intro: the harmony alone, swelling into the first theme
    double beat = 0;
    int counterPos = plan.melodyLow - 1;
    for (std::size_t b = 0; b < intro.size(); ++b, beat += bpb) {
        // The following bar's first chord is what the walking bass steps towards; after the intro
        // that is the first chord of section A.
        const Chord& next = b + 1 < intro.size() ? intro[b + 1][0] : progA[0][0];
        arr.accompany(beat, intro[b], next, 1);
        arr.drums(beat, static_cast<int>(b), 1, b + 1 == intro.size());
    }
    {
        // counterLine writes eight bars over an intro of four, going round it twice; the test
        // below drops what lies beyond the intro.
        auto line = counterLine(plan, intro, counterPos);
        for (Ev& e : line)
            if (e.beat < intro.size() * double(bpb)) arr.add(Counter, e.beat, e.len, e.midi, 0.09f);
    }
    const double introBeats = beat;

    // the loop
    std::istringstream sections(plan.sections);
    std::string name;
    std::vector<std::string> order;
    while (sections >> name) order.push_back(name);
    for (std::size_t si = 0; si < order.size(); ++si) {
        const std::string& sec = order[si];
        const char kind = sec[0];
        // A section without a digit is variant 1; A3 gives 3.
        const int variant = sec.size() > 1 ? sec[1] - '0' : 1;
        const std::vector<Bar>& prog = kind == 'A' ? progA : kind == 'B' ? progB : kind == 'C' ? progC : progD;
        const std::vector<Ev>& th = kind == 'A' ? themeA : kind == 'B' ? themeB : kind == 'C' ? themeC : themeD;
        // A, B and D start at 2 and return at 3. The bridge C starts at 1, so its thin scoring
        // sets off what comes after, while C2 is at 3.
        int intensity = kind == 'C' ? (variant >= 2 ? 3 : 1) : variant >= 2 ? 3 : 2;
        for (int b = 0; b < 8; ++b) {
            // After the last section the look-ahead goes to progA, because the music repeats from
            // an A section.
            const Chord& next = b + 1 < 8 ? prog[static_cast<std::size_t>(b + 1)][0]
                                          : (si + 1 < order.size() ? (order[si + 1][0] == 'B' ? progB : order[si + 1][0] == 'C' ? progC : progA)[0][0]
                                                                   : progA[0][0]);
            arr.accompany(beat + b * bpb, prog[static_cast<std::size_t>(b)], next, intensity);
            arr.drums(beat + b * bpb, b, intensity, b == 7 && intensity >= 2);
        }
        // the melody: plain the first time, varied and doubled later, sparse in the bridge
        std::vector<Ev> line = variant >= 2 ? embellish(plan, prog, th) : th;
        // Variant 2 and the bridge give the tune to the second instrument. Variant 3 returns it to
        // the first and adds the second an octave higher, at less than half the strength.
        Role lead = (variant == 2 || kind == 'C') ? Melody2 : Melody;
        // a dense, driving texture needs the tune a little further forward to carry over it
        float lv = (kind == 'C' && variant == 1 ? 0.17f : 0.22f) * (plan.rhythm == Rhythm::Driving ? 1.25f : 1.0f);
        for (const Ev& e : line) arr.add(lead, beat + e.beat, e.len * 0.92, e.midi, lv * e.vel);
        if (variant >= 3)
            for (const Ev& e : line) arr.add(Melody2, beat + e.beat, e.len * 0.92, e.midi + 12, 0.1f * e.vel);
        if (variant >= 2 || kind == 'C')
            for (const Ev& e : counterLine(plan, prog, counterPos)) arr.add(Counter, beat + e.beat, e.len, e.midi, 0.1f);
        beat += 8 * bpb;
    }
    const double loopBeats = beat - introBeats;

    MusicTrack t;
    t.name = plan.name;
    t.index = index;
    t.sampleRate = kRate;
    t.loopBars = static_cast<int>(loopBeats / bpb + 0.5);
    // The loop is a whole number of the codec's blocks long (the tempo moves by a hair for it): the
    // encoder then meets the same samples on the same block grid at the loop's start and at its end,
    // and decodes both sides of the seam alike.
    t.loopLength = static_cast<std::size_t>(std::lround(loopBeats * 60.0 / plan.bpm * kRate / kBlock)) * kBlock;
    // Rendering uses this tempo instead of plan.bpm. The title loop has 160 beats at 88 bpm, which
    // is 2349.08 blocks; rounded to 2349 blocks, or 4810752 samples, the tempo becomes about
    // 88.003.
    const double spb = double(t.loopLength) / kRate / loopBeats;
    t.bpm = static_cast<float>(60.0 / spb);
    t.introLength = static_cast<std::size_t>(std::lround(introBeats * spb * kRate));
    const std::size_t tail = static_cast<std::size_t>(kTailSeconds * kRate);
    // Jumping back here rather than to introLength keeps the intro's ringing notes out of the
    // repeat. The looped stretch is still exactly one period of the loop music, so it closes
    // wherever it starts. For the title this is 481075 + 132300 = 613375.
    t.loopStart = t.introLength + tail;

    // The intro buffer has the tail added so its last notes and echoes can ring out over the loop;
    // the loop buffer has no tail, as its endings wrap to its start instead.
    Stereo introMix(t.introLength + tail), loopMix(t.loopLength);
    std::vector<float> introSend(introMix.l.size(), 0.0f), loopSend(t.loopLength, 0.0f);
    renderSpan(parts, spb, 0, introBeats, introMix.l.size(), false, introMix, introSend);
    renderSpan(parts, spb, introBeats, introBeats + loopBeats, t.loopLength, true, loopMix, loopSend);
    addRoom(plan, introMix, introSend, false);
    addRoom(plan, loopMix, loopSend, true);

    const std::size_t total = t.loopStart + t.loopLength + static_cast<std::size_t>(kRunOnSeconds * kRate);
    t.left.assign(total, 0.0f);
    t.right.assign(total, 0.0f);
    for (std::size_t i = 0; i < total; ++i) {
        if (i < introMix.l.size()) t.left[i] += introMix.l[i], t.right[i] += introMix.r[i];
        if (i >= t.introLength) {
            // The modulo repeats the loop buffer past its end, so sample loopStart + loopLength
            // equals sample loopStart: both read k = tail.
            std::size_t k = (i - t.introLength) % t.loopLength;
            t.left[i] += loopMix.l[k];
            t.right[i] += loopMix.r[k];
        }
    }
    return t;
}

namespace {

double loudness(const std::vector<float>& l, const std::vector<float>& r, int rate, double* truePeakDb) {
    // The true peak oversamples and costs more than the loudness: measured only when asked for.
    int mode = EBUR128_MODE_I | (truePeakDb ? EBUR128_MODE_TRUE_PEAK : 0);
    ebur128_state* st = ebur128_init(2, static_cast<unsigned long>(rate), mode);
    if (!st) throw std::runtime_error("music: cannot start the loudness meter");
    // The meter takes interleaved frames, fed in blocks of 8192 to avoid a second copy of the
    // whole track. l sets the length, so r must be at least as long.
    std::vector<float> frames(8192 * 2);
    for (std::size_t at = 0; at < l.size(); at += 8192) {
        std::size_t n = std::min<std::size_t>(8192, l.size() - at);
        for (std::size_t i = 0; i < n; ++i) frames[2 * i] = l[at + i], frames[2 * i + 1] = r[at + i];
        ebur128_add_frames_float(st, frames.data(), n);
    }
    double lufs = 0;
    ebur128_loudness_global(st, &lufs);
    if (truePeakDb) {
        // The louder channel counts. The floor of 1e-9, or -180 dB, avoids the logarithm of zero
        // for silence.
        double a = 0, b = 0;
        ebur128_true_peak(st, 0, &a);
        ebur128_true_peak(st, 1, &b);
        *truePeakDb = 20 * std::log10(std::max({a, b, 1e-9}));
    }
    ebur128_destroy(&st);
    return lufs;
}

// Linear below the knee, then bending smoothly toward the ceiling.
float softCeiling(float x, float knee, float ceiling) {
    float a = std::fabs(x);
    if (a <= knee) return x;
    // The slope is 1 at the knee, so the curve has no corner there, and tanh stays within 1, so
    // the result stays within the ceiling. With knee 0.7 and ceiling 1, an input of 1 comes out at
    // about 0.93.
    float room = ceiling - knee;
    return std::copysign(knee + room * std::tanh((a - knee) / room), x);
}

}  // namespace

double measureLoudness(const std::vector<float>& l, const std::vector<float>& r, int rate, double* truePeakDb) {
    return loudness(l, r, rate, truePeakDb);
}

void master(MusicTrack& track, double targetLufs, double ceilingDb) {
    // A ceiling of -1.6 dB is about 0.83 as a sample value, with the knee at 0.58.
    const float ceiling = static_cast<float>(std::pow(10.0, ceilingDb / 20)), knee = ceiling * 0.7f;
    // Each pass starts again from these copies, so within one call samples are bent once and not
    // pass upon pass.
    const std::vector<float> l0 = track.left, r0 = track.right;
    double gainDb = targetLufs - loudness(l0, r0, track.sampleRate, nullptr);
    // Bending the peaks lowers the loudness, so a single gain can fall short. Each pass adds what
    // is missing: -16.4 measured against a target of -16 raises the gain by 0.4 dB.
    for (int pass = 0; pass < 4; ++pass) {
        float g = static_cast<float>(std::pow(10.0, gainDb / 20));
        for (std::size_t i = 0; i < l0.size(); ++i) {
            track.left[i] = softCeiling(l0[i] * g, knee, ceiling);
            track.right[i] = softCeiling(r0[i] * g, knee, ceiling);
        }
        double measured = loudness(track.left, track.right, track.sampleRate, nullptr);
        // Stops within 0.05 dB of the target; if four passes do not get there, the last result
        // stands.
        if (std::fabs(measured - targetLufs) < 0.05) break;
        gainDb += targetLufs - measured;
    }
}

}  // namespace assetgen
