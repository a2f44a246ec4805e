#pragma once
// The round end as scenario fields, read from the scene's RoundEnd (the battle round's, else the boss
// round's): "round.RewardGold", "round.RewardAttribute" (settable, as a test's round amounts),
// "round.GoldTiming", "round.AttributeTiming", "round.RewardButtonEnable", "round.Moving",
// "round.Menuing", "round.UpdateAdRewardRandomCount". Outside a round every field reads "(no round)".

namespace engine {
class ScenarioDriver;
class World;
}  // namespace engine

namespace game {

void addRoundEndFields(engine::ScenarioDriver& driver, engine::World& world);

}  // namespace game
