/*
 * Passes the chest animation's event on to the round's end; nothing here remembers an earlier
 * call, so each event calls getReward again.
 */
#include "game/battle/ChestScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/rewards/RoundEnd.h"

namespace game {

void ChestScript::GetReward() {
    round_->getReward();
}

const engine::FieldTable<ChestScript>& ChestScript::fieldTable() {
    static const auto t = engine::FieldTable<ChestScript>().component(&ChestScript::round_);
    return t;
}

void registerChestScript(engine::Registry& registry) {
    registry.component("ChestScript", ChestScript::fieldTable());
    // Animation data finds the method by this text, so both must change together.
    registry.op<ChestScript>("ChestScript", "GetReward", &ChestScript::GetReward);
}

}  // namespace game
