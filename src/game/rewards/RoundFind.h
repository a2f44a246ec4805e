#pragma once
// Finding the scene's round end from the panel's relays.

namespace engine {
class World;
}

namespace game {

class RoundEnd;

// The round end of the scene's battle controller (boss false) or boss controller (boss true).
RoundEnd* findRoundEnd(engine::World& world, bool boss);
// The battle round's, or the boss round's when the scene has no battle controller.
RoundEnd* findAnyRoundEnd(engine::World& world);

}  // namespace game
