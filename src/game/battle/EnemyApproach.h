#pragma once
// The enemy's step decision as a plain rule: wait (stunned, or the knight beyond its awake distance),
// run at the knight (beyond the battle distance), or stand and attack.

namespace game {

enum class EnemyMove { Wait, Approach, Engage };

// `distance` is the enemy's lead on the knight's holder along the road.
inline EnemyMove enemyMove(bool stunned, float distance, float awakeDistance, float battleDistance) {
    if (stunned || distance >= awakeDistance) return EnemyMove::Wait;
    return distance > battleDistance ? EnemyMove::Approach : EnemyMove::Engage;
}

}  // namespace game
