/*
 * Hands the number given to SetSelectedI straight to the hub's setSelectedI and keeps no state of
 * its own. The field table fills main_, which must be set before the operation is called.
 */
#include "game/screens/SettingScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/screens/MainScript.h"

namespace game {

void SettingScript::SetSelectedI(int a) {
    main_->setSelectedI(a);
}

const engine::FieldTable<SettingScript>& SettingScript::fieldTable() {
    static const auto t = engine::FieldTable<SettingScript>().component(&SettingScript::main_);
    return t;
}

void registerSettingScript(engine::Registry& registry) {
    registry.component("SettingScript", SettingScript::fieldTable());
    registry.op<SettingScript>("SettingScript", "SetSelectedI", &SettingScript::SetSelectedI);
}

}  // namespace game
