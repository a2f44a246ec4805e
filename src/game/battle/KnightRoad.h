#pragma once
// The knight's way along the road as plain state with its rules: the status, the charged move range,
// what lies ahead, and the decisions of the look-ahead, the charge and the dash. Playersc holds one and
// does the engine side (the ray, the buttons, the holder's move); the field names are the round's own.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace game {

enum RoadStatus : int32_t { kWalking = 0, kDefending = 1, kCombat = 2 };

// A charge or a dash needs this much stamina, and the dash spends it.
inline constexpr float kDashStamina = 30;
inline constexpr int32_t kMaxMoverange = 100;

struct RoadState {
    int32_t Status = kWalking;
    int32_t Moverange = 0;         // the charged move range, 0 to 100
    engine::ObjectRef FrontEnemy;  // the enemy object (carrying EnemyScript) in front
    engine::ObjectRef ExEnemy;     // the one in front at the last look
    float EnemyDistance = -1;      // -1 while none is seen
    engine::ObjectRef FrontChest;
    float ChestDistance = 0;
    engine::RoutineHandle temp;  // the running charge step
};

// What the look-ahead does with the status after a look.
enum class LookAhead { Stay, EnterCombat, Walk };
LookAhead lookAhead(int32_t status, bool enemyAhead, float enemyDistance, float attackCheckRange);

// One charge step: 5 more, up to the maximum.
int32_t chargeStep(int32_t moverange);

// The dash's range: the charged range widened by the account's AddMove percent.
int32_t dashRange(int32_t moverange, int32_t addMove);

// Where a dash of `reach` stops: at the enemy or the chest if nearer, else the whole reach.
struct DashStop {
    enum Kind { Enemy, Chest, Full } kind;
    float distance;
};
DashStop dashStop(float reach, float enemyDistance, bool chestAhead, float chestDistance);

}  // namespace game
