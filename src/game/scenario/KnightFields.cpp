/*
 * Registers the Playersc's shown fields under "knight."; the local group may go at the end of the
 * call, since the fields keep copies of its lookup and missing text.
 */
#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addKnightFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<Playersc> knight(
        driver, "knight.", [&world] { return world.findObjectOfType<Playersc>(); }, "(no knight)");
    knight.shownIn(Playersc::fieldTable());
}

}  // namespace game
