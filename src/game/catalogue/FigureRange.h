#pragma once
// The figures a test may give a knight, a boss or an enemy (health, attack, defence, gauges): wide
// enough for any round, small enough that a critical's multiple still fits the whole-number texts.

#include "engine/core/FieldTable.h"

namespace game {

inline constexpr engine::Range kFigureRange{0, 1'000'000};

}  // namespace game
