/*
 * Sets the round controller's menu flag when the panel's animations report that it has opened or
 * closed. The controller reaches round_ through the field table as a required need, so both
 * operations use it without a null check.
 */
#include "game/presentation/StageMenuScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/presentation/RoundMenuState.h"

namespace game {

void StageMenuScript::MenuStart() {
    round_->setMenuing(true);
}

void StageMenuScript::MenuEnd() {
    round_->setMenuing(false);
    // Only a boss round has a duel to release, and bossAnimator() may still return null. The flag
    // is already cleared here, so menuOpen() no longer holds the duel back.
    if (round_->isBossRound())
        if (engine::Animator* anim = round_->bossAnimator()) anim->setSpeed(1);
    if (engine::GameObject* panel = gameObject().parent()) panel->setActive(false);
}

const engine::FieldTable<StageMenuScript>& StageMenuScript::fieldTable() {
    static const auto t = engine::FieldTable<StageMenuScript>().need(
        "the round's controller", engine::Need::Required, wiredRoundController,
        [](StageMenuScript& s, void* r) { s.round_ = static_cast<RoundMenuState*>(r); });
    return t;
}

void registerStageMenuScript(engine::Registry& registry) {
    registry.component("StageMenuScript", StageMenuScript::fieldTable());
    registry.op<StageMenuScript>("StageMenuScript", "MenuStart", &StageMenuScript::MenuStart);
    registry.op<StageMenuScript>("StageMenuScript", "MenuEnd", &StageMenuScript::MenuEnd);
}

}  // namespace game
