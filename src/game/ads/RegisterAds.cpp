#include "game/ads/RegisterAds.h"

#include "engine/core/Registry.h"

namespace game {

void registerAds(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
