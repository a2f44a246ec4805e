/*
 * Derives every answer from the ownership array and the indices passed in and keeps no state, so
 * the shop can simply ask again after each change.
 */
#include "game/screens/ShopRules.h"

#include "game/screens/ScreenKit.h"

namespace game::shop {

bool buyableByRule(const OwnedUnits& owned, int s) {
    if (s < 0 || s >= kUnits || s == kUnsoldUnit) return false;
    if (s == 0 || s == kDiamondUnit) return true;
    // Only units 1 to 3 get here, so s - 1 is a valid index: unit 3 needs unit 2.
    return owned[s - 1];
}

Label buyLabel(const OwnedUnits& owned, int s) {
    if (s >= 0 && s < kUnits && owned[s]) return {"O W N E D", screen_kit::kCurrent};
    return {"B U Y", buyableByRule(owned, s) ? screen_kit::kAvailable : screen_kit::kUnavailable};
}

engine::Color equipColor(const OwnedUnits& owned, int s, int equipped) {
    if (s == equipped) return screen_kit::kCurrent;
    if (s >= 0 && s < kUnits && owned[s]) return screen_kit::kAvailable;
    return screen_kit::kUnavailable;
}

const char* backgroundTrigger(const OwnedUnits& owned, int i, int selected, int equipped) {
    // The order decides: a unit both selected and equipped shows as selected.
    if (i == selected) return "isSelected";
    if (i == equipped) return "isEquipped";
    return owned[i] ? "isOwned" : "isUnowned";
}

}  // namespace game::shop
