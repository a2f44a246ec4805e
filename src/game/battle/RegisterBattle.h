#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's battle classes.
void registerBattle(engine::Registry& registry);
}  // namespace game
