/*
 * Publishes the reward amounts, timings and flags of a RoundEnd under "round.". The object comes
 * from findAnyRoundEnd at each access, and only the two reward amounts can be set.
 */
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
    round.settable("RewardGold", &RoundEnd::RewardGold);
    round.settable("RewardAttribute", &RoundEnd::RewardAttribute);
    round.member("GoldTiming", &RoundEnd::GoldTiming);
    round.member("AttributeTiming", &RoundEnd::AttributeTiming);
    round.member("RewardButtonEnable", &RoundEnd::RewardButtonEnable);
    round.member("Moving", &RoundEnd::Moving);
    // The controller is tested before menuOpen() is called, so a round end without one reads
    // "false".
    round.read("Menuing", [](RoundEnd& r) { return text(r.controller() && r.controller()->menuOpen()); });
    round.member("UpdateAdRewardRandomCount", &RoundEnd::UpdateAdRewardRandomCount);
}

}  // namespace game
