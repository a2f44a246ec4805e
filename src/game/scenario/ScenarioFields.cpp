#include "game/scenario/ScenarioFields.h"

namespace game {

namespace {

using AddFields = void (*)(engine::ScenarioDriver&, engine::World&);

// One line per group of fields.
constexpr AddFields kGroups[] = {
    addAccountFields,
    addBossFields,
    addRoundEndFields,
};

}  // namespace

void addScenarioFields(engine::ScenarioDriver& driver, engine::World& world) {
    for (AddFields add : kGroups) add(driver, world);
}

}  // namespace game
