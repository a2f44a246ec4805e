/*
 * Passes one registry through the register functions of nine screen classes, so that their
 * component types and operations can be found by name. A new screen class needs its own call in
 * registerScreens, or its type stays unknown to the registry.
 */
#include "game/screens/RegisterScreens.h"

#include "engine/core/Registry.h"
#include "game/screens/AttributeScript.h"
#include "game/screens/DesktopSettingsScript.h"
#include "game/screens/GameStart.h"
#include "game/screens/InventoryScript.h"
#include "game/screens/MainScript.h"
#include "game/screens/SettingScript.h"
#include "game/screens/ShopScript.h"
#include "game/screens/StageSelectScript.h"
#include "game/screens/tutorialStageScript.h"

namespace game {

void registerScreens(engine::Registry& registry) {
    registerGameStart(registry);
    registerShopScript(registry);
    registerAttributeScript(registry);
    registerInventoryScript(registry);
    registerMainScript(registry);
    registerStageSelectScript(registry);
    registerTutorialStageScript(registry);
    registerSettingScript(registry);
    registerDesktopSettings(registry);
}

}  // namespace game
