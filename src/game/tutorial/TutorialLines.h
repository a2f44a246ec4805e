#pragma once
// The tutorial lines that the game's code waits for or acts at, named once. The numbers are the
// global line index (PlayerAccount::User::TutorialTextIndex) that runs across the hub and the two
// tutorial rounds; the texts themselves are the line tables under assets/tutorial/.

namespace game::tutorial {

// ---- hub (scene 1) -----------------------------------------------------------------------------
constexpr int kHubFirstLine = -1;         // the index of a run that has shown no line yet
constexpr int kHubBattleButtonLine = 2;   // the battle button opens the tutorial stage panel
constexpr int kHubStagePanelLine = 3;     // the tutorial stage panel moves on (NextPage)
constexpr int kHubUnlockLine = 13;        // the tutorial round is unlocked; its button moves on
constexpr int kHubPlayLine = 16;          // the tutorial play button loads the battle round
constexpr int kHubReturnLine = 64;        // the index on the return from the boss round
constexpr int kHubClosingLine = 104;      // the closing line
constexpr int kHubTutorialEndLine = 105;  // reaching it ends the tutorial

// ---- battle round (scene 5) ----------------------------------------------------------------------
constexpr int kBattleEntryLine = 16;         // the index on arrival
constexpr int kBattleFirstLine = 17;         // the round's first line (the "Tutorial" banner)
constexpr int kMoveButtonLine = 23;          // the move button
constexpr int kMoveHoldLine = 25;            // the move button, held and released
constexpr int kDashLine = 26;                // the dash finishes
constexpr int kEnemyNearLine = 29;           // the first enemy comes within AttackCheckRange
constexpr int kAttackHintShownLine = 31;     // TutorialObject shows; the attack button or a swipe
constexpr int kAttackHintHiddenLine = 32;    // TutorialObject hides
constexpr int kParryWindowLine = 34;         // the enemy opens its parry window
constexpr int kParryLine = 36;               // the parry button
constexpr int kEnemyDeathLine = 38;          // the enemy dies; attacks are accepted
constexpr int kChestLine = 40;               // the reward panel opens; moves are accepted
constexpr int kGoldCountLine = 42;           // the gold count-up starts and reaches its third step
constexpr int kGoldPressLine = 44;           // the gold reward button
constexpr int kBattleRandomRewardLine = 45;  // the random reward finishes
constexpr int kNextStageLine = 53;           // the next-stage button loads the boss round

// ---- boss round (scene 6) ------------------------------------------------------------------------
constexpr int kBossEntryLine = 53;         // the only index at which the boss round is the tutorial's
constexpr int kBossDuelStartLine = 61;     // the duel animation receives "Start"
constexpr int kBossRandomRewardLine = 62;  // "TutEnd"; the random reward finishes
constexpr int kBossMainMenuLine = 64;      // the main-menu button loads the hub

}  // namespace game::tutorial
