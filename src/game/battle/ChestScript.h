#pragma once
// Relay on the treasure chest: its opening animation's GetReward event starts the round's reward
// sequence (getReward on the round's end).
//
// Data: {"type": "ChestScript"} beside an Animator whose "open" trigger plays the opening.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Registry;
}

namespace game {

class ChestScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "ChestScript"; }
    void GetReward();
    static const engine::FieldTable<ChestScript>& fieldTable();

  private:
    class RoundEnd* round_ = nullptr;
};

void registerChestScript(engine::Registry& registry);

}  // namespace game
