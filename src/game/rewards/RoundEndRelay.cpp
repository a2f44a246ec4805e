#include "game/rewards/RoundEndRelay.h"

#include <utility>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/rewards/RoundEnd.h"
#include "game/rewards/RoundFind.h"

namespace game {

void registerRoundEndRelay(engine::Registry& registry) {
    registry.component<RoundEndRelay>("RoundEndRelay");
    using Fn = void (RoundEnd::*)();
    const std::pair<const char*, Fn> ops[] = {
        {"getGoldTiming", &RoundEnd::getGoldTiming},
        {"getAttributeTiming", &RoundEnd::getAttributeTiming},
        {"getMenu", static_cast<Fn>(&RoundEnd::getMenu)},
        {"MoveToMainMenu", &RoundEnd::MoveToMainMenu},
        {"MoveToRestart", &RoundEnd::MoveToRestart},
        {"MoveToNextStage", &RoundEnd::MoveToNextStage},
        {"getAdRandom", &RoundEnd::getAdRandom},
    };
    for (auto [name, fn] : ops)
        registry.addOp("RoundEndRelay", name, [fn](engine::Component& c, const engine::OpArg&) {
            if (RoundEnd* r = findAnyRoundEnd(c.world())) (r->*fn)();
        });
}

}  // namespace game
