#include "game/boss/PatternGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace game {
namespace {

// Queues the bag indices that draw `cubes` in order (no rejections in between), as the generator's bag
// shrinks: the drawn slot takes the bag's last entry. Values in `raw` (by step) are queued as they are
// right after that step's cube (repair or swap draws).
void queueCubes(engine::Random& random, const std::vector<int>& cubes,
                const std::vector<std::vector<int>>& raw = {}) {
    std::vector<int> bag{0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (size_t s = 0; s < cubes.size(); ++s) {
        auto it = std::find(bag.begin(), bag.end(), cubes[s]);
        ASSERT_NE(it, bag.end());
        int k = static_cast<int>(it - bag.begin());
        random.queueInt(k);
        bag[k] = bag.back();
        bag.pop_back();
        if (s < raw.size())
            for (int v : raw[s]) random.queueInt(v);
    }
}

TEST(PatternGenerator, ManySeedsEveryLengthGiveDistinctCubesAndForbiddenNeighboursOnlyAfterMoves) {
    for (int n = 2; n <= 9; ++n) {
        int forcedPatterns = 0;
        for (uint64_t seed = 1; seed <= 3000; ++seed) {
            engine::Random random(seed);
            PatternGenerator::Result r = PatternGenerator::generate(n, random);
            ASSERT_EQ(r.Lineorder.size(), static_cast<size_t>(n));
            std::set<int> seen(r.Lineorder.begin(), r.Lineorder.end());
            ASSERT_EQ(seen.size(), static_cast<size_t>(n)) << "n " << n << " seed " << seed;
            ASSERT_GE(*seen.begin(), 0);
            ASSERT_LE(*seen.rbegin(), 8);
            std::set<int> moved(r.moved.begin(), r.moved.end()), forced(r.forced.begin(), r.forced.end());
            for (int i = 0; i + 1 < n; ++i) {
                if (!PatternGenerator::forbiddenPair(r.Lineorder[i], r.Lineorder[i + 1])) continue;
                bool explained = moved.count(i) || moved.count(i + 1) || forced.count(i + 1);
                EXPECT_TRUE(explained) << "n " << n << " seed " << seed << " at " << i;
            }
            if (n <= 5) {
                EXPECT_TRUE(r.moved.empty()) << "n " << n << " seed " << seed;
            }
            if (n <= 8) {
                EXPECT_TRUE(r.forced.empty()) << "n " << n << " seed " << seed;
            }
            forcedPatterns += !r.forced.empty();
        }
        if (n == 9) {
            EXPECT_GT(forcedPatterns, 0) << "the nine-cube dead end should be met over many seeds";
        }
    }
}

TEST(PatternGenerator, QueuedDrawsPlaceCubesAndRejectedDrawsChangeNothing) {
    engine::Random direct;
    queueCubes(direct, {0, 4, 1});
    PatternGenerator::Result plain = PatternGenerator::generate(3, direct);
    EXPECT_EQ(plain.Lineorder, (std::vector<int32_t>{0, 4, 1}));
    EXPECT_EQ(plain.draws, 3);

    // After 0 the bag is [8 1 2 3 4 5 6 7]: slots 0 (8) and 2 (2) are corners next to a corner, rejected.
    engine::Random withRejects;
    for (int v : {0, 0, 2, 4, 1}) withRejects.queueInt(v);
    PatternGenerator::Result r = PatternGenerator::generate(3, withRejects);
    EXPECT_EQ(r.Lineorder, plain.Lineorder);
    EXPECT_EQ(r.draws, 5);

    // 1 then 7 (and 3 then 5) are rejected early in a pattern.
    engine::Random middles;
    for (int v : {1, 7, 0}) middles.queueInt(v);  // 1; bag [0 8 2 3 4 5 6 7]: 7 rejected, then 0
    EXPECT_EQ(PatternGenerator::generate(2, middles).Lineorder, (std::vector<int32_t>{1, 0}));
}

TEST(PatternGenerator, LateSwapAndCornerRepairMoveACubeEarlier) {
    // Swap: [0 4 2 3 6 5 1] leaves {7 8}; 7 after 1 with one cube left to draw is swapped into slot 2.
    engine::Random swap;
    queueCubes(swap, {0, 4, 2, 3, 6, 5, 1, 7}, {{}, {}, {}, {}, {}, {}, {}, {2}});
    PatternGenerator::Result s = PatternGenerator::generate(8, swap);
    EXPECT_EQ(s.Lineorder, (std::vector<int32_t>{0, 4, 7, 3, 6, 5, 1, 2}));
    EXPECT_EQ(s.moved, (std::vector<int32_t>{2, 7}));

    // Repair: [0 1 3 4 5 7 2] leaves {6 8}; 6 after 2 goes to a slot with no corner around it, and slots
    // 0 (a corner) and 1 (next to one) are drawn again.
    engine::Random repair;
    queueCubes(repair, {0, 1, 3, 4, 5, 7, 2, 6}, {{}, {}, {}, {}, {}, {}, {}, {0, 1, 2}});
    PatternGenerator::Result c = PatternGenerator::generate(8, repair);
    EXPECT_EQ(c.Lineorder, (std::vector<int32_t>{0, 1, 6, 4, 5, 7, 2, 3}));
    EXPECT_EQ(c.draws, 11);
}

TEST(PatternGenerator, NineCubeDeadEndPlacesTheLastCubeAsIs) {
    // [1 0 3 4 2 5 7 6] leaves corner 8 after corner 6, and every repair slot touches a corner.
    engine::Random random;
    queueCubes(random, {1, 0, 3, 4, 2, 5, 7, 6, 8});
    PatternGenerator::Result r = PatternGenerator::generate(9, random);
    EXPECT_EQ(r.Lineorder, (std::vector<int32_t>{1, 0, 3, 4, 2, 5, 7, 6, 8}));
    EXPECT_EQ(r.forced, (std::vector<int32_t>{8}));
    EXPECT_EQ(r.draws, 9);
}

TEST(PatternGenerator, LengthsOutsideTheGridAreClampedAndQueuedOutOfRangeDrawsStayInTheBag) {
    engine::Random random(7);
    EXPECT_EQ(PatternGenerator::generate(12, random).Lineorder.size(), 9u);
    EXPECT_EQ(PatternGenerator::generate(0, random).Lineorder.size(), 1u);
    engine::Random wild;
    wild.queueInt(99);
    EXPECT_EQ(PatternGenerator::generate(1, wild).Lineorder, (std::vector<int32_t>{8}));
    wild.queueInt(-5);
    EXPECT_EQ(PatternGenerator::generate(1, wild).Lineorder, (std::vector<int32_t>{0}));
}

}  // namespace
}  // namespace game
