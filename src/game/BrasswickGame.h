#pragma once
// The game as the engine sees it: its types, its scenes and how a run starts.

#include "engine/app/Application.h"
#include "game/tutorial/TutorialTables.h"

namespace game {

class BrasswickGame : public engine::GameModule {
  public:
    void registerTypes(engine::Registry& registry) override;
    void registerScenes(engine::Application& app) override;
    // No scene: the title (scene 0), which creates the four long-lived objects itself. A direct start
    // of scene N first creates those four exactly as the title does, then loads N (a stage scene with
    // the catalogue's selected stage set to N - 7).
    void start(engine::Application& app, std::optional<int> scene) override;
    void registerScenarioFields(engine::ScenarioDriver& driver) override;
    std::vector<std::string> accountFiles() const override;

  private:
    TutorialTables tutorialTables_;  // the world's service, read from the app's asset root
};

}  // namespace game
