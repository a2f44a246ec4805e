#include <string>

#include "engine/core/World.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"
#include "game/rewards/RoundFind.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addRoundEndFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<RoundEnd> round(
        driver, "round.", [&world] { return findAnyRoundEnd(world); }, "(no round)");
    using fieldtext::text;
    // A test's round amounts.
    round.value<int32_t>(
        "RewardGold", [](RoundEnd& r) -> int32_t& { return r.RewardGold; }, true);
    round.value<int32_t>(
        "RewardAttribute", [](RoundEnd& r) -> int32_t& { return r.RewardAttribute; }, true);
    round.read("GoldTiming", [](RoundEnd& r) { return text(r.GoldTiming); });
    round.read("AttributeTiming", [](RoundEnd& r) { return text(r.AttributeTiming); });
    round.read("RewardButtonEnable", [](RoundEnd& r) { return text(r.RewardButtonEnable); });
    round.read("Moving", [](RoundEnd& r) { return text(r.Moving); });
    round.read("Menuing", [](RoundEnd& r) { return text(r.controller() && r.controller()->menuOpen()); });
    round.read("UpdateAdRewardRandomCount", [](RoundEnd& r) { return text(r.UpdateAdRewardRandomCount); });
}

}  // namespace game
