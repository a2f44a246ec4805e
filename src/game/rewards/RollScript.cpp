/*
 * Forwards the sound code from an animation event unchanged to the AudioScript that the field
 * table wires into audio_, with no check or state of its own.
 */
#include "game/rewards/RollScript.h"

#include "engine/core/Registry.h"
#include "game/presentation/AudioScript.h"

namespace game {

void RollScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<RollScript>& RollScript::fieldTable() {
    static const auto t = engine::FieldTable<RollScript>().component(&RollScript::audio_);
    return t;
}

void registerRollScript(engine::Registry& registry) {
    registry.component("RollScript", RollScript::fieldTable());
    registry.op<RollScript>("RollScript", "getFX", &RollScript::getFX);
}

}  // namespace game
