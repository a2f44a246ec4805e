#pragma once
// The hub as scenario fields. "hub.<Field>" reads the scene's MainScript: Fadef, UpdatePlayerCount,
// UpdateDiaScreenCount, SelectedI, TutoD, TutoDelay, TutorialCount, the object fields by the object's
// name (EquippedUnit, StarParticleDummy, EquippedCharacterPosition, Setting, DiaScreen, StageSelect,
// BNText; "(none)" when unset or gone) and the arrays by element (PlayerText[i], DiaScreenText[i],
// SettingObejct[i], Tutorial[i], TutorialCName[i], TutorialText[i], TutorialScreen[i],
// TutorialTextBack[i]). "stages.<Field>" reads the StageSelectScript: SelectedStage,
// SelectedStageNumber, Playable, UpdateRewardCount, UnlockedStage, StageDownActive, StageUpActive,
// SB[i], StageText[i], StageButton[i], SelectedStageText[i], StageSelectButton[i] and the stage table
// as stages[i].RewardGold / stages[i].RewardAttribute. hub.SelectedI and hub.TutoD can be set.
// Outside the hub every field reads "(no hub)"; an index past an array reads "(none)".

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {

void addHubFields(engine::ScenarioDriver& driver, engine::World& world);

}  // namespace game
