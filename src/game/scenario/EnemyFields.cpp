/*
 * Registers scenario fields for the enemies by their place on the road, for the knight's front
 * enemy and for the number of enemies. An index is a place and not an identity: the enemies are
 * found and sorted again at each access, so once the first has left the scene, enemy[0] reads the
 * one that was enemy[1].
 */
#include <algorithm>
#include <string>
#include <vector>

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
    // Stable, so enemies at the same x keep the order in which the world returned them.
    std::stable_sort(v.begin(), v.end(), [](EnemyScript* a, EnemyScript* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    return v;
}

}  // namespace

void addEnemyFields(engine::ScenarioDriver& driver, engine::World& world) {
    for (int i = 0; i < kEnemySlots; ++i) {
        FieldGroup<EnemyScript> enemy(
            driver, "enemy[" + std::to_string(i) + "].",
            [&world, i]() -> EnemyScript* {
                const std::vector<EnemyScript*> v = roadOrder(world);
                // With three enemies, indexes 0 to 2 find one and 3 to 9 give null, which reads
                // "(no enemy)".
                return size_t(i) < v.size() ? v[size_t(i)] : nullptr;
            },
            "(no enemy)");
        enemy.shownIn(EnemyScript::fieldTable());
    }
    FieldGroup<EnemyScript> front(
        driver, "enemy[front].",
        [&world]() -> EnemyScript* {
            Playersc* k = world.findObjectOfType<Playersc>();
            return k ? k->frontEnemy() : nullptr;
        },
        "(no enemy)");
    front.shownIn(EnemyScript::fieldTable());
    // Counts the whole list, not capped at kEnemySlots; the empty second function leaves the field
    // without a setter.
    driver.addField("enemies", {[&world] { return fieldtext::text(int32_t(roadOrder(world).size())); }, {}});
}

}  // namespace game
