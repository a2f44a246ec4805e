/*
 * Switches panels through animator triggers and reads openness from the animation state, keeping
 * no flag.
 */
#include "game/screens/HubPanels.h"

#include "engine/anim/Animator.h"

namespace game::hub_panels {

void swap(engine::Animator& anim, std::string_view reset, std::string_view set) {
    anim.resetTrigger(reset);
    anim.setTrigger(set);
}

bool isOpen(const engine::Animator& panel) {
    return panel.isInState(kOpenState);
}

}  // namespace game::hub_panels
