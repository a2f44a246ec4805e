/*
 * Switches panels through pairs of animation triggers and reads whether one is open from the
 * animation itself, with no flag kept.
 */
#include "game/screens/HubPanels.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game::hub_panels {

void swap(engine::ObjectRef obj, std::string_view reset, std::string_view set) {
    engine::GameObject* o = obj.get();
    auto* anim = o ? o->get<engine::Animator>() : nullptr;
    if (!anim) return;
    // Clearing the opposite trigger first keeps a pending one from firing later.
    anim->resetTrigger(reset);
    anim->setTrigger(set);
}

bool isOpen(engine::ObjectRef panel) {
    engine::GameObject* o = panel.get();
    auto* anim = o ? o->get<engine::Animator>() : nullptr;
    return anim && anim->isInState(kOpenState);
}

}  // namespace game::hub_panels
