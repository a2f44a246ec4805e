#pragma once
// Scenes by build index: the fixed screens and rounds, then one scene per stage (stage N is scene
// 7 + N; a boss round when N mod 5 = 4). Each scene is a JSON file under assets/scenes.

#include "game/catalogue/CatalogueCounts.h"

namespace game {

constexpr bool isBossStage(int stage) {
    return stage % 5 == 4;
}

namespace SceneCode {

inline constexpr int Title = 0;
inline constexpr int Hub = 1;
inline constexpr int Shop = 2;
inline constexpr int Training = 3;  // attribute training
inline constexpr int Inventory = 4;
inline constexpr int TutorialBattle = 5;
inline constexpr int TutorialBoss = 6;
inline constexpr int FirstStage = 7;
inline constexpr int LastStage = FirstStage + kStageCount - 1;

constexpr int ofStage(int stage) {
    return FirstStage + stage;
}

}  // namespace SceneCode

}  // namespace game
