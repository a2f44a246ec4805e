#pragma once
// Relay on the round menu panel, called by its "tabDown"/"tabUp" animations: MenuStart marks the round
// controller's menu open; MenuEnd marks it closed, releases a boss round's duel animation (speed 1) and
// deactivates the menu panel (the parent of this object).
//
// Data: {"type": "StageMenuScript"}.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Registry;
}

namespace game {

class RoundMenuState;

class StageMenuScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "StageMenuScript"; }
    void MenuStart();
    void MenuEnd();
    static const engine::FieldTable<StageMenuScript>& fieldTable();

  private:
    RoundMenuState* round_ = nullptr;
};

void registerStageMenuScript(engine::Registry& registry);

}  // namespace game
