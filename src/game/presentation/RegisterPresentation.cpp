#include "game/presentation/RegisterPresentation.h"

#include "engine/core/Registry.h"

namespace game {

void registerPresentation(engine::Registry& registry) {
    (void)registry;
}

}  // namespace game
