/*
 * Draws one of three bonuses, pays it into the account and returns what was paid so that the
 * caller can show it.
 */
#include "game/rewards/HubAdBonus.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"

namespace game {

std::optional<HubAdBonus> payHubAdBonus(engine::World& world, PlayerAccount& account, const GameInfo& info) {
    int32_t unlocked = account.SelectedUser.UnlockedStage;
    // Also keeps the index below from going negative: the lowest value let through, 2, gives stage
    // 0.
    if (unlocked < 2) return std::nullopt;
    // UnlockedStage reaches 51 once the last stage is won; its newest won stage is still the last one.
    const GameInfo::Stage& s = info.stages[std::min(unlocked - 2, GameInfo::StageCount - 1)];
    int32_t r = world.random().range(0, 100);
    // Of the 100 values, 0 to 32 give gold (33), 33 to 66 attribute points (34) and 67 to 99
    // diamonds (33).
    if (r <= 32) {
        // The fraction is dropped: a RewardGold of 99 gives about 29.7 and pays 29.
        int32_t gold = engine::truncToInt(static_cast<float>(s.RewardGold) * 0.3f);
        account.AddGameGold(gold);
        return HubAdBonus{4, gold};
    }
    if (r <= 66) {
        int32_t points = engine::truncToInt(static_cast<float>(s.RewardAttribute) * 0.3f);
        account.AddGameAttribute(points);
        return HubAdBonus{5, points};
    }
    int32_t d = world.random().range(1, 4);
    account.AddGameDiamond(d);
    return HubAdBonus{6, d};
}

}  // namespace game
