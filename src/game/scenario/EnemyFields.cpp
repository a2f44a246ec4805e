#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"

namespace game {

namespace {

// The longest road has ten enemies.
constexpr int kEnemySlots = 10;

// The round's enemies still in the scene, in road order (nearest the knight's start first).
std::vector<EnemyScript*> roadOrder(engine::World& world) {
    std::vector<EnemyScript*> v = world.findObjectsOfType<EnemyScript>();
    std::stable_sort(v.begin(), v.end(), [](EnemyScript* a, EnemyScript* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    return v;
}

// The parent's y scale, as the set-up reads it.
int32_t sizeClass(const EnemyScript& e) {
    const engine::GameObject* parent = e.gameObject().parent();
    return sizeClassOf(parent ? parent->transform().localScale().y : 1.0f);
}

void addEnemy(FieldGroup<EnemyScript>& enemy) {
    using E = EnemyScript;
    using fieldtext::text;
    // A test's enemy: its health, attack and whether it may attack can be set.
    enemy.settable("Health", &E::Health);
    enemy.settable("ATK", &E::ATK);
    enemy.settable("PosAttack", &E::PosAttack);
    enemy.read("Kind", [](E& e) { return e.gameObject().name(); });
    enemy.read("Type", [](E& e) { return e.Type; });
    enemy.read("SizeClass", [](E& e) { return text(sizeClass(e)); });
    enemy.read("X", [](E& e) { return text(e.transform().position().x); });
    enemy.member("Code", &E::Code);
    enemy.member("MaxHealth", &E::MaxHealth);
    enemy.member("DEF", &E::DEF);
    enemy.member("Evasion", &E::Evasion);
    enemy.member("StunDur", &E::status, &EnemyAfflictions::StunDur);
    enemy.member("BloodDur", &E::status, &EnemyAfflictions::BloodDur);
    enemy.member("Speed", &E::Speed);
    enemy.member("ATKSpeed", &E::ATKSpeed);
    enemy.member("AwakeDistance", &E::AwakeDistance);
    enemy.member("BattleDistance", &E::BattleDistance);
    enemy.member("Stunning", &E::status, &EnemyAfflictions::Stunning);
    enemy.member("Blooding", &E::status, &EnemyAfflictions::Blooding);
    enemy.member("Freezing", &E::status, &EnemyAfflictions::Freezing);
    enemy.member("Stoned", &E::status, &EnemyAfflictions::Stoned);
}

}  // namespace

void addEnemyFields(engine::ScenarioDriver& driver, engine::World& world) {
    for (int i = 0; i < kEnemySlots; ++i) {
        FieldGroup<EnemyScript> enemy(
            driver, "enemy[" + std::to_string(i) + "].",
            [&world, i]() -> EnemyScript* {
                const std::vector<EnemyScript*> v = roadOrder(world);
                return size_t(i) < v.size() ? v[size_t(i)] : nullptr;
            },
            "(no enemy)");
        addEnemy(enemy);
    }
    FieldGroup<EnemyScript> front(
        driver, "enemy[front].",
        [&world]() -> EnemyScript* {
            Playersc* k = world.findObjectOfType<Playersc>();
            return k ? k->frontEnemy() : nullptr;
        },
        "(no enemy)");
    addEnemy(front);
    driver.addField("enemies", {[&world] { return fieldtext::text(int32_t(roadOrder(world).size())); }, {}});
}

}  // namespace game
