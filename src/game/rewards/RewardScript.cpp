/*
 * Passes the reward panel's animation events on to the round end, the round controller and the
 * audio. Events for the other kind of round do nothing, so a panel's event cannot start the
 * count-up in the wrong round. The three targets are wired by the field table, and the class keeps
 * no state of its own.
 */
#include "game/rewards/RewardScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/presentation/AudioScript.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

// The battle panel's events act in battle rounds only, the boss panel's in boss rounds.
bool RewardScript::bossRound() const {
    return round_->controller()->isBossRound();
}

void RewardScript::GetReward() {
    const PlayerAccount::User& u = account_->SelectedUser;
    // In the tutorial the count-up waits for its own dialogue line; an event arriving at any other
    // line is dropped, not queued.
    if (u.Tutorialing && u.TutorialTextIndex != TutorialLine::GoldCountUp) return;
    if (!bossRound()) round_->GetRewardGold();
}

void RewardScript::GetBossReward() {
    if (bossRound()) round_->GetRewardGold();
}

// Needs both the tutorial and a battle round; otherwise the event is ignored and the dialogue
// stays where it is.
void RewardScript::NextText() {
    if (!account_->SelectedUser.Tutorialing) return;
    if (!bossRound()) round_->controller()->NextText();
}

void RewardScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<RewardScript>& RewardScript::fieldTable() {
    static const auto t = engine::FieldTable<RewardScript>()
                              .component(&RewardScript::round_)
                              .component(&RewardScript::account_)
                              .component(&RewardScript::audio_);
    return t;
}

void registerRewardScript(engine::Registry& registry) {
    registry.component("RewardScript", RewardScript::fieldTable());
    registry.op<RewardScript>("RewardScript", "GetReward", &RewardScript::GetReward);
    registry.op<RewardScript>("RewardScript", "GetBossReward", &RewardScript::GetBossReward);
    registry.op<RewardScript>("RewardScript", "NextText", &RewardScript::NextText);
    registry.op<RewardScript>("RewardScript", "getFX", &RewardScript::getFX);
}

}  // namespace game
