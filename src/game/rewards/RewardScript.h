#pragma once
// Relay of the reward panel's animation: starts the gold count-up, advances the tutorial dialogue and
// plays sounds. Data: {"type": "RewardScript"}.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Registry;
}

namespace game {

class AudioScript;
class PlayerAccount;
class RoundEnd;

class RewardScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "RewardScript"; }
    // Battle round: the gold count-up, outside the tutorial or at its line 42.
    void GetReward();
    // Boss round: the gold count-up.
    void GetBossReward();
    // In the tutorial: the battle controller's next dialogue line.
    void NextText();
    void getFX(int a);
    static const engine::FieldTable<RewardScript>& fieldTable();

  private:
    bool bossRound() const;
    RoundEnd* round_ = nullptr;
    PlayerAccount* account_ = nullptr;
    AudioScript* audio_ = nullptr;
};

void registerRewardScript(engine::Registry& registry);

}  // namespace game
