#pragma once
// The tutorial line indices (TutorialTextIndex) that game code waits for or acts on, named after what
// the line waits for. The battle round runs from BattleRoundArrival to NextStageButton, the boss round
// from BossRoundArrival to MainMenuButton.

namespace game::TutorialLine {

// ---- hub (scene 1) ------------------------------------------------------------------------------
inline constexpr int HubFirstVisit = -1;        // no line shown yet in this run of the application
inline constexpr int BattleButtonNamed = 1;     // a press, the battle button's included (the line names it)
inline constexpr int BattleButton = 2;          // the battle button opens the tutorial stage panel
inline constexpr int TutorialStagePanel = 3;    // the tutorial stage panel moves on (NextPage)
inline constexpr int StagePanelPress = 12;      // a press on the open panel moves on (NextPage)
inline constexpr int TutorialRoundButton = 13;  // the round is unlocked on arrival; its button moves on
inline constexpr int TutorialPlayButton = 16;   // the tutorial play button loads the battle round
inline constexpr int ClosingLine = 104;         // the last line, shown on the return from the boss round
inline constexpr int TutorialEnd = 105;         // reaching it ends the tutorial

// ---- battle round (scene 5) ---------------------------------------------------------------------
inline constexpr int BattleRoundArrival = 16;  // the index the hub leaves; the round's start steps on
inline constexpr int RoundIntro = 17;          // a press; the round's fade-out shows the "Tutorial" banner
inline constexpr int MoveButton = 23;          // the move button (Chargemove)
inline constexpr int MoveButtonAgain = 25;     // the move button, held to set the distance
inline constexpr int DashEnd = 26;             // the move finishes (Dash)
inline constexpr int EnemyInRange = 29;        // the first enemy comes within the attack check range
inline constexpr int FirstStrike = 31;         // the attack button or a swipe; the attack hint shows
inline constexpr int StrikeExplained = 32;     // a press; the attack hint hides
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
inline constexpr int BossDuelStart = 61;                  // the duel animation receives "Start"
inline constexpr int BossRandomRewardDone = 62;           // the boss round's random reward finishes
inline constexpr int MainMenuButton = 64;                 // the main-menu button, which loads the hub
inline constexpr int HubReturn = MainMenuButton;          // the hub continues from here

}  // namespace game::TutorialLine
