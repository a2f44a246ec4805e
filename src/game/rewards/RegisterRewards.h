#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's rewards classes.
void registerRewards(engine::Registry& registry);
}  // namespace game
