#pragma once
// How well the bot plays: `perfect` never misses what it sees (the bot as it always was); `average`
// and `novice` have a person's limits, drawn from their own seeded random source (never the game's):
// a reaction time to the lit parry button and to the boss's pattern, a chance to let a parry window
// pass, a charge released early or late, slips in a trace that grow with the pattern's length and the
// pace it was shown at, a pause at the hub between rounds, and an item kept unless the newest one
// looks better. docs/autoplay.md gives the figures and where they come from.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace game::autoplay {

// A reaction time: a normal part (mu, sigma) plus an exponential tail (tau), in seconds, the shape
// reaction times are usually fitted with.
struct ExGaussian {
    double mu = 0, sigma = 0, tau = 0;
    double mean() const { return mu + tau; }
    double draw(std::mt19937_64& rng) const;
    // P(time <= t).
    double cdf(double t) const;
};

struct Profile {
    std::string name;
    bool human = false;  // false: the perfect bot, which draws nothing and waits for nothing
    ExGaussian parryReaction;   // from the parry button lighting up to the press
    double parryLapse = 0;      // a lit window let pass entirely (attention elsewhere)
    ExGaussian patternReaction; // from the input opening to the finger on the first cube
    double segmentSeconds = 0;  // moving the finger from one cube to the next
    int span = 0;               // cubes of a pattern held without strain
    double slipPerCube = 0;     // chance to go wrong at each cube within the span
    double slipBeyondSpan = 0;  // added to that for each cube beyond the span
    double slowPace = 0;        // seconds per cube shown at or above which the pace adds no slips
    double slipPerPace = 0;     // slips multiplied by 1 + this x (slowPace / pace - 1) when faster
    double releaseEarly = 0;    // a dash's charge let go before it is full
    double releaseLate = 0;     // held on past the full charge
    ExGaussian hubPause;        // at the hub before each round
    bool comparesAllItems = true;  // the perfect bot previews every owned item; a person the new one

    // The chance that a pattern of `cubes` shown at `pace` seconds per cube is traced wrong.
    double slipChance(int cubes, double pace) const;
    // The chance the cube at position `index` (0-based) is traced wrong.
    double slipAt(int index, double pace) const;
};

// "perfect", "average" or "novice"; nullptr for any other name.
const Profile* findProfile(std::string_view name);
const Profile& perfectProfile();

}  // namespace game::autoplay
