#pragma once
// The music tracks (AudioScript.BGM), by the scene whose start step plays them.

namespace game::MusicCode {

inline constexpr int Title = 0;
inline constexpr int Hub = 1;
inline constexpr int Shop = 2;
inline constexpr int Training = 3;  // attribute training
inline constexpr int Inventory = 4;
inline constexpr int BattleRound = 5;  // the tutorial battle round too
inline constexpr int BossRound = 6;    // the tutorial boss round too

inline constexpr int Count = 7;

}  // namespace game::MusicCode
