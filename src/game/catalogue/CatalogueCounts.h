#pragma once
// How many of each thing the game has, written once: the save record, the catalogue's tables, the
// screens and the bot take their counts from here.

namespace game {

inline constexpr int kUnitCount = 6;        // units, by unit code 0-5
inline constexpr int kItemCount = 50;       // items, by item code 0-49
inline constexpr int kAttributeCount = 12;  // attributes, by attribute code 0-11
inline constexpr int kStageCount = 50;      // stages 0-49

}  // namespace game
