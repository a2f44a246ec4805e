#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's boss classes.
void registerBoss(engine::Registry& registry);
}  // namespace game
