#pragma once
// The desktop controls of a round: keys and gamepad inputs on the round's own buttons (move, attack,
// parry, the menu button), so every rule of those buttons holds for them too. Escape and the
// gamepad's B are the back key.

namespace engine {
class DesktopControls;
}

namespace game {

void bindDesktopKeys(engine::DesktopControls& controls);

}  // namespace game
