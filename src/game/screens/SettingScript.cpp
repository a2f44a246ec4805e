/*
 * Finds the MainScript again on each call and hands it the number it was given, doing nothing when
 * there is none; the component itself reads no data.
 */
#include "game/screens/SettingScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/screens/MainScript.h"

namespace game {

void SettingScript::SetSelectedI(int a) {
    if (auto* main = world().findObjectOfType<MainScript>()) main->setSelectedI(a);
}

void registerSettingScript(engine::Registry& registry) {
    registry.component<SettingScript>("SettingScript", [](SettingScript&, engine::Fields&) {});
    registry.op<SettingScript>("SettingScript", "SetSelectedI", &SettingScript::SetSelectedI);
}

}  // namespace game
