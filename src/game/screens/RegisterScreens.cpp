#include "game/screens/RegisterScreens.h"

#include "engine/core/Registry.h"
#include "game/screens/AttributeScript.h"
#include "game/screens/GameStart.h"
#include "game/screens/InventoryScript.h"
#include "game/screens/ShopScript.h"
#include "game/screens/StageListScript.h"

namespace game {

void registerScreens(engine::Registry& registry) {
    registerGameStart(registry);
    registerStageListScript(registry);
    registerShopScript(registry);
    registerAttributeScript(registry);
    registerInventoryScript(registry);
}

}  // namespace game
