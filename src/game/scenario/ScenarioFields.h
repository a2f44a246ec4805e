#pragma once
// The game's state as scenario fields (docs/scenarios.md lists them). Each group lives in its own file
// beside this one (AccountFields.cpp, BossFields.cpp, ...), built on FieldGroup, and is listed once in
// ScenarioFields.cpp. A field read while its object is missing reads "(no account)", "(no boss)", ...
//
// - account.<Field>, account.Owned[i], account.ItemOwned[i], account.AttributeLevel[i], game.SelectedStage:
//   the account, settable; setting a field saves the account, as the game's own operations do.
// - boss.<Field>: the boss round's BossScript; Health, BHealth, ATK and DEF settable.
// - round.<Field>: the round end of the battle round, else the boss round's; RewardGold and
//   RewardAttribute settable.
// - knight.<Field>: the battle round's Playersc; Health, ATK, DEF, Stemina and ParringCount settable;
//   knight.stats.<Stat> the account's stats the round took at its start.
// - enemy[i].<Field> (the enemies in road order, nearest first), enemy[front].<Field> (the knight's
//   front enemy), enemies (how many): Health, ATK and PosAttack settable.
// - roulette.<Field>, videoRoulette.<Field>: the reward panel's two roulettes (Outcome, Weights, ...).
// - shop.<Field>, training.<Field>, inventory.<Field>: the progression screens' controllers, read-only;
//   shop.Owned[i] by element.
// - hub.<Field>: the hub's MainScript (SelectedI and TutoD settable); stages.<Field>: its
//   StageSelectScript; arrays by element (hub.PlayerText[i] reads the object's name).
// - knight.TutoD, knight.TutoDelay, knight.TutorialCount (Playersc) and boss.TutoD, boss.TutoDelay,
//   boss.TutorialCount (BossScript): the round's tutorial dialogue (TutorialDialogue::showIn), read-only; TutorialCount is 0
//   while the round builds no line table. The table by line: <p>.TutorialCName[i], TutorialText[i],
//   TutorialTextBack[i], TutorialScreen[i] (i < 105; "" or 0 past the table).

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {

void addAccountFields(engine::ScenarioDriver& driver, engine::World& world);
void addBossFields(engine::ScenarioDriver& driver, engine::World& world);
void addRoundEndFields(engine::ScenarioDriver& driver, engine::World& world);
void addKnightFields(engine::ScenarioDriver& driver, engine::World& world);
void addEnemyFields(engine::ScenarioDriver& driver, engine::World& world);
void addRouletteFields(engine::ScenarioDriver& driver, engine::World& world);
void addScreensFields(engine::ScenarioDriver& driver, engine::World& world);
void addHubFields(engine::ScenarioDriver& driver, engine::World& world);

// Every group above, in one call.
void addScenarioFields(engine::ScenarioDriver& driver, engine::World& world);

}  // namespace game
