/*
 * Registers the round end's values with the scenario driver. Each access finds the round end again
 * through findAnyRoundEnd, so no pointer is kept and the fields follow a change of scene. The
 * helpers read, amount and flag build the getters; amount alone also supplies a setter.
 */
#include "game/rewards/RoundEndFields.h"

#include <charconv>
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"
#include "game/rewards/RoundFind.h"

namespace game {

void addRoundEndFields(engine::ScenarioDriver& driver, engine::World& world) {
    // World is held by reference, so it must outlive the fields registered here.
    auto round = [&world]() { return findAnyRoundEnd(world); };
    auto read = [&](const std::string& name, std::function<std::string(RoundEnd&)> get) {
        // The callbacks copy round and get, because both are locals that are gone by the time the
        // driver calls.
        driver.addField("round." + name, {[round, get] {
                                              RoundEnd* r = round();
                                              return r ? get(*r) : std::string("(no round)");
                                          },
                                          {}});
    };
    auto amount = [&](const std::string& name, int32_t RoundEnd::*member) {
        driver.addField("round." + name,
                        {[round, member] {
                             RoundEnd* r = round();
                             return r ? std::to_string(r->*member) : std::string("(no round)");
                         },
                         [round, member](const std::string& v) {
                             RoundEnd* r = round();
                             int32_t n = 0;
                             auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                             // The whole text must be one number that fits: "12" is stored, while
                             // "12x", an empty text or a value beyond 32 bits is refused and
                             // leaves the amount as it was.
                             if (!r || ec != std::errc() || p != v.data() + v.size()) return false;
                             r->*member = n;
                             return true;
                         }});
    };
    auto flag = [&](const std::string& name, bool RoundEnd::*member) {
        // Going through read, with its empty setter, keeps the flags read-only.
        read(name, [member](RoundEnd& r) { return std::string(r.*member ? "true" : "false"); });
    };
    amount("RewardGold", &RoundEnd::RewardGold);
    amount("RewardAttribute", &RoundEnd::RewardAttribute);
    flag("GoldTiming", &RoundEnd::GoldTiming);
    flag("AttributeTiming", &RoundEnd::AttributeTiming);
    flag("RewardButtonEnable", &RoundEnd::RewardButtonEnable);
    flag("Moving", &RoundEnd::Moving);
    read("Menuing", [](RoundEnd& r) {
        // The menu state belongs to the controller, so a round end without one reads "false".
        return std::string(r.controller() && r.controller()->menuOpen() ? "true" : "false");
    });
    read("UpdateAdRewardRandomCount",
         [](RoundEnd& r) { return std::to_string(r.UpdateAdRewardRandomCount); });
}

}  // namespace game
