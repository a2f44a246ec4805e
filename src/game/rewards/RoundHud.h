#pragma once
// The round's play controls (the move button and its gauge, the attack and parry buttons) are hidden
// once they can no longer be used: at the knight's death and when the reward panel opens.

namespace engine {
class World;
}

namespace game {

void hidePlayControls(engine::World& world);

}  // namespace game
