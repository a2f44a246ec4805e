#pragma once
// The relay on the hub's settings panel and diamond screen (and the tutorial stage panel): their
// closing animations hand the hub's input back through SetSelectedI with the value bound in the scene.
//
// Data: {"type": "SettingScript"}. Wired: the hub's controller.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Registry;
}

namespace game {

class MainScript;

class SettingScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "SettingScript"; }
    // MainScript.SelectedI <- a.
    void SetSelectedI(int a);

    static const engine::FieldTable<SettingScript>& fieldTable();

  private:
    MainScript* main_ = nullptr;
};

void registerSettingScript(engine::Registry& registry);

}  // namespace game
