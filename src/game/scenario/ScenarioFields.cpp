#include "game/scenario/ScenarioFields.h"

namespace game {

namespace {

using AddFields = void (*)(engine::ScenarioDriver&, engine::World&);

// One line per group of fields.
constexpr AddFields kGroups[] = {
    addAccountFields,   // account.*, game.*
    addBossFields,      // boss.*
    addRoundEndFields,  // round.*
    addKnightFields,    // knight.*
    addEnemyFields,     // enemy[i].*, enemy[front].*, enemies
    addRouletteFields,  // roulette.*, videoRoulette.*
    addHubFields,       // hub.*, stages.*
    addScreensFields,   // shop.*, training.*, inventory.*
};

}  // namespace

void addScenarioFields(engine::ScenarioDriver& driver, engine::World& world) {
    for (AddFields add : kGroups) add(driver, world);
}

}  // namespace game
