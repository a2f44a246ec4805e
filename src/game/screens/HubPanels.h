#pragma once
// The hub's animated panels and switches, shared by its controllers: a panel opens with "Select" and
// closes with "Close", each resetting the other, and is open while its animation is in "StageSelect".

#include <string_view>

#include "engine/core/Handle.h"

namespace game::hub_panels {

inline constexpr std::string_view kOpenState = "StageSelect";

// On the object's Animator: reset `reset`, then set `set`. Nothing when the object or its Animator is gone.
void swap(engine::ObjectRef obj, std::string_view reset, std::string_view set);
bool isOpen(engine::ObjectRef panel);

}  // namespace game::hub_panels
