/*
 * Hides the hub's video button and passes triggers to the animation that carries it. The field
 * table requires AdB and wires the animator found on the same object, so neither is checked before
 * use.
 */
#include "game/rewards/MainAdScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

const engine::FieldTable<MainAdScript>& MainAdScript::fieldTable() {
    static const auto t = engine::FieldTable<MainAdScript>()
                              .ref("AdB", &MainAdScript::AdB, engine::Need::Required)
                              .beside(&MainAdScript::carrier_);
    return t;
}

void MainAdScript::SetAdButton() {
    engine::GameObject& b = *AdB.get();
    // Activating the button again is not enough to show it, as its scale stays 0 until something
    // restores it.
    b.transform().setLocalScale({0, 0, 0});
    b.setActive(false);
}

void MainAdScript::play(std::string_view trigger) {
    carrier_->setTrigger(trigger);
}

void registerMainAdScript(engine::Registry& registry) {
    registry.component("MainAdScript", MainAdScript::fieldTable());
    registry.op<MainAdScript>("MainAdScript", "SetAdButton", &MainAdScript::SetAdButton);
}

}  // namespace game
