#pragma once
// The shop's rules, apart from the screen: which unit may be bought, and what the two buttons and the
// unit backgrounds show for a selection.
//
// Units 1-3 are bought with gold, each once the unit before it is owned; unit 4 with diamonds, needing
// no earlier unit; unit 0 has no predecessor (it is owned from the start, but an edited save may say
// otherwise) and is always buyable by rule; unit 5 is never sold.

#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/catalogue/CatalogueCounts.h"

namespace game::shop {

constexpr int kUnits = kUnitCount;
constexpr int kDiamondUnit = 4;
constexpr int kUnsoldUnit = 5;

using OwnedUnits = std::array<bool, kUnits>;

// Whether unit s (0-5) may be bought once it is not owned, whatever the purse holds.
bool buyableByRule(const OwnedUnits& owned, int s);

struct Label {
    std::string text;
    engine::Color color;
};

// The buy button's label for selected unit s: "O W N E D" in blue, or "B U Y" in green when buyable
// by rule, red otherwise. Affordability does not change it.
Label buyLabel(const OwnedUnits& owned, int s);
// The equip button's colour: blue for the equipped unit, green for an owned one, red otherwise.
engine::Color equipColor(const OwnedUnits& owned, int s, int equipped);

// The trigger of unit i's background: "isSelected", "isEquipped", "isOwned" or "isUnowned".
const char* backgroundTrigger(const OwnedUnits& owned, int i, int selected, int equipped);

}  // namespace game::shop
