/*
 * Checks the bonus that payHubAdBonus credits to the account, with the random draws fixed in
 * advance. A queued r picks gold, attribute points or diamonds, and d sets the number of diamonds.
 * Gold and points are 0.3 of what the newest won stage gives, cut to a whole number. The tests
 * compare balances before and after the call, and the returned amount and element must agree with
 * the credit.
 */
#include <gtest/gtest.h>

#include "game/rewards/HubAdBonus.h"
#include "game/rewards/RoundTestSupport.h"

namespace game::testing {
namespace {

// UnlockedStage runs two ahead of the stage that pays: 2 pays from stage 0, and 51 from stage 49.
struct HubBonusCase {
    int unlocked;
    int r, d;
    int gold, attribute, diamonds;
};

class HubVideoBonus : public RoundApp, public ::testing::WithParamInterface<HubBonusCase> {};

TEST_P(HubVideoBonus, PaysFromTheNewestWonStage) {
    const HubBonusCase& c = GetParam();
    startRound(7, false, [c](PlayerAccount::User& u) { u.UnlockedStage = c.unlocked; });
    // The queue order matters: r is drawn before d.
    world().random().queueInt(c.r);
    world().random().queueInt(c.d);
    auto& pa = *world().findObjectOfType<PlayerAccount>();
    int gold = user().GameGold, attribute = user().GameAttribute, diamonds = user().GameDiamond;
    std::optional<HubAdBonus> paid = payHubAdBonus(world(), pa, info());
    EXPECT_EQ(user().GameGold - gold, c.gold);
    EXPECT_EQ(user().GameAttribute - attribute, c.attribute);
    EXPECT_EQ(user().GameDiamond - diamonds, c.diamonds);
    ASSERT_TRUE(paid);
    // One kind is paid per call, so two of the three terms are 0 and the sum is the amount paid.
    EXPECT_EQ(paid->amount, c.gold + c.attribute + c.diamonds);
    EXPECT_EQ(paid->element, c.gold ? 4 : c.attribute ? 5 : 6);
}

// The draws sit on both sides of each border: r up to 32 gives gold, 33 to 66 points, 67 and above
// diamonds. For the last stage 373 x 0.3 = 111.9, which pays 111.
INSTANTIATE_TEST_SUITE_P(Draws, HubVideoBonus,
                         ::testing::Values(HubBonusCase{2, 0, 0, 9, 0, 0},    // stage 0: 30 gold x 0.3
                                           HubBonusCase{2, 32, 0, 9, 0, 0},   //
                                           HubBonusCase{2, 33, 0, 0, 6, 0},   // 20 points x 0.3
                                           HubBonusCase{2, 66, 0, 0, 6, 0},   //
                                           HubBonusCase{2, 67, 1, 0, 0, 1},   // diamonds 1-3
                                           HubBonusCase{2, 99, 3, 0, 0, 3},   //
                                           HubBonusCase{51, 0, 0, 111, 0, 0}  // the last stage: 373 x 0.3
                                           ));

TEST_F(RoundApp, NoHubBonusBeforeAStageIsWon) {
    startRound(7, false);
    auto& pa = *world().findObjectOfType<PlayerAccount>();
    size_t drawsBefore = world().random().draws();
    EXPECT_FALSE(payHubAdBonus(world(), pa, info()));
    // A refused bonus must not use up a draw, or later random results would shift.
    EXPECT_EQ(world().random().draws(), drawsBefore);
}

}  // namespace
}  // namespace game::testing
