#pragma once
// The tutorial line indices (TutorialTextIndex) that game code waits for or acts on, named after what
// the line waits for. The battle round runs from BattleRoundArrival to NextStageButton, the boss round
// from BossRoundArrival to MainMenuButton.

namespace game::TutorialLine {

// ---- battle round (scene 5) ---------------------------------------------------------------------
inline constexpr int BattleRoundArrival = 16;  // the index the hub leaves; the round's start steps on
inline constexpr int RoundIntro = 17;          // a press; the round's fade-out shows the "Tutorial" banner
inline constexpr int MoveButton = 23;          // the move button (Chargemove)
inline constexpr int MoveButtonAgain = 25;     // the move button, held to set the distance
inline constexpr int DashEnd = 26;             // the move finishes (Dash)
inline constexpr int EnemyInRange = 29;        // the first enemy comes within the attack check range
inline constexpr int FirstStrike = 31;         // the attack button or a swipe
inline constexpr int ParryWindow = 34;         // the enemy opens its parry window (ParringUp)
inline constexpr int ParryButton = 36;         // the parry button (ParringAttack)
inline constexpr int EnemyDeath = 38;          // the enemy dies (DeathInit); strikes are accepted
inline constexpr int RewardPanel = 40;         // the reward panel after the chest; moves are accepted
inline constexpr int GoldCountUp = 42;         // the gold count-up reaches its third step
inline constexpr int GoldExplained = 43;       // a press; the gold count-up rests here
inline constexpr int GoldButton = 44;          // the gold reward button (getGoldTiming)
inline constexpr int RandomRewardDone = 45;    // the random reward finishes
inline constexpr int NextStageButton = 53;     // the next-stage button, which loads the boss round

// ---- boss round (scene 6) -----------------------------------------------------------------------
inline constexpr int BossRoundArrival = NextStageButton;  // only then does the boss round run its tutorial
inline constexpr int BossAnimationNext = 59;              // the boss animation's event steps the lines on
inline constexpr int BossRandomRewardDone = 62;           // the boss round's random reward finishes
inline constexpr int MainMenuButton = 64;                 // the main-menu button, which loads the hub

}  // namespace game::TutorialLine
