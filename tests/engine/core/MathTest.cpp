/*
 * Checks that conversion and addition clamp to the int32 range instead of overflowing. Truncation
 * goes toward zero, so -1.9999999 gives -1, and NaN gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Math.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(Math, TruncationAndSumsSaturateAtTheInt32Limits) {
    struct Trunc {
        double v;
        int32_t expected;
    } truncs[] = {{1.9999999, 1},    {-1.9999999, -1}, {3e9, kMax},      {-3e9, kMin},
                  {std::nan(""), 0}, {INFINITY, kMax}, {-INFINITY, kMin}};
    for (const Trunc& t : truncs) EXPECT_EQ(engine::truncToInt(t.v), t.expected) << t.v;

    // In the third case kMin is widened before it is negated, as its negation does not fit in
    // int32; 10 + 2147483648 then clamps to kMax.
    struct Sum {
        int32_t a;
        int64_t b;
        int32_t expected;
    } sums[] = {{36, 6, 42}, {kMax, 1, kMax}, {10, -int64_t{kMin}, kMax}, {kMin, -1, kMin}, {-5, 5, 0}};
    for (const Sum& s : sums) EXPECT_EQ(engine::addSaturating(s.a, s.b), s.expected) << s.a << " + " << s.b;
}

}  // namespace
