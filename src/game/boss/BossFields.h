#pragma once
// The boss round as scenario fields, read from the scene's BossScript: "boss.Patterning",
// "boss.PatternStageSuccess", "boss.btns", "boss.count", "boss.Lineorder" and "boss.PlayerLineorder"
// (cube numbers separated by spaces), "boss.Health", "boss.BHealth", "boss.ATK", "boss.DEF", "boss.Phase",
// "boss.BAttack[i]", "boss.BMaxHealth[i]", "boss.PatternStagePatNum[i]", "boss.Menuing". ATK, DEF,
// Health and BHealth can be set (a test's knight or boss); the others only read. Outside a boss round
// every field reads "(no boss)".

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {

void addBossFields(engine::ScenarioDriver& driver, engine::World& world);

}  // namespace game
