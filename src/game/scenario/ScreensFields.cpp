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
FieldGroup<T> screen(engine::ScenarioDriver& driver, engine::World& world, const std::string& name) {
    return FieldGroup<T>(
        driver, name + ".", [&world] { return world.findObjectOfType<T>(); }, "(no " + name + ")");
}

template <typename T>
void numbers(FieldGroup<T>& group, std::initializer_list<std::pair<const char*, int32_t T::*>> members) {
    for (auto [name, member] : members)
        group.read(name, [member = member](T& c) { return fieldtext::text(c.*member); });
}

}  // namespace

void addScreensFields(engine::ScenarioDriver& driver, engine::World& world) {
    auto shop = screen<ShopScript>(driver, world, "shop");
    numbers(shop, {{"Selected", &ShopScript::Selected},
                   {"ExSelected", &ShopScript::ExSelected},
                   {"Equipped", &ShopScript::Equipped},
                   {"UpdateShopCount", &ShopScript::UpdateShopCount},
                   {"UpdatePlayerCount", &ShopScript::UpdatePlayerCount}});
    shop.read("Fadef", [](ShopScript& s) { return fieldtext::text(s.Fadef()); });
    for (int i = 0; i < GameInfo::EquipmentCount; ++i)
        shop.read("Owned[" + std::to_string(i) + "]",
                  [i](ShopScript& s) { return s.Owned ? fieldtext::text((*s.Owned)[i]) : "(none)"; });

    auto training = screen<AttributeScript>(driver, world, "training");
    numbers(training, {{"Selected", &AttributeScript::Selected},
                       {"ExSelected", &AttributeScript::ExSelected},
                       {"PlayerAP", &AttributeScript::PlayerAP},
                       {"UpdateAttributeCount", &AttributeScript::UpdateAttributeCount},
                       {"UpdatePlayerCount", &AttributeScript::UpdatePlayerCount}});
    training.read("Fadef", [](AttributeScript& s) { return fieldtext::text(s.Fadef()); });

    using I = InventoryScript;
    auto inventory = screen<I>(driver, world, "inventory");
    numbers(inventory, {{"SelectedItem", &I::SelectedItem},
                        {"UpdateSelectedCount", &I::UpdateSelectedCount},
                        {"UpdatePlayerCount", &I::UpdatePlayerCount},
                        {"Owned", &I::Owned},
                        {"OwnedMax", &I::OwnedMax},
                        {"SelectedStageNumber", &I::SelectedStageNumber},
                        {"Attack", &I::Attack},
                        {"Shield", &I::Shield},
                        {"Health", &I::Health},
                        {"Stemina", &I::Stemina}});
    inventory.read("StageDownActive", [](I& s) { return fieldtext::text(s.StageDownActive); });
    inventory.read("StageUpActive", [](I& s) { return fieldtext::text(s.StageUpActive); });
    inventory.read("Fadef", [](I& s) { return fieldtext::text(s.Fadef()); });
}

}  // namespace game
