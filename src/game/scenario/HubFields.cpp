// hub.<Field> from the hub's MainScript and stages.<Field> from its StageSelectScript (their field
// tables list them).
#include "engine/core/World.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"
#include "game/screens/MainScript.h"
#include "game/screens/StageSelectScript.h"

namespace game {

void addHubFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<MainScript> hub(
        driver, "hub.", [&world] { return world.findObjectOfType<MainScript>(); }, "(no hub)");
    hub.shownIn(MainScript::fieldTable());
    FieldGroup<StageSelectScript> stages(
        driver, "stages.", [&world] { return world.findObjectOfType<StageSelectScript>(); }, "(no hub)");
    stages.shownIn(StageSelectScript::fieldTable());
}

}  // namespace game
