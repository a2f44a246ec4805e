#include "engine/core/World.h"
#include "game/battle/Playersc.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

void addKnightFields(engine::ScenarioDriver& driver, engine::World& world) {
    FieldGroup<Playersc> knight(
        driver, "knight.", [&world] { return world.findObjectOfType<Playersc>(); }, "(no knight)");
    using K = Playersc;
    // A test's knight: its health, attack, defence, stamina and parry gauge can be set.
    knight.settable("Health", &K::Health);
    knight.settable("ATK", &K::ATK);
    knight.settable("DEF", &K::DEF);
    knight.value<float>(
        "Stemina", [](K& k) -> float& { return k.stamina.Stemina; }, true);
    knight.value<float>(
        "ParringCount", [](K& k) -> float& { return k.parry.ParringCount; }, true);
    knight.member("MaxHealth", &K::MaxHealth);
    knight.value<float>(
        "MaxStemina", [](K& k) -> float& { return k.stamina.MaxStemina; }, false);
    knight.member("AddStemina", &K::AddStemina);
    knight.member("HitAddAttack", &K::HitAddAttack);
    knight.member("AttackRange", &K::AttackRange);
    knight.member("AttackCheckRange", &K::AttackCheckRange);
    knight.value<float>(
        "EnemyDistance", [](K& k) -> float& { return k.road.EnemyDistance; }, false);
    knight.value<float>(
        "ChestDistance", [](K& k) -> float& { return k.road.ChestDistance; }, false);
    knight.value<float>(
        "MaxParringCount", [](K& k) -> float& { return k.parry.MaxParringCount; }, false);
    knight.value<int32_t>(
        "Status", [](K& k) -> int32_t& { return k.road.Status; }, false);
    knight.value<int32_t>(
        "Moverange", [](K& k) -> int32_t& { return k.road.Moverange; }, false);
    knight.value<int32_t>(
        "HealStemSpeed", [](K& k) -> int32_t& { return k.stamina.HealStemSpeed; }, false);
    knight.value<int32_t>(
        "HealStemCount", [](K& k) -> int32_t& { return k.stamina.HealStemCount; }, false);
    knight.member("CriPro", &K::CriPro);
    knight.member("CriQuan", &K::CriQuan);
    knight.value<int32_t>(
        "HealCount", [](K& k) -> int32_t& { return k.effects.HealCount; }, false);
    knight.value<int32_t>(
        "DealCount", [](K& k) -> int32_t& { return k.effects.DealCount; }, false);
    knight.member("ParryingA", &K::ParryingA);
    knight.member("ParryingD", &K::ParryingD);
    knight.value<bool>(
        "ParringTiming", [](K& k) -> bool& { return k.parry.ParringTiming; }, false);
    knight.member("GJ", &K::GJ);
    knight.value<bool>(
        "HealStem", [](K& k) -> bool& { return k.stamina.HealStem; }, false);
    knight.member("Menuing", &K::Menuing);
    knight.member("TutoD", &K::TutoD);
    knight.read("item", [](K& k) { return fieldtext::text(k.item()); });
    knight.read("dead", [](K& k) { return fieldtext::text(k.dead()); });
    // The stats the round took from the account at its start.
    auto stat = [&](const std::string& name, int32_t KnightStats::*m) {
        knight.read("stats." + name, [m](K& k) { return fieldtext::text(k.stats.*m); });
    };
    stat("HitAddStemina", &KnightStats::HitAddStemina);
    stat("DeathShot", &KnightStats::DeathShot);
    stat("ParryingAttack", &KnightStats::ParryingAttack);
    stat("ParryingDefense", &KnightStats::ParryingDefense);
    stat("GGBG", &KnightStats::GGBG);
    stat("AddMove", &KnightStats::AddMove);
}

}  // namespace game
