/*
 * Picks the first RoundEnd whose controller is of the wanted kind, passing over those without a
 * controller, and returns null when none matches.
 */
#include "game/rewards/RoundFind.h"

#include "engine/core/World.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"

namespace game {

RoundEnd* findRoundEnd(engine::World& world, bool boss) {
    for (RoundEnd* r : world.findObjectsOfType<RoundEnd>())
        if (r->controller() && r->controller()->isBossRound() == boss) return r;
    return nullptr;
}

RoundEnd* findAnyRoundEnd(engine::World& world) {
    if (RoundEnd* r = findRoundEnd(world, false)) return r;
    return findRoundEnd(world, true);
}

}  // namespace game
