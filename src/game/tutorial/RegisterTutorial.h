#pragma once
// Registers the tutorial's scene components.

namespace engine {
class Registry;
}  // namespace engine

namespace game {

void registerTutorial(engine::Registry& registry);

}  // namespace game
