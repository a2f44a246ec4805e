/*
 * Passes a sound number from the animation straight to the audio player, so the animation data
 * chooses the sound.
 */
#include "game/rewards/RollScript.h"

#include "engine/core/Registry.h"
#include "game/presentation/AudioScript.h"

namespace game {

void RollScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void registerRollScript(engine::Registry& registry) {
    registry.component<RollScript>("RollScript");
    registry.op<RollScript>("RollScript", "getFX", &RollScript::getFX);
}

}  // namespace game
