#pragma once
// The sound-effect indices (AudioScript.FX) that game code plays, named after the moment they mark.
// Indices that only the animations play (through a controller's getFX relay) are set in the animation
// data and have no name here. A new effect is one more line, in index order; one past the defaults
// also moves DefaultCount.

namespace game::SoundCode {

inline constexpr int Click = 1;              // a button or control is used; also the hub's video bonus
inline constexpr int KnightMove = 2;         // the knight starts a move (Playersc.Dash)
inline constexpr int BossRewardPanel = 6;    // the boss round's reward panel opens
inline constexpr int KnightFall = 7;         // the knight dies
inline constexpr int VideoRouletteStep = 8;  // each step of the rewarded-video roulette
inline constexpr int AmountGranted = 9;      // a reward count-up has finished and its amount is paid
inline constexpr int EnemyDeath = 10;        // an enemy dies (EnemyScript.DeathInit)
inline constexpr int CubeTraced = 13;        // a cube of the boss pattern is traced
inline constexpr int PatternMatched = 15;    // the traced pattern matches the one shown
inline constexpr int Earthquake = 23;        // item 23's earthquake strikes every enemy
inline constexpr int Refusal = 24;           // an action the player asked for is refused (a soft "no")

// The effect templates the sound player makes by default (sound/fx_00 ... fx_24).
inline constexpr int DefaultCount = 25;

}  // namespace game::SoundCode
