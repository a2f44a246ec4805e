#include "game/battle/StageRoads.h"

#include "engine/core/AssetError.h"
#include "engine/core/Template.h"

namespace game {

// Placeholder reader until the stage table lands: no roads.
StageRoads StageRoads::load(const std::string&, const engine::Templates&) { return {}; }

const StageRoads::Road* StageRoads::road(int stage) const {
    for (const Road& r : roads_)
        if (r.stage == stage) return &r;
    return nullptr;
}

bool StageRoads::hasRoad(int stage) const { return road(stage) != nullptr; }

void StageRoads::place(engine::World&, int, std::vector<engine::GameObject*>&) const {}

}  // namespace game
