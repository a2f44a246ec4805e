#include "game/screens/RegisterScreens.h"

#include "engine/core/Registry.h"
#include "game/battle/Projectile.h"
#include "game/screens/GameStart.h"
#include "game/screens/StageListScript.h"

namespace game {

void registerScreens(engine::Registry& registry) {
    registerGameStart(registry);
    // The title's dash effect; registering it twice (the battle round does too) is harmless.
    registerProjectile(registry);
    registerStageListScript(registry);
}

}  // namespace game
