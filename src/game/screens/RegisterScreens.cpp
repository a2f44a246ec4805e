#include "game/screens/RegisterScreens.h"

#include "engine/core/Registry.h"
#include "game/screens/GameStart.h"
#include "game/screens/StageListScript.h"

namespace game {

void registerScreens(engine::Registry& registry) {
    registerGameStart(registry);
    registerStageListScript(registry);
}

}  // namespace game
