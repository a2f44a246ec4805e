/*
 * Registers the fields of two roulettes that share one component type, NextSprite, and are told
 * apart by its isAd flag: false goes under "roulette." and true under "videoRoulette.".
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/rewards/NextSprite.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

namespace {

// Also while the reward panel that holds it is hidden.
NextSprite* roulette(engine::World& world, bool video) {
    // Walks the object list itself, with no test for being active, and skips destroyed objects;
    // the first NextSprite with the wanted flag wins.
    for (engine::GameObject* o : world.objects())
        if (!o->destroyed())
            if (auto* n = o->get<NextSprite>(); n && n->isAd == video) return n;
    return nullptr;
}

void addRoulette(engine::ScenarioDriver& driver, engine::World& world, const std::string& prefix,
                 bool video) {
    // video is captured by value because the lookup runs long after this call has returned.
    FieldGroup<NextSprite>(
        driver, prefix, [&world, video] { return roulette(world, video); }, "(no roulette)")
        .shownIn(NextSprite::fieldTable());
}

}  // namespace

void addRouletteFields(engine::ScenarioDriver& driver, engine::World& world) {
    addRoulette(driver, world, "roulette.", false);
    addRoulette(driver, world, "videoRoulette.", true);
}

}  // namespace game
