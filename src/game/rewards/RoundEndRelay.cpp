/*
 * Forwards a panel's button operations to the scene's RoundEnd and hides the exits whose tutorial
 * gate is closed.
 */
#include "game/rewards/RoundEndRelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/rewards/RoundEnd.h"

namespace game {

// Visibility is set once, from the tutorial line at that moment; a reference left out of the data
// is skipped.
void RoundEndRelay::sceneStart() {
    if (engine::GameObject* b = RetryButton.get()) b->setActive(round_->restartGateOpen());
    if (engine::GameObject* b = HubButton.get()) b->setActive(round_->hubGateOpen());
}

const engine::FieldTable<RoundEndRelay>& RoundEndRelay::fieldTable() {
    static const auto t = engine::FieldTable<RoundEndRelay>()
                              .component(&RoundEndRelay::round_)
                              .ref("RetryButton", &RoundEndRelay::RetryButton)
                              .ref("HubButton", &RoundEndRelay::HubButton);
    return t;
}

void registerRoundEndRelay(engine::Registry& registry) {
    registry.component("RoundEndRelay", RoundEndRelay::fieldTable());
    // The cast holds because these operations are registered under RoundEndRelay alone.
    for (const auto& op : RoundEnd::panelOperations())
        registry.addOp("RoundEndRelay", op.name, [fn = op.fn](engine::Component& c, const engine::OpArg&) {
            (static_cast<RoundEndRelay&>(c).round()->*fn)();
        });
}

}  // namespace game
