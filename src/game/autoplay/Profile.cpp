/*
 * Turns a player's figures into drawn reaction times and chances of a slip, and holds the built-in
 * profiles. slipChance builds on slipAt, cube by cube. The profiles are function-local statics,
 * made on first use and handed out by pointer or reference, so a caller must not free them.
 */
#include "game/autoplay/Profile.h"

#include <algorithm>
#include <cmath>

namespace game::autoplay {

double ExGaussian::draw(std::mt19937_64& rng) const {
    std::normal_distribution<double> normal(mu, sigma);
    double t = normal(rng);
    // The distribution takes a rate, so 1 / tau gives a tail with mean tau; a tau of 0 has no tail
    // and would divide by zero.
    if (tau > 0) t += std::exponential_distribution<double>(1.0 / tau)(rng);
    // The normal part can fall below zero, which no reaction time may.
    return std::max(0.0, t);
}

double ExGaussian::cdf(double t) const {
    const auto phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
    // Without spread the normal part is a step at mu, leaving only the exponential tail after it;
    // this also keeps the division by sigma below from a zero.
    if (sigma <= 0) return t >= mu ? (tau > 0 ? 1 - std::exp(-(t - mu) / tau) : 1.0) : 0.0;
    const double z = (t - mu) / sigma;
    if (tau <= 0) return phi(z);
    const double v = sigma / tau;
    // The exponentially modified normal distribution's CDF.
    return phi(z) - std::exp(-(t - mu) / tau + v * v / 2) * phi(z - v);
}

double Profile::slipAt(int index, double pace) const {
    // For novice (span 3) the fifth cube has index 4, two beyond the span: 0.02 + 0.05 * 2 = 0.12.
    double p = slipPerCube + slipBeyondSpan * std::max(0, index + 1 - span);
    // For average at 0.25 s per cube the factor is 1 + 0.5 * (0.5 / 0.25 - 1) = 1.5. A pace of 0
    // or less leaves the chance as it is.
    if (pace > 0 && pace < slowPace) p *= 1 + slipPerPace * (slowPace / pace - 1);
    return std::clamp(p, 0.0, 1.0);
}

double Profile::slipChance(int cubes, double pace) const {
    double right = 1;
    // The trace is right only if each cube is: two cubes at 0.01 give 1 - 0.99 * 0.99 = 0.0199.
    for (int i = 0; i < cubes; ++i) right *= 1 - slipAt(i, pace);
    return 1 - right;
}

namespace {

Profile perfect() {
    Profile p;
    p.name = "perfect";
    return p;
}

// A practised player: simple visual reaction times of young adults, few lapses.
Profile average() {
    Profile p;
    p.name = "average";
    p.human = true;
    p.parryReaction = {0.190, 0.025, 0.050};
    p.parryLapse = 0.05;
    p.patternReaction = {0.450, 0.080, 0.150};
    p.segmentSeconds = 0.20;
    p.span = 4;
    p.slipPerCube = 0.01;
    p.slipBeyondSpan = 0.03;
    p.slowPace = 0.5;
    p.slipPerPace = 0.5;
    p.releaseEarly = 0.10;
    p.releaseLate = 0.15;
    p.hubPause = {2.0, 0.5, 2.0};
    p.comparesAllItems = false;
    return p;
}

// A new player: slower and more variable, more lapses, a shorter span.
Profile novice() {
    Profile p;
    p.name = "novice";
    p.human = true;
    p.parryReaction = {0.230, 0.040, 0.090};
    p.parryLapse = 0.12;
    p.patternReaction = {0.600, 0.120, 0.250};
    p.segmentSeconds = 0.30;
    p.span = 3;
    p.slipPerCube = 0.02;
    p.slipBeyondSpan = 0.05;
    p.slowPace = 0.5;
    p.slipPerPace = 1.0;
    p.releaseEarly = 0.20;
    p.releaseLate = 0.25;
    p.hubPause = {3.0, 1.0, 4.0};
    p.comparesAllItems = false;
    return p;
}

}  // namespace

const Profile& perfectProfile() {
    static const Profile p = perfect();
    return p;
}

const Profile* findProfile(std::string_view name) {
    static const Profile a = average(), n = novice();
    if (name == "perfect") return &perfectProfile();
    if (name == "average") return &a;
    if (name == "novice") return &n;
    return nullptr;
}

}  // namespace game::autoplay
