/*
 * Builds the starting account record and checks a decoded one, array sizes before number ranges,
 * so that its codes can index the game's tables.
 */
#include "game/account/PlayerData.h"

namespace game {

namespace {
bool inRange(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}
}  // namespace

PlayerData PlayerData::Fresh() {
    PlayerData pd;
    // A default-constructed record leaves all three arrays absent, which isUsable refuses.
    pd.Owned = std::vector<bool>(kUnitCount, false);
    (*pd.Owned)[0] = true;
    pd.ItemOwned = std::vector<bool>(kItemCount, false);
    pd.AttributeLevel = std::vector<int32_t>(kAttributeCount, 0);
    return pd;
}

bool PlayerData::isUsable() const {
    // The presence test comes first: reading through an empty optional is undefined.
    if (!Owned || Owned->size() != kUnitCount) return false;
    if (!ItemOwned || ItemOwned->size() != kItemCount) return false;
    if (!AttributeLevel || AttributeLevel->size() != kAttributeCount) return false;
    return inRange(Equipped, 0, kUnitCount - 1) && inRange(EquippedItem, -1, kItemCount - 1) &&
           inRange(ExCal, -1, kItemCount - 1) && inRange(UnlockedStage, 1, kStageCount + 1) &&
           inRange(LastPlayedStage, 0, kStageCount - 1);
}

}  // namespace game
