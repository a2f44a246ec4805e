/*
 * Gives the relay one operation for each entry of RoundEnd::panelOperations; a press looks up the
 * round end at that moment and does nothing if none is found.
 */
#include "game/rewards/RoundEndRelay.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/rewards/RoundEnd.h"
#include "game/rewards/RoundFind.h"

namespace game {

void registerRoundEndRelay(engine::Registry& registry) {
    registry.component<RoundEndRelay>("RoundEndRelay");
    for (const auto& op : RoundEnd::panelOperations())
        registry.addOp("RoundEndRelay", op.name, [fn = op.fn](engine::Component& c, const engine::OpArg&) {
            if (RoundEnd* r = findAnyRoundEnd(c.world())) (r->*fn)();
        });
}

}  // namespace game
