#include "game/presentation/CountUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::count_up::continues;
using game::count_up::shownNumber;
using game::count_up::stepText;

// Runs a whole count-up the way the controllers do: a step, the counter counted, another step while due.
std::vector<std::string> run(std::string shown, int64_t target) {
    std::vector<std::string> seen;
    int counter = 0;
    do {
        shown = stepText(shown, target, counter);
        seen.push_back(shown);
        ++counter;
    } while (continues(counter));
    return seen;
}

TEST(CountUp, FourHalvingsThenTheExactTarget) {
    struct Case {
        const char* shown;
        int64_t target;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"0", 100, {"50", "75", "87", "93", "100"}},
        {"100", 0, {"50", "25", "12", "6", "0"}},
        {"0", -7, {"-3", "-5", "-6", "-6", "-7"}},  // truncation toward zero, not down
        {"-", 40, {"20", "30", "35", "37", "40"}},  // no number reads as 0
        {" +8", 8, {"8", "8", "8", "8", "8"}},
        {"2147483647", 2147483647, {"2147483647", "2147483647", "2147483647", "2147483647", "2147483647"}},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.shown, c.target), c.steps) << c.shown << " -> " << c.target;
}

TEST(CountUp, ReadsTheNumberAShownTextBeginsWith) {
    EXPECT_EQ(shownNumber("12 G"), 12);
    EXPECT_EQ(shownNumber("abc"), 0);
    EXPECT_EQ(shownNumber(""), 0);
}

}  // namespace
