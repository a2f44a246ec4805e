#pragma once
namespace engine {
class Registry;
}

namespace game {
// Component types, operations and tags of the game's ads classes.
void registerAds(engine::Registry& registry);
}  // namespace game
