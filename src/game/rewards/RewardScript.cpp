/*
 * Forwards animation events to the RoundEnd of the running round, to its controller's dialogue or
 * to the audio. It keeps no state: account and round are looked up at each call, and when no round
 * is found the event is dropped.
 */
#include "game/rewards/RewardScript.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/account/PlayerAccount.h"
#include "game/presentation/AudioScript.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEnd.h"
#include "game/rewards/RoundFind.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

const PlayerAccount::User* user(engine::World& world) {
    auto* pa = world.findObjectOfType<PlayerAccount>();
    return pa ? &pa->SelectedUser : nullptr;
}

}  // namespace

void RewardScript::GetReward() {
    const PlayerAccount::User* u = user(world());
    // Holds the count-up back while the tutorial is at another line. Without an account the test
    // fails and the count-up still starts, unlike NextText(), which then does nothing.
    if (u && u->Tutorialing && u->TutorialTextIndex != TutorialLine::GoldCountUp) return;
    if (RoundEnd* round = findRoundEnd(world(), false)) round->GetRewardGold();
}

void RewardScript::GetBossReward() {
    if (RoundEnd* round = findRoundEnd(world(), true)) round->GetRewardGold();
}

void RewardScript::NextText() {
    const PlayerAccount::User* u = user(world());
    if (!u || !u->Tutorialing) return;
    // Asks for the battle round, so this event does not advance a boss round's dialogue.
    if (RoundEnd* round = findRoundEnd(world(), false))
        if (round->controller()) round->controller()->NextText();
}

void RewardScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void registerRewardScript(engine::Registry& registry) {
    registry.component<RewardScript>("RewardScript");
    registry.op<RewardScript>("RewardScript", "GetReward", &RewardScript::GetReward);
    registry.op<RewardScript>("RewardScript", "GetBossReward", &RewardScript::GetBossReward);
    registry.op<RewardScript>("RewardScript", "NextText", &RewardScript::NextText);
    registry.op<RewardScript>("RewardScript", "getFX", &RewardScript::getFX);
}

}  // namespace game
