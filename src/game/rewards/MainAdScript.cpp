/*
 * Controls a button that an animated carrier moves: finds it, hides it on request and passes
 * triggers to the carrier's Animator.
 */
#include "game/rewards/MainAdScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace game {

void MainAdScript::read(MainAdScript& m, engine::Fields& f) {
    f.ref("AdB", m.AdB);
}

void MainAdScript::created() {
    // A reference that is already set is kept. Without one and without such a child AdB stays
    // empty, and SetAdButton does nothing.
    if (!AdB)
        if (engine::GameObject* b = gameObject().findChild("AdB")) AdB = b->ref();
}

void MainAdScript::SetAdButton() {
    engine::GameObject* b = AdB.get();
    if (!b) return;
    // Activating the button again is not enough to show it, since its scale stays 0 until
    // something sets it.
    b->transform().setLocalScale({0, 0, 0});
    b->setActive(false);
}

void MainAdScript::play(std::string_view trigger) {
    if (auto* a = gameObject().get<engine::Animator>()) a->setTrigger(trigger);
}

void registerMainAdScript(engine::Registry& registry) {
    registry.component<MainAdScript>("MainAdScript", &MainAdScript::read);
    registry.op<MainAdScript>("MainAdScript", "SetAdButton", &MainAdScript::SetAdButton);
}

}  // namespace game
