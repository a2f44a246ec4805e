/*
 * Requests animation changes by trigger, reading the animator's present state first so that asking
 * for the current state sets nothing.
 */
#include "game/battle/CharacterController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

void CharacterController::sceneStart() {
    currentState = anim_->currentStateName();
}

void CharacterController::changeState(std::string state) {
    // Read afresh because the animator can change state without this component; after the call the
    // field still holds the state before the trigger.
    currentState = anim_->currentStateName();
    if (state == currentState) return;
    anim_->setTrigger(state);
}

const engine::FieldTable<CharacterController>& CharacterController::fieldTable() {
    static const auto t = engine::FieldTable<CharacterController>().refOrBeside("anim", &CharacterController::anim_);
    return t;
}

void registerCharacterController(engine::Registry& registry) {
    registry.component("CharacterController", CharacterController::fieldTable());
    registry.op<CharacterController>("CharacterController", "changeState", &CharacterController::changeState);
}

}  // namespace game
