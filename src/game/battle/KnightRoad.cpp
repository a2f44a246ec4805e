/*
 * Stateless road rules: the caller passes in what was seen and applies the returned decision.
 */
#include "game/battle/KnightRoad.h"

#include <algorithm>

#include "engine/core/Math.h"

namespace game {

LookAhead lookAhead(int32_t status, bool enemyAhead, float enemyDistance, float attackCheckRange) {
    // An enemy at exactly the check range changes nothing: with range 0.5, a walking knight enters
    // combat at 0.4 but stays at 0.5.
    if (enemyAhead && enemyDistance <= attackCheckRange)
        return enemyDistance < attackCheckRange && status == kWalking ? LookAhead::EnterCombat
                                                                      : LookAhead::Stay;
    return status != kWalking ? LookAhead::Walk : LookAhead::Stay;
}

int32_t chargeStep(int32_t moverange) {
    return std::min(moverange + 5, kMaxMoverange);
}

int32_t dashRange(int32_t moverange, int32_t addMove) {
    // Moverange 50 with AddMove 20 gives 60.
    return engine::truncToInt((float(addMove) * 0.01f + 1) * float(moverange));
}

DashStop dashStop(float reach, float enemyDistance, bool chestAhead, float chestDistance) {
    // The enemy is tested first, so within reach it wins even over a nearer chest.
    if (enemyDistance != -1 && enemyDistance < reach) return {DashStop::Enemy, enemyDistance};
    if (chestAhead && chestDistance < reach) return {DashStop::Chest, chestDistance};
    return {DashStop::Full, reach};
}

}  // namespace game
