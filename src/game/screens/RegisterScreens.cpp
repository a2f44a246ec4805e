#include "game/screens/RegisterScreens.h"

#include "engine/core/Registry.h"

namespace game {

void registerScreens(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
