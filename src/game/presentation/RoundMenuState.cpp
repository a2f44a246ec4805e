/*
 * Finds a round's controller by scanning the world for RoundMenuState objects and asking each
 * whether it runs a boss round.
 */
#include "game/presentation/RoundMenuState.h"

#include "engine/core/World.h"

namespace game {

RoundMenuState* findRoundController(engine::World& world) {
    RoundMenuState* boss = nullptr;
    for (RoundMenuState* c : world.findObjectsOfType<RoundMenuState>()) {
        if (!c->isBossRound()) return c;
        // Only a fallback: the scan goes on, because a battle controller later in the list still
        // takes precedence.
        if (!boss) boss = c;
    }
    return boss;
}

RoundMenuState* findBossController(engine::World& world) {
    for (RoundMenuState* c : world.findObjectsOfType<RoundMenuState>())
        if (c->isBossRound()) return c;
    return nullptr;
}

}  // namespace game
