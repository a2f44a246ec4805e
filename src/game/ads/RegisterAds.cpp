/*
 * Passes the registry on to the one ads component, GoogleAdM.
 */
#include "game/ads/RegisterAds.h"

#include "engine/core/Registry.h"
#include "game/ads/GoogleAdM.h"

namespace game {

void registerAds(engine::Registry& registry) {
    registerGoogleAdM(registry);
}

}  // namespace game
