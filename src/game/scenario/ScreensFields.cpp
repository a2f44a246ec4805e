/*
 * Registers the shop, training and inventory controllers' fields through one template, so the
 * three groups differ only in component type and name.
 */
#include <string>

#include "engine/core/World.h"
#include "game/scenario/FieldGroup.h"
#include "game/scenario/ScenarioFields.h"
#include "game/screens/AttributeScript.h"
#include "game/screens/InventoryScript.h"
#include "game/screens/ShopScript.h"

namespace game {

namespace {

template <typename T>
void screen(engine::ScenarioDriver& driver, engine::World& world, const std::string& name) {
    // The name makes both the prefix and the missing text: "shop" gives "shop." and "(no shop)". T
    // has to offer a static fieldTable().
    FieldGroup<T>(
        driver, name + ".", [&world] { return world.findObjectOfType<T>(); }, "(no " + name + ")")
        .shownIn(T::fieldTable());
}

}  // namespace

void addScreensFields(engine::ScenarioDriver& driver, engine::World& world) {
    screen<ShopScript>(driver, world, "shop");
    screen<AttributeScript>(driver, world, "training");
    screen<InventoryScript>(driver, world, "inventory");
}

}  // namespace game
