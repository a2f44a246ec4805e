/*
 * Publishes the dialogue state of the two round controllers to the scenario driver as text. Each
 * field holds a lookup instead of a pointer, so every read finds the controller present at that
 * moment, or reports it missing.
 */
#include "game/tutorial/TutorialFields.h"

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/battle/Playersc.h"
#include "game/boss/BossScript.h"
#include "game/tutorial/TutorialDialogue.h"

namespace game {

namespace {

// The inner lambda copies dialogue, get and missing because the driver calls it after this
// function has returned; only the local helper captures by reference. The empty second member
// supplies no setter.
void addFor(engine::ScenarioDriver& driver, const std::string& prefix,
            std::function<TutorialDialogue*()> dialogue) {
    const std::string missing = "(no " + prefix + ")";
    auto read = [&](const std::string& name, std::function<std::string(TutorialDialogue&)> get) {
        driver.addField(prefix + "." + name, {[dialogue, get, missing] {
                                                  TutorialDialogue* d = dialogue();
                                                  return d ? get(*d) : missing;
                                              },
                                              {}});
    };
    read("TutoD", [](TutorialDialogue& d) { return std::string(d.TutoD() ? "true" : "false"); });
    read("TutoDelay", [](TutorialDialogue& d) { return std::to_string(d.TutoDelay); });
    read("TutorialCount", [](TutorialDialogue& d) { return std::to_string(d.script.TutorialCount); });
}

}  // namespace

// The world is captured by reference, so it must outlive any reading of these fields.
void addTutorialFields(engine::ScenarioDriver& driver, engine::World& world) {
    addFor(driver, "knight", [&world]() -> TutorialDialogue* {
        Playersc* k = world.findObjectOfType<Playersc>();
        return k ? &k->tutorial() : nullptr;
    });
    addFor(driver, "boss", [&world]() -> TutorialDialogue* {
        BossScript* b = world.findObjectOfType<BossScript>();
        return b ? &b->tutorial() : nullptr;
    });
}

}  // namespace game
