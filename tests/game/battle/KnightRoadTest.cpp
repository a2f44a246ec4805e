// The knight's road decisions without a world: the look-ahead, the charge and the dash.
#include "game/battle/KnightRoad.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Combat starts only below the reach of 0.5, not at it. Defending is left like combat when no
// enemy is ahead, and the distance then does not matter: 0.2 without an enemy still leads to
// walking.
TEST(KnightRoad, LookAheadStartsAndEndsCombat) {
    struct Case {
        const char* what;
        int32_t status;
        bool enemy;
        float distance;
        LookAhead expected;
    } cases[] = {
        {"walking into reach", kWalking, true, 0.4f, LookAhead::EnterCombat},
        {"walking, just at the reach", kWalking, true, 0.5f, LookAhead::Stay},
        {"walking, enemy far", kWalking, true, 2.0f, LookAhead::Stay},
        {"walking, nothing ahead", kWalking, false, -1, LookAhead::Stay},
        {"in combat, still in reach", kCombat, true, 0.3f, LookAhead::Stay},
        {"in combat, enemy gone", kCombat, false, -1, LookAhead::Walk},
        {"in combat, enemy knocked away", kCombat, true, 0.6f, LookAhead::Walk},
        {"defending, enemy gone", kDefending, false, 0.2f, LookAhead::Walk},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lookAhead(c.status, c.enemy, c.distance, 0.5f), c.expected) << c.what;
}

// A charge step adds 5 and stops at kMaxMoverange, so 97 goes to the limit instead of 102. The
// percentage is added afterwards without that limit, as 100 with 25 % gives 125, and fractions are
// cut: 33 with 10 % is 36.3 and becomes 36.
TEST(KnightRoad, ChargeAndDashRange) {
    EXPECT_EQ(chargeStep(0), 5);
    EXPECT_EQ(chargeStep(97), kMaxMoverange);
    EXPECT_EQ(chargeStep(kMaxMoverange), kMaxMoverange);
    struct Case {
        int32_t range, addMove, expected;
    } cases[] = {{40, 0, 40}, {40, 50, 60}, {100, 25, 125}, {33, 10, 36}, {1, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(dashRange(c.range, c.addMove), c.expected) << c.range << " + " << c.addMove << " %";
}

// An enemy counts only strictly inside the reach, and -1 stands for none seen. It is considered
// before the chest, so an enemy at 0.8 wins over a chest at 0.3.
TEST(KnightRoad, DashStopsAtTheNearestThingAhead) {
    struct Case {
        const char* what;
        float reach, enemy;
        bool chest;
        float chestDistance;
        DashStop::Kind kind;
        float distance;
    } cases[] = {
        {"enemy within reach", 1.0f, 0.6f, false, 0, DashStop::Enemy, 0.6f},
        {"enemy beyond reach", 1.0f, 1.5f, false, 0, DashStop::Full, 1.0f},
        {"enemy exactly at the reach", 1.0f, 1.0f, false, 0, DashStop::Full, 1.0f},
        {"no enemy seen", 1.0f, -1, false, 0, DashStop::Full, 1.0f},
        {"chest within reach", 1.0f, -1, true, 0.3f, DashStop::Chest, 0.3f},
        {"chest beyond reach", 1.0f, -1, true, 1.3f, DashStop::Full, 1.0f},
        {"the enemy comes first", 1.0f, 0.8f, true, 0.3f, DashStop::Enemy, 0.8f},
    };
    for (const Case& c : cases) {
        // The returned distance is the one to the thing that stops the dash, or the whole reach
        // when nothing does.
        const DashStop stop = dashStop(c.reach, c.enemy, c.chest, c.chestDistance);
        EXPECT_EQ(stop.kind, c.kind) << c.what;
        EXPECT_FLOAT_EQ(stop.distance, c.distance) << c.what;
    }
}

}  // namespace
}  // namespace game
