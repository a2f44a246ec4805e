#pragma once
// The saved form of the account: one record, written as an MS-NRBF stream to the save file.
// Member order here is the member order in the file.

#include <cstdint>
#include <optional>
#include <vector>

#include "game/catalogue/CatalogueCounts.h"

namespace game {

struct PlayerData {
    static constexpr int kUnitCount = game::kUnitCount;
    static constexpr int kItemCount = game::kItemCount;
    static constexpr int kAttributeCount = game::kAttributeCount;
    static constexpr int kStageCount = game::kStageCount;

    // The arrays may be absent (null) in a file; the game itself always writes all three.
    std::optional<std::vector<bool>> Owned;
    int32_t Equipped = 0;
    int32_t GameGold = 0;
    int32_t GameAttribute = 0;
    int32_t GameDiamond = 0;
    int32_t UnlockedStage = 1;
    int32_t Health = 0;
    int32_t Attack = 0;
    int32_t Shield = 0;
    int32_t Stemina = 0;
    int32_t LastPlayedStage = 0;
    int32_t EquippedItem = -1;
    int32_t ExCal = -1;
    bool DHDBanner = false;
    bool sound = true;
    bool vibe = true;
    bool Tutorialing = true;
    std::optional<std::vector<bool>> ItemOwned;
    std::optional<std::vector<int32_t>> AttributeLevel;

    // A fresh account: unit 0 owned, 50 items not owned, 12 attribute levels at 0.
    static PlayerData Fresh();

    // True when the game can run on this record without indexing out of its tables: all three arrays
    // present with 6, 50 and 12 entries, `Equipped` 0-5, `EquippedItem` and `ExCal` -1..49,
    // `UnlockedStage` 1..51 (51 once the last stage is won), `LastPlayedStage` 0..49. Balances and
    // levels are not checked: the game itself can drive them below zero.
    bool isUsable() const;

    bool operator==(const PlayerData&) const = default;
};

}  // namespace game
