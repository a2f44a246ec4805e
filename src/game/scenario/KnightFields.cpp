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
    knight.settable("Stemina", &K::stamina, &StaminaGauge::Stemina);
    knight.settable("ParringCount", &K::parry, &ParryGauge::ParringCount);
    knight.member("MaxHealth", &K::MaxHealth);
    knight.member("MaxStemina", &K::stamina, &StaminaGauge::MaxStemina);
    knight.member("AddStemina", &K::AddStemina);
    knight.member("HitAddAttack", &K::HitAddAttack);
    knight.member("AttackRange", &K::AttackRange);
    knight.member("AttackCheckRange", &K::AttackCheckRange);
    knight.member("EnemyDistance", &K::road, &RoadState::EnemyDistance);
    knight.member("ChestDistance", &K::road, &RoadState::ChestDistance);
    knight.member("MaxParringCount", &K::parry, &ParryGauge::MaxParringCount);
    knight.member("Status", &K::road, &RoadState::Status);
    knight.member("Moverange", &K::road, &RoadState::Moverange);
    knight.member("HealStemSpeed", &K::stamina, &StaminaGauge::HealStemSpeed);
    knight.member("HealStemCount", &K::stamina, &StaminaGauge::HealStemCount);
    knight.member("CriPro", &K::CriPro);
    knight.member("CriQuan", &K::CriQuan);
    knight.member("HealCount", &K::effects, &TimedEffects::HealCount);
    knight.member("DealCount", &K::effects, &TimedEffects::DealCount);
    knight.member("ParryingA", &K::ParryingA);
    knight.member("ParryingD", &K::ParryingD);
    knight.member("ParringTiming", &K::parry, &ParryGauge::ParringTiming);
    knight.member("GJ", &K::GJ);
    knight.member("HealStem", &K::stamina, &StaminaGauge::HealStem);
    knight.member("Menuing", &K::Menuing);
    knight.read("FelledBy", [](K& k) { return k.FelledBy; });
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
