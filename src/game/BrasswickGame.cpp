/*
 * Plugs the game into the engine and begins a run. Tags and component types go into the registry;
 * scenes, tutorial tables and desktop keys go into the application; start then loads a scene by
 * its index. Because start looks scenes up and builds objects from templates, it relies on both
 * registration methods having run before it.
 */
#include "game/BrasswickGame.h"

#include <stdexcept>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/SceneMap.h"
#include "game/account/RegisterAccount.h"
#include "game/account/SystemSL.h"
#include "game/ads/RegisterAds.h"
#include "game/battle/RegisterBattle.h"
#include "game/boss/RegisterBoss.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/RegisterCatalogue.h"
#include "game/presentation/DesktopKeys.h"
#include "game/presentation/RegisterPresentation.h"
#include "game/rewards/RegisterRewards.h"
#include "game/scenario/ScenarioFields.h"
#include "game/screens/RegisterScreens.h"
#include "game/tutorial/RegisterTutorial.h"

namespace game {

namespace {

// The four objects the title scene holds, in the title's order, built as one set so that they are
// wired to each other (the account loads itself with the catalogue in its created hook).
const char* const kLongLived[] = {"longlived/PlayerAccount", "longlived/GameInfo", "longlived/AudioScript",
                                  "longlived/GoogleAdM"};

}  // namespace

void BrasswickGame::registerTypes(engine::Registry& registry) {
    for (const char* tag : {"Player", "Enemy", "Chest", "Canvas", "Fade", "HPPortrait", "MinimapPortrait",
                            "ParringText", "PlayerLine", "RG", "RA", "RR", "RADR"})
        registry.tag(tag);
    // Adds nine numbered tags, cube0 to cube8.
    for (int i = 0; i < 9; ++i) registry.tag("cube" + std::to_string(i));
    registerCatalogue(registry);
    registerAccount(registry);
    registerPresentation(registry);
    registerBattle(registry);
    registerBoss(registry);
    registerRewards(registry);
    registerScreens(registry);
    registerAds(registry);
    registerTutorial(registry);
}

void BrasswickGame::registerScenes(engine::Application& app) {
    registerGameScenes(app);
    tutorialTables_ = TutorialTables::load(app.assetRoot());
    // The service is registered by the member's address, so this module has to stay alive for as
    // long as the service is used.
    app.world().setService<TutorialTables>(&tutorialTables_);
    bindDesktopKeys(app.desktopControls());
}

void BrasswickGame::start(engine::Application& app, std::optional<int> scene) {
    engine::World& world = app.world();
    if (!scene) {
        world.scenes().loadNow(SceneCode::Title);
        return;
    }
    // An unknown index throws before any object is created.
    if (!world.scenes().has(*scene)) throw std::runtime_error("there is no scene " + std::to_string(*scene));
    if (*scene != SceneCode::Title) {
        // The set is a small scene written in memory, with one objects entry for each long-lived
        // template.
        engine::Json set = {{"objects", engine::Json::array()}};
        for (const char* name : kLongLived) set["objects"].push_back({{"template", name}});
        // A template missing here is an AssetError, as in the title scene.
        std::vector<engine::GameObject*> roots = engine::ObjectBuilder::buildScene(
            world, app.registry(), app.templates(), set, app.assetRoot() + "/templates/longlived");
        // The objects start before the requested scene loads: PlayerAccount asks to be kept across
        // scenes in its sceneStart, and that request has to come before loadNow changes the scene.
        world.startObjects(roots);
        // With FirstStage at 7, scene 12 selects stage 5; scenes below 7 leave the catalogue's
        // selection alone.
        if (*scene >= SceneCode::FirstStage)
            for (engine::GameObject* o : roots)
                if (auto* info = o->get<GameInfo>()) info->setSelectedStage(*scene - SceneCode::FirstStage);
    }
    world.scenes().loadNow(*scene);
}

void BrasswickGame::registerScenarioFields(engine::ScenarioDriver& driver) {
    addScenarioFields(driver, driver.application().world());
}

std::vector<std::string> BrasswickGame::accountFiles() const {
    return {SystemSL::kFileName};
}

}  // namespace game
