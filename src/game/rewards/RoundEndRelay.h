#pragma once
// The buttons of the reward panel and the round menu call the round controller through this relay on
// their panel's root, since a panel template cannot name the controller's object: each operation goes
// to the scene's battle round end, or its boss round end when there is no battle controller.
// Data: {"type": "RoundEndRelay"}; buttons: {"target": {"ref": "."}, "op": "RoundEndRelay.MoveToRestart"}.

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

namespace game {

class RoundEndRelay : public engine::Component {
  public:
    std::string_view typeName() const override { return "RoundEndRelay"; }
};

void registerRoundEndRelay(engine::Registry& registry);

}  // namespace game
