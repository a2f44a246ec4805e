/*
 * Lets an animation event remove an object, either the carrier or one named in the data.
 */
#include "game/battle/DestroySelf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

void DestroySelf::DestroyThis() {
    engine::GameObject* target = ownObject ? &gameObject() : longDash.get();
    if (target && !target->destroyed()) world().destroy(*target);
}

void registerDestroySelf(engine::Registry& registry) {
    registry.component<DestroySelf>("DestroySelf", [](DestroySelf& d, engine::Fields& f) {
        // Decided by the presence of the field, not by what it refers to: a longDash whose object
        // is gone destroys nothing instead of falling back to the carrier.
        d.ownObject = !f.has("longDash");
        if (!d.ownObject) f.ref("longDash", d.longDash);
    });
    registry.op<DestroySelf>("DestroySelf", "DestroyThis", &DestroySelf::DestroyThis);
}

}  // namespace game
