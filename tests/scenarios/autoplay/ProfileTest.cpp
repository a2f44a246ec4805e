// The bot's player profiles: a fixed seed's short run is the same run every time for each profile, the
// perfect one misses nothing, and the average one lets parry windows pass and slips in traces about as
// often as its figures say for the windows and patterns it met.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/autoplay/Autoplay.h"
#include "game/autoplay/Policy.h"
#include "game/autoplay/Profile.h"
#include "support/GameApp.h"

namespace game::testing {
namespace {

// Plays autoplay runs from a fresh account and judges them by their printed lines and input
// counts. play() resets the account, the world and the random source before each run, so two calls
// with the same arguments start alike. The first test plays each profile twice and wants equal
// results. The second holds one perfect and one average run against the counts and figures that
// belong to them. The last needs no app and checks the reaction time draws and slip chances
// directly.
class Profiles : public GameApp {
  protected:
    struct Run {
        autoplay::Summary summary;
        std::string lines;
    };
    // A run from a fresh account with the hub between rounds.
    Run play(const std::string& profile, int stages) {
        // The file has to go before the restart, or the new app could pick up the account the last
        // run left.
        std::filesystem::remove(dir_ / "UD.dxt");
        restart();
        // Seeding comes after the restart, so draws made by an earlier run or by the start-up do
        // not shift this one.
        world().random().seed(5);
        autoplay::Options o;
        o.enabled = true;
        o.stages = stages;
        o.profile = profile;
        autoplay::HubPolicy policy;
        std::FILE* sink = std::tmpfile();
        Run r{autoplay::run(*app_, *driver_, policy, o, sink), ""};
        std::rewind(sink);
        // A line longer than 511 characters arrives in pieces, which the appending joins again.
        char buf[512];
        while (std::fgets(buf, sizeof buf, sink)) r.lines += buf;
        std::fclose(sink);
        return r;
    }
};

TEST_F(Profiles, AFixedSeedsShortRunIsTheSameRunEveryTime) {
    for (const char* profile : {"perfect", "average", "novice"}) {
        SCOPED_TRACE(profile);
        // The two are initialised from left to right, so the first run is over before the second
        // restarts the app.
        const Run a = play(profile, 3), b = play(profile, 3);
        ASSERT_TRUE(a.summary.targetWon) << a.lines;
        EXPECT_EQ(a.lines, b.lines);
        EXPECT_EQ(a.summary.totalGameSeconds, b.summary.totalGameSeconds);
        EXPECT_EQ(a.summary.inputs.dashes, b.summary.inputs.dashes);
        EXPECT_EQ(a.summary.inputs.parries, b.summary.inputs.parries);
        EXPECT_EQ(a.summary.inputs.releasedEarly, b.summary.inputs.releasedEarly);
    }
}

TEST_F(Profiles, TheAverageOneMissesParriesAndSlipsInTracesAtItsRatesThePerfectOneNever) {
    const Run perfect = play("perfect", 10);
    ASSERT_TRUE(perfect.summary.targetWon) << perfect.lines;
    const autoplay::InputCounts& p = perfect.summary.inputs;
    EXPECT_EQ(p.parriesMissed + p.patternsSlipped + p.patternsFailed + p.releasedEarly + p.releasedLate, 0);

    const Run average = play("average", 10);
    ASSERT_TRUE(average.summary.targetWon) << average.lines;
    const autoplay::InputCounts& a = average.summary.inputs;
    // Enough windows and patterns to count, then each count near what the figures expect for them.
    ASSERT_GE(a.parryWindows, 15);
    ASSERT_GE(a.traces, 15);
    // Allows three times the square root of the expected count, plus 2 for small counts: with 4
    // expected, anything up to 3 * 2 + 2 = 8 away passes, so 0 to 12.
    const auto near = [](int seen, double expected) { return std::fabs(seen - expected) <= 3 * std::sqrt(expected) + 2; };
    EXPECT_TRUE(near(a.parriesMissed, a.parriesMissedExpected))
        << a.parriesMissed << " of " << a.parryWindows << " windows let pass, " << a.parriesMissedExpected
        << " expected";
    EXPECT_TRUE(near(a.patternsSlipped, a.patternsSlippedExpected))
        << a.patternsSlipped << " of " << a.traces << " patterns slipped, " << a.patternsSlippedExpected
        << " expected";
    // The tolerance alone could let zero through, as with 4 expected, so at least one miss is
    // asked for separately.
    EXPECT_GT(a.parriesMissed, 0);
    EXPECT_GE(a.patternsFailed, 1) << "a slip or a slow trace fails the pattern";
    const int dashes = a.dashes;
    const auto share = [dashes](int n) { return double(n) / dashes; };
    const autoplay::Profile& figures = *autoplay::findProfile("average");
    EXPECT_NEAR(share(a.releasedEarly), figures.releaseEarly, 0.08) << dashes << " dashes";
    EXPECT_NEAR(share(a.releasedLate), figures.releaseLate, 0.08) << dashes << " dashes";
}

TEST(ProfileFigures, AReactionTimesDistributionAndTheSlipsGrowWithLengthAndPace) {
    const autoplay::ExGaussian rt{0.19, 0.025, 0.05};
    std::mt19937_64 rng(1);
    int below = 0;
    double sum = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double t = rt.draw(rng);
        sum += t;
        below += t <= 0.25;
    }
    EXPECT_NEAR(sum / n, rt.mean(), 0.003);
    // A share of 20000 draws has a standard error of at most 0.5 / sqrt(20000), about 0.0035, so
    // 0.01 leaves nearly three of them.
    EXPECT_NEAR(double(below) / n, rt.cdf(0.25), 0.01) << "the draws follow the distribution";
    const autoplay::Profile& a = *autoplay::findProfile("average");
    EXPECT_LT(a.slipChance(4, 0.5), a.slipChance(8, 0.5)) << "longer";
    EXPECT_LT(a.slipChance(6, 0.5), a.slipChance(6, 0.25)) << "faster";
    EXPECT_EQ(autoplay::perfectProfile().slipChance(8, 0.1), 0);
    EXPECT_EQ(autoplay::findProfile("expert"), nullptr);
}

}  // namespace
}  // namespace game::testing
