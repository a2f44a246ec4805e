/*
 * Registers the BossScript's shown fields under "boss."; the registered lookup keeps a reference
 * to world, which must therefore outlive the driver's use of these fields.
 */
#include "engine/core/World.h"
#include "game/boss/BossScript.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addBossFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<BossScript> boss(
        driver, "boss.", [&world] { return world.findObjectOfType<BossScript>(); }, "(no boss)");
    boss.shownIn(BossScript::fieldTable());
}

}  // namespace game
