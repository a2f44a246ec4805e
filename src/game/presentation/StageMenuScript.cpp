/*
 * Lets the menu panel's animations switch the menu flag of whichever round controller the scene
 * has. The controller is looked up on each call, so no reference to it is kept here.
 */
#include "game/presentation/StageMenuScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/presentation/RoundMenuState.h"

namespace game {

void StageMenuScript::MenuStart() {
    if (RoundMenuState* round = findRoundController(world())) round->setMenuing(true);
}

void StageMenuScript::MenuEnd() {
    if (RoundMenuState* round = findRoundController(world())) {
        round->setMenuing(false);
        // The banner's BossStart returns without effect while the menu is open, so closing the
        // menu has to set the duel going.
        if (round->isBossRound())
            if (engine::Animator* anim = round->bossAnimator()) anim->setSpeed(1);
    }
    // Lies outside the controller check, so the panel is hidden even in a scene without a round
    // controller.
    if (engine::GameObject* panel = gameObject().parent()) panel->setActive(false);
}

void registerStageMenuScript(engine::Registry& registry) {
    registry.component<StageMenuScript>("StageMenuScript");
    registry.op<StageMenuScript>("StageMenuScript", "MenuStart", &StageMenuScript::MenuStart);
    registry.op<StageMenuScript>("StageMenuScript", "MenuEnd", &StageMenuScript::MenuEnd);
}

}  // namespace game
