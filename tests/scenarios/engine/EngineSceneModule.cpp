/*
 * Supplies the behaviour of a small test scene and connects it to the engine and to scenario
 * scripts. The components record what they did in the module's single tally, through pointers set
 * when the registry configures them, and the scenario fields read that same tally. The registered
 * callbacks hold pointers and references into the module, so it must outlive the application and
 * the driver; SceneApp keeps to this by destroying the application first.
 */
#include "scenarios/engine/EngineSceneModule.h"

#include <unistd.h>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/UIText.h"
#include "engine/scenario/ScenarioDriver.h"

namespace scenetest {

void Beacon::Flash(std::string) {
    ++tally->flashes;
    // Holder::Press gives its lamps this name, so the second counter separates them from lamps
    // placed by the scene data.
    if (gameObject().name() == "Spawned") ++tally->spawnedFlashes;
}

void Chain::Begin(int steps) {
    left_ = steps;
    startRoutine(Step());
}

// The count drops before the wait and is tested after it. Begin(3) leaves 2, 1 and 0 in turn,
// giving three steps and then no restart; Begin(0) still counts one step.
engine::Routine Chain::Step() {
    ++tally->chainSteps;
    --left_;
    co_await engine::wait(interval);
    if (left_ > 0) startRoutine(Step());
}

void Holder::Press() {
    tally->held = true;
    // spawn must have been filled from the scene data by now, as it is dereferenced here.
    engine::GameObject& lamp = world().instantiate(*spawn, nullptr, engine::Vec3{at.x, at.y, 0});
    lamp.setName("Spawned");
}

void Holder::Let() {
    tally->held = false;
}

void Holder::Say(std::string text) {
    // Without a "Status" object the text is dropped silently; an object of that name must carry a
    // UIText.
    if (auto* status = world().find("Status")) status->get<engine::UIText>()->text = std::move(text);
}

void Holder::frame() {
    if (!tally->held) return;
    // The count carries on over several presses, as Let() only clears the flag.
    ++tally->heldFrames;
    Say("held " + std::to_string(tally->heldFrames));
}

void Prober::Look() {
    cast({1, 0}, true);
}
void Prober::LookAny() {
    cast({1, 0}, false);
}
void Prober::LookBack() {
    cast({-1, 0}, false);
}

void Prober::cast(engine::Vec2 direction, bool skipBlade) {
    engine::LayerMask mask = skipBlade ? engine::LayerMask::allExcept({"blade"}) : engine::LayerMask::all();
    auto hit = world().service<engine::Physics>()->raycast(transform().position().xy(), direction, 20, mask);
    // A miss overwrites the earlier hit with "none", so the field reflects the latest cast only.
    tally->rayHit = hit ? hit->object->name() : "none";
}

void EngineSceneModule::registerTypes(engine::Registry& r) {
    r.layer("blade");
    r.component<Beacon>("Beacon", [this](Beacon& b, engine::Fields&) { b.tally = &tally; });
    r.op<Beacon>("Beacon", "Flash", &Beacon::Flash);
    r.component<Chain>("Chain", [this](Chain& c, engine::Fields& f) {
        c.tally = &tally;
        // The member's initial value is passed as the fallback, as for `at` below.
        c.interval = f.number("interval", c.interval);
    });
    r.op<Chain>("Chain", "Begin", &Chain::Begin);
    r.component<Holder>("Holder", [this](Holder& h, engine::Fields& f) {
        h.tally = &tally;
        f.tmpl("spawn", h.spawn);
        h.at = f.vec2("at", h.at);
    });
    r.op<Holder>("Holder", "Press", &Holder::Press);
    r.op<Holder>("Holder", "Let", &Holder::Let);
    r.op<Holder>("Holder", "Say", &Holder::Say);
    r.component<Prober>("Prober", [this](Prober& p, engine::Fields&) { p.tally = &tally; });
    r.op<Prober>("Prober", "Look", &Prober::Look);
    r.op<Prober>("Prober", "LookAny", &Prober::LookAny);
    r.op<Prober>("Prober", "LookBack", &Prober::LookBack);
}

void EngineSceneModule::registerScenes(engine::Application& app) {
    // Scene 1 has a misspelt field, for the reports of broken data.
    int index = 0;
    // Gives main index 0 and broken index 1. Each file is read once here and the builder keeps its
    // own copy of the JSON; the path goes along so that errors can name the file.
    for (const char* name : {"main", "broken"}) {
        std::string file = dataRoot() + "/scenes/" + name + ".json";
        engine::Json scene = engine::readJsonFile(file);
        app.world().scenes().add(index++, name, [&app, scene, file](engine::World& world) {
            return engine::ObjectBuilder::buildScene(world, app.registry(), app.templates(), scene, file);
        });
    }
}

void EngineSceneModule::start(engine::Application& app, std::optional<int> scene) {
    app.world().scenes().loadNow(scene.value_or(0));
}

void EngineSceneModule::registerScenarioFields(engine::ScenarioDriver& driver) {
    auto counter = [&driver](const std::string& name, int& value) {
        driver.addField(name, {[&value] { return std::to_string(value); },
                               [&value](const std::string& text) {
                                   try {
                                       size_t used = 0;
                                       int v = std::stoi(text, &used);
                                       // stoi stops at the first character that is no digit: "12x"
                                       // parses as 12 with used = 2, but the size is 3, so it is
                                       // refused. The counter is written only after the whole text
                                       // has passed.
                                       if (used != text.size()) return false;
                                       value = v;
                                       return true;
                                   } catch (const std::exception&) {
                                       return false;
                                   }
                               }});
    };
    counter("scene.Flashes", tally.flashes);
    counter("scene.SpawnedFlashes", tally.spawnedFlashes);
    counter("scene.ChainSteps", tally.chainSteps);
    counter("scene.HeldFrames", tally.heldFrames);
    // These two get an empty setter, unlike the counters above.
    driver.addField("scene.Held", {[this] { return std::string(tally.held ? "true" : "false"); }, {}});
    driver.addField("scene.RayHit", {[this] { return tally.rayHit; }, {}});
}

SceneApp::SceneApp() {
    static int made = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("brasswick_scene_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
    std::filesystem::create_directories(dataDir);
    engine::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    o.assetDir = dataRoot();
    try {
        app.emplace(o, game);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the folder has to be removed
        // here before the error is passed on.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        throw;
    }
}

SceneApp::~SceneApp() {
    // The application goes first, while its data folder and the module it refers to still exist.
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace scenetest
