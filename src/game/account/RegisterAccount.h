#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's account classes.
void registerAccount(engine::Registry& registry);
}  // namespace game
