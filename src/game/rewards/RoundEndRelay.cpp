#include "game/rewards/RoundEndRelay.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/rewards/RoundEnd.h"

namespace game {

const engine::FieldTable<RoundEndRelay>& RoundEndRelay::fieldTable() {
    static const auto t = engine::FieldTable<RoundEndRelay>().component(&RoundEndRelay::round_);
    return t;
}

void registerRoundEndRelay(engine::Registry& registry) {
    registry.component("RoundEndRelay", RoundEndRelay::fieldTable());
    for (const auto& op : RoundEnd::panelOperations())
        registry.addOp("RoundEndRelay", op.name, [fn = op.fn](engine::Component& c, const engine::OpArg&) {
            (static_cast<RoundEndRelay&>(c).round()->*fn)();
        });
}

}  // namespace game
