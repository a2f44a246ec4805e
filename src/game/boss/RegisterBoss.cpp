#include "game/boss/RegisterBoss.h"

#include "engine/core/Registry.h"

namespace game {

void registerBoss(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
