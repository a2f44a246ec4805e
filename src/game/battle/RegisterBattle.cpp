#include "game/battle/RegisterBattle.h"

#include "engine/core/Registry.h"

namespace game {

void registerBattle(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
