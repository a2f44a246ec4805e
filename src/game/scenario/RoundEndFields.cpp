/*
 * Registers the round end's shown fields under "round.". A RoundEnd without a controller is passed
 * over, so the fields read the first one that has a controller, or "(no round)" when there is
 * none.
 */
#include <string>

#include "engine/core/World.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addRoundEndFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<RoundEnd> round(
        driver, "round.",
        [&world]() -> RoundEnd* {
            for (RoundEnd* r : world.findObjectsOfType<RoundEnd>())
                if (r->controller()) return r;
            return nullptr;
        },
        "(no round)");
    round.shownIn(RoundEnd::fieldTable());
}

}  // namespace game
