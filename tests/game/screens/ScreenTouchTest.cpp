// A touch on any free spot of the shop, training or the inventory leaves a star that goes after 1.5 s.
#include <gtest/gtest.h>

#include <string>

#include "support/GameApp.h"

namespace game::testing {
namespace {

class ScreenTouch : public GameApp, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenTouch, AFreeSpotLeavesAStarForASecondAndAHalf) {
    const std::string scene = std::to_string(GetParam());
    EXPECT_TRUE(run("start " + scene + "\nset account.Tutorialing false\nload " + scene + R"(
wait 0.5
expect-exists StarParticle false
tap 400 690
expect-exists StarParticle true
wait 1.4
expect-exists StarParticle true
wait 0.2
expect-exists StarParticle false
)"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTouch, ::testing::Values(2, 3, 4));

}  // namespace
}  // namespace game::testing
