#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's screens classes.
void registerScreens(engine::Registry& registry);
}  // namespace game
