/*
 * Publishes the boss round's state to the scenario driver as text fields whose names start with
 * "boss.". Getters and setters look the BossScript up in the world on each use, so the fields can
 * be registered before a boss exists and follow whichever one the world then holds. Of the two
 * local helpers, read() registers a field with an empty setter and number() one that can also be
 * written.
 */
#include "game/boss/BossFields.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/boss/BossScript.h"

namespace game {

namespace {

std::string listText(const std::vector<int32_t>& v) {
    std::string s;
    // The separator goes in front of each number but the first: {4, 1, 7} gives "4 1 7", and an
    // empty list gives an empty text.
    for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
    return s;
}

bool parseFloat(const std::string& s, float& out) {
    // stof throws on text that does not begin with a number and on values beyond float's range;
    // both count as a refusal.
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        // stof stops at the first character it cannot use, so the whole text must have been
        // consumed: "12" passes, "12hp" is refused although out already holds 12.
        return used == s.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void addBossFields(engine::ScenarioDriver& driver, engine::World& world) {
    // Holds the world by reference, so the world must outlive the fields kept by the driver.
    auto boss = [&world]() { return world.findObjectOfType<BossScript>(); };
    auto read = [&](const std::string& name, std::function<std::string(BossScript&)> get) {
        driver.addField("boss." + name, {[boss, get] {
                                             BossScript* b = boss();
                                             return b ? get(*b) : std::string("(no boss)");
                                         },
                                         {}});
    };
    auto number = [&](const std::string& name, float BossPhases::*member) {
        driver.addField("boss." + name, {[boss, member] {
                                             BossScript* b = boss();
                                             return b ? engine::floatText(b->round.*member)
                                                      : std::string("(no boss)");
                                         },
                                         [boss, member](const std::string& v) {
                                             BossScript* b = boss();
                                             float f = 0;
                                             if (!b || !parseFloat(v, f)) return false;
                                             // Only the number changes: no gauge routine is
                                             // started here, so a bar keeps its fill until
                                             // something else redraws it.
                                             b->round.*member = f;
                                             return true;
                                         }});
    };
    auto text = [](bool b) { return std::string(b ? "true" : "false"); };

    read("Patterning", [](BossScript& b) { return std::to_string(b.duel.Patterning); });
    read("PatternStageSuccess", [text](BossScript& b) { return text(b.duel.PatternStageSuccess); });
    read("btns", [](BossScript& b) { return std::to_string(b.duel.btns); });
    read("count", [](BossScript& b) { return std::to_string(b.duel.count); });
    read("Lineorder", [](BossScript& b) { return listText(b.duel.Lineorder); });
    read("PlayerLineorder", [](BossScript& b) { return listText(b.duel.PlayerLineorder); });
    read("Phase", [](BossScript& b) { return std::to_string(b.round.Phase); });
    read("Menuing", [text](BossScript& b) { return text(b.Menuing); });
    number("Health", &BossPhases::Health);
    number("BHealth", &BossPhases::BHealth);
    number("ATK", &BossPhases::ATK);
    number("DEF", &BossPhases::DEF);
    for (int i = 0; i < BossPhases::kPhases; ++i) {
        std::string at = "[" + std::to_string(i) + "]";
        read("BAttack" + at, [i](BossScript& b) { return std::to_string(b.round.BAttack[i]); });
        read("BMaxHealth" + at, [i](BossScript& b) { return std::to_string(b.round.BMaxHealth[i]); });
        read("PatternStagePatNum" + at,
             [i](BossScript& b) { return std::to_string(b.PatternStagePatNum[i]); });
    }
}

}  // namespace game
