/*
 * Makes GameInfo known to the engine's registry by name, with no field reader.
 */
#include "game/catalogue/RegisterCatalogue.h"

#include "engine/core/Registry.h"
#include "game/catalogue/GameInfo.h"

namespace game {

void registerCatalogue(engine::Registry& registry) {
    registry.component<GameInfo>("GameInfo");
}

}  // namespace game
