#pragma once
// Scenes by build index: 0 title, 1 hub, 2 shop, 3 attribute training, 4 inventory, 5 tutorial battle
// round, 6 tutorial boss round, 7 + N stage N (a boss round when N mod 5 = 4). Each scene is a JSON
// file under assets/scenes; the fifty stages share the battle and boss scenes, and a battle stage gets
// its road from assets/stages.json.

#include <string>

namespace engine {
class Application;
}

namespace game {

constexpr int kTitleScene = 0;
constexpr int kHubScene = 1;
constexpr int kTutorialBattleScene = 5;
constexpr int kTutorialBossScene = 6;
constexpr int kFirstStageScene = 7;
constexpr int kStageCount = 50;
// The road of the tutorial battle round in the stage table.
constexpr int kTutorialRoad = -1;

constexpr bool isBossStage(int stage) {
    return stage % 5 == 4;
}
constexpr int sceneOfStage(int stage) {
    return kFirstStageScene + stage;
}

// Registers every scene; AssetError for a scene file or stage table that is missing or broken.
void registerGameScenes(engine::Application& app);

// A file of the game's built-in data (the source assets folder), for tools and tests; the game itself
// reads its data from Application::assetRoot().
std::string assetPath(const std::string& relative);

}  // namespace game
