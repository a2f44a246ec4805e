/*
 * Forwards the chest's animation event to the RoundEnd of the round controller.
 */
#include "game/battle/ChestScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/presentation/RoundMenuState.h"
#include "game/rewards/RoundEnd.h"

namespace game {

void ChestScript::GetReward() {
    // The cast gives null, and the event does nothing, when no controller is found or the one
    // found is not a component.
    if (auto* controller = dynamic_cast<engine::Component*>(findRoundController(world())))
        if (RoundEnd* end = RoundEnd::of(*controller)) end->getReward();
}

void registerChestScript(engine::Registry& registry) {
    registry.component<ChestScript>("ChestScript");
    registry.op<ChestScript>("ChestScript", "GetReward", &ChestScript::GetReward);
}

}  // namespace game
