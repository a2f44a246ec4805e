#pragma once
// The progression screens' fields for the scenario driver: shop.<Field>, inventory.<Field> and
// training.<Field>, read as text ("(no shop)" when the scene is not running), arrays by element
// (shop.Owned[1]).

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {
void addScreensFields(engine::ScenarioDriver& driver, engine::World& world);
}  // namespace game
