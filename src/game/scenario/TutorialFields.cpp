#include <string>

#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/boss/BossScript.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"
#include "game/tutorial/TutorialDialogue.h"

namespace game {

namespace {

template <typename Controller>
void addDialogueFields(engine::ScenarioDriver& driver, engine::World& world, const std::string& prefix,
                       const std::string& missing) {
    FieldGroup<Controller> group(
        driver, prefix, [&world] { return world.findObjectOfType<Controller>(); }, missing);
    using fieldtext::text;
    group.read("TutoD", [](Controller& c) { return text(c.tutorial().TutoD()); });
    group.read("TutoDelay", [](Controller& c) { return text(c.tutorial().TutoDelay); });
    group.read("TutorialCount", [](Controller& c) { return text(c.tutorial().script.TutorialCount); });
}

}  // namespace

void addTutorialFields(engine::ScenarioDriver& driver, engine::World& world) {
    addDialogueFields<Playersc>(driver, world, "knight.", "(no knight)");
    addDialogueFields<BossScript>(driver, world, "boss.", "(no boss)");
}

}  // namespace game
