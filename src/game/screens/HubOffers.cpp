/*
 * Computes the gold and attribute amounts on offer, taking a fixed amount for stage 1 and
 * otherwise scaling a reward from the row stageRow picks.
 */
#include "game/screens/HubOffers.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/catalogue/GameInfo.h"

namespace game::hub_offers {

namespace {
constexpr int32_t kNewAccountGold = 25;
constexpr int32_t kNewAccountAttribute = 15;
constexpr float kOfferFactor = 1.5f;
}  // namespace

int stageRow(int32_t unlockedStage) {
    // The clamp keeps the index in the table: 51 gives 50, cut to 49, and 0 gives -1, raised to 0.
    return std::clamp(unlockedStage - 1, 0, GameInfo::StageCount - 1);
}

int32_t gold(const GameInfo& info, int32_t unlockedStage) {
    if (unlockedStage == 1) return kNewAccountGold;
    // A reward of 25 becomes 37.5 and is offered as 37.
    return engine::truncToInt(static_cast<float>(info.stages[stageRow(unlockedStage)].RewardGold) *
                              kOfferFactor);
}

int32_t attribute(const GameInfo& info, int32_t unlockedStage) {
    if (unlockedStage == 1) return kNewAccountAttribute;
    return engine::truncToInt(static_cast<float>(info.stages[stageRow(unlockedStage)].RewardAttribute) *
                              kOfferFactor);
}

}  // namespace game::hub_offers
