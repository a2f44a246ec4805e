/*
 * Turns scene files into builders that the scene manager can run each time a scene is loaded. The
 * files are read and checked once, at registration, so a missing one raises its error there and
 * not at its first load. Each builder shares ownership of its parsed scene but holds the
 * application by reference, so the application must outlive the builders.
 */
#include "game/SceneMap.h"

#include <filesystem>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/AssetError.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/platform/Resources.h"
#include "engine/render/SpriteCheck.h"
#include "game/battle/StageRoads.h"

namespace game {

std::string assetPath(const std::string& relative) {
    return engine::Resources::sourceRoot() + "/" + relative;
}

namespace {

// One parsed scene, shared as const by its builders; plan is mutable so that a build can still
// store its result there.
struct SceneFile {
    std::string file;
    engine::Json json;
    // The build worked out at the first load, for every load after it (rounds are loaded again and again).
    mutable std::shared_ptr<const engine::ScenePlan> plan;
};

std::shared_ptr<const SceneFile> readScene(engine::Application& app, const std::string& relative) {
    std::string file = app.assetRoot() + "/" + relative;
    if (!std::filesystem::exists(file))
        throw engine::AssetError(file, "", "missing: the game has this scene");
    auto scene = std::make_shared<SceneFile>(SceneFile{file, engine::readJsonFile(file), nullptr});
    // Only the check gets the written-out form; the builders hand buildScene the JSON as it was
    // read, along with the templates.
    app.spriteCheck().check(app.templates().writtenOut(scene->json, file), file);
    return scene;
}

engine::SceneManager::Builder builderOf(engine::Application& app, std::shared_ptr<const SceneFile> scene) {
    return [&app, scene](engine::World& world) {
        return engine::ObjectBuilder::buildScene(world, app.registry(), app.templates(), scene->json,
                                                 scene->file, {}, &scene->plan);
    };
}

}  // namespace

void registerGameScenes(engine::Application& app) {
    engine::SceneManager& scenes = app.world().scenes();
    // Position is the build index: the title is 0 and tutorial_boss is 6. The loop below reads one
    // entry for each index under FirstStage, so this list and SceneCode have to change together.
    const char* const fixed[] = {"scenes/title.json",        "scenes/hub.json",
                                 "scenes/shop.json",         "scenes/attribute.json",
                                 "scenes/inventory.json",    "scenes/tutorial_battle.json",
                                 "scenes/tutorial_boss.json"};
    const std::string& root = app.assetRoot();
    auto battle = readScene(app, "scenes/battle.json");
    auto boss = readScene(app, "scenes/boss.json");
    auto roads = std::make_shared<StageRoads>();
    const std::string stages = root + "/stages.json";
    if (!std::filesystem::exists(stages))
        throw engine::AssetError(stages, "", "missing: the roads of the stages and the tutorial are in it");
    *roads = StageRoads::load(stages, app.templates());
    // Battle stages all pass the same plan pointer, while each builder captures its own road
    // number. What differs between stages is therefore placed by the hook at each build.
    auto withRoad = [&app, roads](std::shared_ptr<const SceneFile> scene, int road) {
        return [&app, roads, scene, road](engine::World& world) {
            return engine::ObjectBuilder::buildScene(
                world, app.registry(), app.templates(), scene->json, scene->file,
                [&roads, road](engine::LoadContext& ctx, std::vector<engine::GameObject*>& roots) {
                    roads->place(ctx, road, roots);
                },
                &scene->plan);
        };
    };

    for (int index = 0; index < SceneCode::FirstStage; ++index) {
        auto scene = readScene(app, fixed[index]);
        // The tutorial battle round is a battle scene of its own with the tutorial's road.
        if (index == SceneCode::TutorialBattle && roads->hasRoad(StageRoads::kTutorialRoad))
            scenes.add(index, fixed[index], withRoad(scene, StageRoads::kTutorialRoad));
        else
            scenes.add(index, fixed[index], builderOf(app, scene));
    }
    for (int stage = 0; stage < kStageCount; ++stage) {
        std::string name = "stage " + std::to_string(stage);
        // The boss test comes first, so a boss stage needs no road; any other stage without one
        // fails here, not when it is played.
        if (isBossStage(stage))
            scenes.add(SceneCode::ofStage(stage), name, builderOf(app, boss));
        else if (roads->hasRoad(stage))
            scenes.add(SceneCode::ofStage(stage), name, withRoad(battle, stage));
        else
            throw engine::AssetError(stages, "", "stage " + std::to_string(stage) + " has no road");
    }
}

}  // namespace game
