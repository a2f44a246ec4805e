#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's catalogue classes.
void registerCatalogue(engine::Registry& registry);
}  // namespace game
