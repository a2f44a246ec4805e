#pragma once
// The tutorial state of the controllers as scenario fields, read-only: "<p>.TutoD", "<p>.TutoDelay"
// and "<p>.TutorialCount" (0 while the table is unallocated), with p = "knight" (Playersc) and "boss"
// (BossScript). Without the controller in the scene a field reads "(no knight)" / "(no boss)".

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {

void addTutorialFields(engine::ScenarioDriver& driver, engine::World& world);

}  // namespace game
