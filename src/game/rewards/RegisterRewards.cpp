/*
 * Gathers the registration of the rewards classes into one call, passing the same registry to each
 * class's own register function; a component left out here would not be registered by this call.
 */
#include "game/rewards/RegisterRewards.h"

#include "engine/core/Registry.h"
#include "game/rewards/MainAdScript.h"
#include "game/rewards/NextSprite.h"
#include "game/rewards/RewardScript.h"
#include "game/rewards/RollScript.h"
#include "game/rewards/RoundEnd.h"
#include "game/rewards/RoundEndRelay.h"

namespace game {

void registerRewards(engine::Registry& registry) {
    registerRoundEnd(registry);
    registerRoundEndRelay(registry);
    registerNextSprite(registry);
    registerRewardScript(registry);
    registerRollScript(registry);
    registerMainAdScript(registry);
}

}  // namespace game
