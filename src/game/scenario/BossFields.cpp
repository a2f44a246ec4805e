/*
 * Exposes the state of the boss fight as scenario fields. Values come from the script itself and
 * from its duel and round parts. Most are turned into text by read, while the health, attack and
 * defence numbers are handed over by reference through value.
 */
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/boss/BossScript.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

namespace {

// Joins the numbers with single spaces: 3, 1, 2 becomes "3 1 2", and an empty list gives an empty
// text.
std::string listText(const std::vector<int32_t>& v) {
    std::string s;
    // An empty s marks the first number, which is why no space leads or trails.
    for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
}

}  // namespace

void addBossFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<BossScript> boss(
        driver, "boss.", [&world] { return world.findObjectOfType<BossScript>(); }, "(no boss)");
    using fieldtext::text;
    boss.read("Patterning", [](BossScript& b) { return text(b.duel.Patterning); });
    boss.read("PatternStageSuccess", [](BossScript& b) { return text(b.duel.PatternStageSuccess); });
    boss.read("btns", [](BossScript& b) { return text(b.duel.btns); });
    boss.read("count", [](BossScript& b) { return text(b.duel.count); });
    boss.read("Lineorder", [](BossScript& b) { return listText(b.duel.Lineorder); });
    boss.read("PlayerLineorder", [](BossScript& b) { return listText(b.duel.PlayerLineorder); });
    boss.read("Phase", [](BossScript& b) { return text(b.round.Phase); });
    boss.read("Menuing", [](BossScript& b) { return text(b.Menuing); });
    // A test's knight or boss.
    boss.value<float>(
        "Health", [](BossScript& b) -> float& { return b.round.Health; }, true);
    // The float& return type hands over the member itself; without it the lambda would return a
    // copy.
    boss.value<float>(
        "BHealth", [](BossScript& b) -> float& { return b.round.BHealth; }, true);
    boss.value<float>(
        "ATK", [](BossScript& b) -> float& { return b.round.ATK; }, true);
    boss.value<float>(
        "DEF", [](BossScript& b) -> float& { return b.round.DEF; }, true);
    // One set of fields per phase, numbered from 0, so the first phase's attack is BAttack[0].
    for (int i = 0; i < BossPhases::kPhases; ++i) {
        const std::string at = "[" + std::to_string(i) + "]";
        // The getters copy i because they run after the loop has ended.
        boss.read("BAttack" + at, [i](BossScript& b) { return text(b.round.BAttack[size_t(i)]); });
        boss.read("BMaxHealth" + at, [i](BossScript& b) { return text(b.round.BMaxHealth[size_t(i)]); });
        boss.read("PatternStagePatNum" + at,
                  [i](BossScript& b) { return text(b.PatternStagePatNum[size_t(i)]); });
    }
}

}  // namespace game
