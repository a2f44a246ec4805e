/*
 * Deactivates three control objects looked up by name, skipping a name that is not found.
 */
#include "game/rewards/RoundHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void hidePlayControls(engine::World& world) {
    for (const char* name : {"MoveButton", "MoveUI", "Combat"})
        if (engine::GameObject* o = world.find(name)) o->setActive(false);
}

}  // namespace game
