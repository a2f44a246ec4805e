#include "game/battle/ChestScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/rewards/RoundEnd.h"

namespace game {

void ChestScript::GetReward() {
    if (Playersc* p = world().findObjectOfType<Playersc>())
        if (RoundEnd* end = RoundEnd::of(*p)) end->getReward();
}

void registerChestScript(engine::Registry& registry) {
    registry.component<ChestScript>("ChestScript");
    registry.op<ChestScript>("ChestScript", "GetReward", &ChestScript::GetReward);
}

}  // namespace game
