/*
 * Opens and closes the round menu and takes the player out of the round to the hub, the same scene
 * or the next one. An exit is refused once Moving is set, then passes its tutorial gate and a
 * check that the round allows leaving, and ends in leaveFor, which starts the fade. Battle and
 * boss rounds share the methods but differ in when the back key is read and in whether a refused
 * press still clicks.
 */
#include "game/rewards/RoundEnd.h"

#include <charconv>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/StageMenuScript.h"
#include "game/rewards/RewardedVideo.h"
#include "game/rewards/RoundController.h"
#include "game/rewards/RoundEndShared.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

using namespace round_end;

namespace {}  // namespace

// ---- round menu and exits -------------------------------------------------------------------

void RoundEnd::getMenu(bool b) {
    engine::GameObject* panel = MenuPanel.get();
    // The tab triggers go to the object that carries StageMenuScript, which need not be the
    // panel's root.
    auto* relay = panel ? panel->getInChildren<StageMenuScript>() : nullptr;
    engine::ObjectRef relayObject = relay ? relay->gameObject().ref() : engine::ObjectRef();
    bool boss = controller_->isBossRound();
    // Closing only starts the tabUp animation; the panel is not deactivated here. That is why an
    // active panel with a closed menu counts as still animating further down.
    if (controller_->menuOpen()) {
        if (b) fx(SoundCode::Click);
        trigger(relayObject, "tabUp");
        return;
    }
    // The panel is still animating open or closed.
    if (!boss && panel->activeSelf()) return;
    placeAtCamera(*panel);
    // Over whatever the round has put on its canvas since it was built (the stage banner).
    panel->transform().setAsLastSibling();
    // Speed 0 holds the boss's animation where it is while the menu is up.
    if (boss)
        if (engine::Animator* duel = controller_->bossAnimator()) duel->setSpeed(0);
    panel->setActive(true);
    trigger(relayObject, "tabDown");
    if (boss) controller_->setMenuing(true);
}

// Toggles the menu, since getMenu closes an open one, and stays silent on closing. The key is
// ignored throughout the tutorial.
void RoundEnd::checkBackKey() {
    if (input_->backPressed() && !inTutorial()) getMenu(false);
}

// Battle rounds read the key here and boss rounds in frame. The two conditions exclude each other,
// so one press cannot be handled by both and toggle the menu twice.
void RoundEnd::fixedStep() {
    if (!controller_->isBossRound()) checkBackKey();
}

void RoundEnd::frame() {
    if (controller_->isBossRound()) checkBackKey();
}

bool RoundEnd::exitOpen() const {
    return RewardButtonEnable || controller_->menuOpen() || controller_->roundHealth() == 0;
}

void RoundEnd::leaveFor(int scene) {
    // Set before the fade starts, so a second press during the fade cannot start another scene
    // change.
    Moving = true;
    controller_->startFadeIn(scene);
}

bool RoundEnd::hubGateOpen() const {
    // In a boss tutorial the hub opens at one line, the one about the main menu button.
    if (controller_->isBossRound()) return !inTutorial() || tutorialLine() == TutorialLine::MainMenuButton;
    return !inTutorial();
}

bool RoundEnd::restartGateOpen() const {
    return !inTutorial();
}

void RoundEnd::MoveToMainMenu() {
    if (Moving || !hubGateOpen()) return;
    // A battle round clicks even if exitOpen then refuses; a boss round plays no click here.
    if (!controller_->isBossRound()) fx(SoundCode::Click);
    if (!exitOpen()) return;
    leaveFor(SceneCode::Hub);
}

void RoundEnd::MoveToRestart() {
    if (!controller_ || Moving || !restartGateOpen()) return;
    if (controller_->isBossRound()) {
        // The check comes before the click in a boss round and after it in a battle round, so only
        // the battle round answers a refused press with sound.
        if (!exitOpen()) return;
        fx(SoundCode::Click);
    } else {
        fx(SoundCode::Click);
        if (!exitOpen()) return;
    }
    leaveFor(world().scenes().current());
}

void RoundEnd::MoveToNextStage() {
    if (Moving) return;
    int scene = world().scenes().current();
    if (controller_->isBossRound()) {
        // Asks for RewardButtonEnable and not exitOpen: an open menu or a fallen knight lets the
        // player leave, but not move on.
        if (scene == SceneCode::LastStage || inTutorial() || !RewardButtonEnable) return;
        fx(SoundCode::Click);
    } else {
        if (!tutorialAllows(account_, {TutorialLine::NextStageButton}, controller_->getTutoD())) return;
        fx(SoundCode::Click);
        if (!RewardButtonEnable) return;
    }
    // The tutorial's own rounds are not stages of the selection.
    if (!inTutorial()) {
        // LastPlay gets the new index before SelectedStage moves, so both end up equal: from stage
        // 3, LastPlay(4) and then SelectedStage 4.
        account_->LastPlay(info_->SelectedStage + 1);
        info_->SelectedStage += 1;
    }
    leaveFor(scene + 1);
}

}  // namespace game
