#pragma once
// The scene table: every scene file under assets/scenes registered by its build index (SceneCodes.h).
// The fifty stages share the battle and boss scenes, and a battle stage gets its road from
// assets/stages.json.

#include <string>

#include "game/catalogue/SceneCodes.h"

namespace engine {
class Application;
}

namespace game {

// Registers every scene; AssetError for a scene file or stage table that is missing or broken.
void registerGameScenes(engine::Application& app);

// A file of the game's built-in data (the source assets folder), for tools and tests; the game itself
// reads its data from Application::assetRoot().
std::string assetPath(const std::string& relative);

}  // namespace game
