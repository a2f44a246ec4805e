#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's presentation classes.
void registerPresentation(engine::Registry& registry);
}  // namespace game
