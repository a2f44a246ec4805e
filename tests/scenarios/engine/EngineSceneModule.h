#pragma once
// A tiny game for the engine's own scene tests: a lamp template whose clip calls an operation, a
// routine chain, a hold button that spawns a lamp, a ray-casting eye and a rich-text label, with the
// scene and its data under tests/data/engine_scene.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace scenetest {

inline std::string dataRoot() {
    return std::string(BRASSWICK_TEST_DATA) + "/engine_scene";
}

// What the scene's components did, read by the scenario fields.
struct Tally {
    int flashes = 0;
    int spawnedFlashes = 0;
    int chainSteps = 0;
    int heldFrames = 0;
    bool held = false;
    std::string rayHit = "none";
};

class Beacon : public engine::Component {
  public:
    Tally* tally = nullptr;
    std::string_view typeName() const override { return "Beacon"; }
    void Flash(std::string who);
};

// Begin(n) runs n steps 0.1 s apart, each step starting the next as a fresh routine.
class Chain : public engine::Component {
  public:
    Tally* tally = nullptr;
    float interval = 0.1f;
    std::string_view typeName() const override { return "Chain"; }
    void Begin(int steps);

  private:
    engine::Routine Step();
    int left_ = 0;
};

class Holder : public engine::Component {
  public:
    Tally* tally = nullptr;
    const engine::Template* spawn = nullptr;
    engine::Vec2 at{};
    std::string_view typeName() const override { return "Holder"; }
    void Press();
    void Let();
    void Say(std::string text);  // shown on the status line
    void frame() override;
};

class Prober : public engine::Component {
  public:
    Tally* tally = nullptr;
    std::string_view typeName() const override { return "Prober"; }
    void Look();     // to the right, blind to the "blade" layer
    void LookAny();  // to the right, every layer
    void LookBack();

  private:
    void cast(engine::Vec2 direction, bool skipBlade);
};

class EngineSceneModule : public engine::GameModule {
  public:
    Tally tally;
    void registerTypes(engine::Registry& registry) override;
    void registerScenes(engine::Application& app) override;
    void start(engine::Application& app, std::optional<int> scene) override;
    void registerScenarioFields(engine::ScenarioDriver& driver) override;
};

// A headless application on the test scene with its own temporary data folder.
struct SceneApp {
    std::filesystem::path dataDir;
    EngineSceneModule game;
    std::optional<engine::Application> app;
    SceneApp();
    ~SceneApp();
};

}  // namespace scenetest
