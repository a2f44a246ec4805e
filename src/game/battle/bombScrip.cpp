/*
 * An endless routine started with the scene turns the object and then waits, so 18 steps make a
 * full turn.
 */
#include "game/battle/bombScrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

void bombScrip::sceneStart() {
    startRoutine(Spin());
}

engine::Routine bombScrip::Spin() {
    for (;;) {
        transform().setLocalRotation(transform().localRotation() + 20.0f);
        co_await engine::wait(0.01);
    }
}

void registerBombScrip(engine::Registry& registry) {
    registry.component<bombScrip>("bombScrip");
}

}  // namespace game
