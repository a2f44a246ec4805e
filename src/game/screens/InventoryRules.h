#pragma once
// The inventory's rules, apart from the screen: pages and slots, the item title, the preview of the
// knight's four stats with an item equipped, the owned percentage and the button colours.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/text/Composed.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/ItemCodes.h"

namespace game::inventory {

constexpr int kPages = 10;
constexpr int kSlots = 5;
constexpr int kItems = GameInfo::ItemCount;
// Item 40 lends the equip effect of another owned item (the account's ExCal).
constexpr int kCopyItem = ItemCode::CopyEffect;

constexpr int itemAt(int page, int slot) {
    return (page - 1) * kSlots + slot;
}
constexpr int pageOf(int item) {
    return item / kSlots + 1;
}
constexpr int slotOf(int item) {
    return item % kSlots;
}

// Grade colour, "[grade]", white, the name; the boss item (slot 4) behind "<#FF0000><BOSS>"; with
// `copied` an item code (item 40's copy), followed by "<#40FF40>[" its name "]".
std::string title(const GameInfo& info, int item, int copied);
// The same as pieces, so grade and names show translated.
engine::Composed titlePieces(const GameInfo& info, int item, int copied);

struct Stats {
    int32_t Attack = 0, Shield = 0, Health = 0, Stemina = 0;
};
// The knight's four stats if `item` were equipped: the unit, every owned item's acquisition bonus
// once, the item's equip bonus, the attribute bonuses and the item's effect (by its copy for item 40).
// An account whose unit is not a unit code (an edited save) previews its current stats.
Stats preview(const GameInfo& info, const PlayerAccount::User& user, int item);

// Owned ÷ total × 100 in single precision, truncated: 2n % of 50 for every n.
int32_t percent(int32_t owned, int32_t total);

// Colour of a preview value beside the knight's current one.
engine::Color comparisonColor(int32_t preview, int32_t current);

// The colours of the four interaction texts (blue current state, green available, red unavailable).
engine::Color equipColor(const PlayerAccount::User& user, int selected);
engine::Color unequipColor(const PlayerAccount::User& user);
engine::Color copyColor(const PlayerAccount::User& user, int selected);

// The slot background's trigger: "Selected", "Equipped", "Owned" or "Unowned".
const char* slotTrigger(const PlayerAccount::User& user, int item, int selected);

}  // namespace game::inventory
