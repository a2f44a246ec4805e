#pragma once
// Relay on the treasure chest: its opening animation's GetReward event starts the round's reward
// sequence (getReward on the round controller), if the scene has one.
//
// Data: {"type": "ChestScript"} beside an Animator whose "open" trigger plays the opening.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

namespace game {

class ChestScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "ChestScript"; }
    void GetReward();
};

void registerChestScript(engine::Registry& registry);

}  // namespace game
