#pragma once
// An enemy's figures for a round, from the stage, its size class and kind, the scene and the knight's
// item: a plain rule the EnemyScript applies at its scene start.

#include <cstdint>
#include <string_view>

namespace game {

// Set-up figures of an enemy for a round.
struct EnemySetup {
    int32_t MaxHealth = 3, ATK = 3, DEF = 0, Evasion = 10;
    float Speed = 0, ATKSpeed = 0.5f, AwakeDistance = 1.5f, BattleDistance = 0.5f;
};
// stage: the selected stage index; parentScaleY: size class; kind: the object's name; buildIndex: the
// running scene; item: the effective item code; recordEvasion: the enemy record's Evasion.
EnemySetup enemySetup(int stage, float parentScaleY, std::string_view kind, int buildIndex, int item,
                      int recordEvasion);
// The size class the set-up reads from the holder's y scale: 0 ordinary, 1 above 1, 2 above 1.5.
inline int32_t sizeClassOf(float parentScaleY) {
    return parentScaleY > 1.5f ? 2 : (parentScaleY > 1 ? 1 : 0);
}

}  // namespace game
