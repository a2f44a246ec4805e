// The enemy's step decision without a world.
#include "game/battle/EnemyApproach.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Stun is decided before distance, so it gives Wait even inside the battle distance. The awake
// distance itself still waits, while the battle distance itself already engages.
TEST(EnemyApproach, WaitsRunsOrEngagesByDistance) {
    struct Case {
        const char* what;
        bool stunned;
        float distance;
        EnemyMove expected;
    } cases[] = {
        {"beyond the awake distance", false, 2.0f, EnemyMove::Wait},
        {"at the awake distance", false, 1.5f, EnemyMove::Wait},
        {"awake, not yet in battle", false, 1.0f, EnemyMove::Approach},
        {"at the battle distance", false, 0.5f, EnemyMove::Engage},
        {"closer still", false, 0.1f, EnemyMove::Engage},
        {"knocked past the knight", false, -0.2f, EnemyMove::Engage},
        {"stunned in battle", true, 0.3f, EnemyMove::Wait},
        {"stunned while approaching", true, 1.0f, EnemyMove::Wait},
    };
    // The limits are fixed at 1.5 for waking and 0.5 for battle; a negative distance falls under
    // both and engages.
    for (const Case& c : cases) EXPECT_EQ(enemyMove(c.stunned, c.distance, 1.5f, 0.5f), c.expected) << c.what;
}

}  // namespace
}  // namespace game
