#include "game/rewards/RegisterRewards.h"

#include "engine/core/Registry.h"

namespace game {

void registerRewards(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
