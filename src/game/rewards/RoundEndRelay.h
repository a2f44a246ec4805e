#pragma once
// The buttons of the reward panel and the round menu call the round controller through this relay on
// their panel's root, since a panel template cannot name the controller's object: each operation goes
// to the scene's round end, wired when the scene is built.
// Data: {"type": "RoundEndRelay"}; buttons: {"target": {"ref": "."}, "op": "RoundEndRelay.MoveToRestart"}.
// With "RetryButton" / "HubButton" (refs, optional) those buttons show, when the panel first appears,
// only where the exit's tutorial gate lets them through (the defeat plate in the tutorial rounds).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
}

namespace game {

class RoundEnd;

class RoundEndRelay : public engine::Component {
  public:
    std::string_view typeName() const override { return "RoundEndRelay"; }
    static const engine::FieldTable<RoundEndRelay>& fieldTable();
    RoundEnd* round() const { return round_; }
    void sceneStart() override;

    engine::ObjectRef RetryButton, HubButton;

  private:
    RoundEnd* round_ = nullptr;
};

void registerRoundEndRelay(engine::Registry& registry);

}  // namespace game
