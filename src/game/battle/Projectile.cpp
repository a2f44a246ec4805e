/*
 * Scales the step by frame time, so the speed is the same at any frame rate; only the sign of
 * direction counts, so 5 moves no faster than 1.
 */
#include "game/battle/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace game {

void Projectile::frame() {
    if (direction == 0) return;
    const float step = Speed * static_cast<float>(world().deltaTime());
    transform().translate({direction > 0 ? step : -step, 0, 0});
}

void registerProjectile(engine::Registry& registry) {
    registry.component<Projectile>("Projectile", [](Projectile& p, engine::Fields& f) {
        p.Speed = f.number("Speed", 0);
        p.direction = f.integer("direction", 0);
    });
}

}  // namespace game
