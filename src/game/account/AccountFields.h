#pragma once
// The account as scenario fields: "account.GameGold", "account.ItemOwned[3]", "account.sound", ...
// Setting a field changes the in-memory account and saves it, as the game's own operations do.

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {

void addAccountFields(engine::ScenarioDriver& driver, engine::World& world);

}  // namespace game
