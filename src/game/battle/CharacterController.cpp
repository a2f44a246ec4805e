/*
 * Asks an Animator for a state by name, checking first which state it is in. Without an Animator,
 * requests are ignored.
 */
#include "game/battle/CharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

engine::Animator* CharacterController::animator() const {
    // A reference whose object is gone may give null here, hence the second check.
    engine::GameObject* o = anim ? anim.get() : &gameObject();
    return o ? o->get<engine::Animator>() : nullptr;
}

void CharacterController::sceneStart() {
    if (engine::Animator* a = animator()) currentState = a->currentStateName();
}

void CharacterController::changeState(std::string state) {
    engine::Animator* a = animator();
    if (!a) return;
    // Read afresh because the animation can change state by itself. After a switch, currentState
    // still holds the state being left until the next call.
    currentState = a->currentStateName();
    if (state == currentState) return;
    a->setTrigger(state);
}

void registerCharacterController(engine::Registry& registry) {
    registry.component<CharacterController>(
        "CharacterController", [](CharacterController& c, engine::Fields& f) { f.ref("anim", c.anim); });
    registry.op<CharacterController>("CharacterController", "changeState", &CharacterController::changeState);
}

}  // namespace game
