#pragma once
// Attribute training's rules, apart from the screen: the cost of the next level, when a level counts
// as the maximum, the level texts and the filled-in description.

#include <cstdint>
#include <string>

#include "engine/text/Composed.h"
#include "game/catalogue/GameInfo.h"

namespace game::training {

// BaseAttributePoint + level × LevelAttributePoint, saturating at the int32 limits.
int32_t nextLevelCost(const GameInfo::Attribute& a, int32_t level);
// A level at or above MaxLevel (an edited save can hold one above it) is maxed: nothing to train.
bool maxed(const GameInfo::Attribute& a, int32_t level);
// "3 / 30" on the detail field, "3/30" on the buttons.
std::string levelText(const GameInfo::Attribute& a, int32_t level, bool spaced);
// The description with "Value1" replaced by Value1 and, where it shows "<#008000>특성 레벨*<Value1>%
// <#FFFFFF>", every "%<#FFFFFF>" followed by the current total "%<#4040S0>(<Value1 × level>%)".
std::string description(const GameInfo::Attribute& a, int32_t level);
// The same as pieces (the description, Value1, the total and the level phrase), so the shown text is
// the translated description filled in by the same rule.
engine::Composed descriptionPieces(const GameInfo::Attribute& a, int32_t level);
// The trigger of a button for an attribute not selected: "isEquipped" maxed, "isOwned" trained,
// "isUnowned" untouched.
const char* buttonTrigger(const GameInfo::Attribute& a, int32_t level, bool selected);

}  // namespace game::training
