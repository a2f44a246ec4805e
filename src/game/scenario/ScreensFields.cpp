#include "game/scenario/ScreensFields.h"

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/scenario/ScenarioDriver.h"
#include "game/screens/AttributeScript.h"
#include "game/screens/InventoryScript.h"
#include "game/screens/ShopScript.h"

namespace game {

namespace {

std::string text(bool b) {
    return b ? "true" : "false";
}

// Registers read-only fields "<prefix>.<name>" of the controller T found in the world.
template <class T>
class Reader {
  public:
    Reader(engine::ScenarioDriver& driver, engine::World& world, std::string prefix)
        : driver_(driver), world_(world), prefix_(std::move(prefix)) {}

    void operator()(const std::string& name, std::function<std::string(T&)> get) const {
        engine::World* w = &world_;
        std::string none = "(no " + prefix_ + ")";
        driver_.addField(prefix_ + "." + name, {[w, get, none] {
                                                    T* c = w->findObjectOfType<T>();
                                                    return c ? get(*c) : none;
                                                },
                                                {}});
    }
    void number(const std::string& name, int32_t T::*member) const {
        (*this)(name, [member](T& c) { return std::to_string(c.*member); });
    }
    void flag(const std::string& name, bool T::*member) const {
        (*this)(name, [member](T& c) { return text(c.*member); });
    }

  private:
    engine::ScenarioDriver& driver_;
    engine::World& world_;
    std::string prefix_;
};

std::string at(int i) {
    return "[" + std::to_string(i) + "]";
}

void addShopFields(engine::ScenarioDriver& driver, engine::World& world) {
    Reader<ShopScript> read(driver, world, "shop");
    read.number("Selected", &ShopScript::Selected);
    read.number("ExSelected", &ShopScript::ExSelected);
    read.number("Equipped", &ShopScript::Equipped);
    read.number("UpdateShopCount", &ShopScript::UpdateShopCount);
    read.number("UpdatePlayerCount", &ShopScript::UpdatePlayerCount);
    read("Fadef", [](ShopScript& s) { return text(s.Fadef()); });
    for (int i = 0; i < GameInfo::EquipmentCount; ++i)
        read("Owned" + at(i), [i](ShopScript& s) { return s.Owned ? text((*s.Owned)[i]) : "(none)"; });
}

void addTrainingFields(engine::ScenarioDriver& driver, engine::World& world) {
    Reader<AttributeScript> read(driver, world, "training");
    read.number("Selected", &AttributeScript::Selected);
    read.number("ExSelected", &AttributeScript::ExSelected);
    read.number("PlayerAP", &AttributeScript::PlayerAP);
    read.number("UpdateAttributeCount", &AttributeScript::UpdateAttributeCount);
    read.number("UpdatePlayerCount", &AttributeScript::UpdatePlayerCount);
    read("Fadef", [](AttributeScript& s) { return text(s.Fadef()); });
}

void addInventoryFields(engine::ScenarioDriver& driver, engine::World& world) {
    using I = InventoryScript;
    Reader<I> read(driver, world, "inventory");
    for (auto [name, member] : {std::pair{"SelectedItem", &I::SelectedItem},
                                {"UpdateSelectedCount", &I::UpdateSelectedCount},
                                {"UpdatePlayerCount", &I::UpdatePlayerCount},
                                {"Owned", &I::Owned},
                                {"OwnedMax", &I::OwnedMax},
                                {"SelectedStageNumber", &I::SelectedStageNumber},
                                {"Attack", &I::Attack},
                                {"Shield", &I::Shield},
                                {"Health", &I::Health},
                                {"Stemina", &I::Stemina}})
        read.number(name, member);
    read.flag("StageDownActive", &I::StageDownActive);
    read.flag("StageUpActive", &I::StageUpActive);
    read("Fadef", [](I& s) { return text(s.Fadef()); });
}

}  // namespace

void addScreensFields(engine::ScenarioDriver& driver, engine::World& world) {
    addShopFields(driver, world);
    addTrainingFields(driver, world);
    addInventoryFields(driver, world);
}

}  // namespace game
