#pragma once
// The hub's animated panels and switches, shared by its controllers: a panel opens with "Select" and
// closes with "Close", each resetting the other, and is open while its animation is in "StageSelect".

#include <string_view>

namespace engine {
class Animator;
}

namespace game::hub_panels {

inline constexpr std::string_view kOpenState = "StageSelect";

// Resets `reset`, then sets `set` (the panels' and switches' animations, held by their controllers).
void swap(engine::Animator& anim, std::string_view reset, std::string_view set);
bool isOpen(const engine::Animator& panel);

}  // namespace game::hub_panels
