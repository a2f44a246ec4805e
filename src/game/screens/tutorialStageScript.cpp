/*
 * Runs the tutorial's own stage panel, where presses count only on the tutorial line that expects
 * them. UnlockTutoStage opens the round, SelectTutorialStage shows its rewards and arms the play
 * button, and NextPage takes presses on the panel itself. The line number in the account is the
 * shared state that decides which of them may act, and main_->NextText moves it on.
 */
#include "game/screens/tutorialStageScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/UIRect.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/HubPanels.h"
#include "game/screens/MainScript.h"
#include "game/screens/ScreenKit.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

// Opens the first round only; the second button, the boss, keeps its lock.
void tutorialStageScript::UnlockTutoStage() {
    hub_panels::swap(*roundLocks_[0], "lock", "Unlock");
    // The stars start at the button's centre on the screen: x 100 and width 80 give 140.
    const engine::Rect r = roundRects_[0]->screenRect();
    screen_kit::starAt(world(), *camera_, *StarParticle, {r.x + r.w / 2, r.y + r.h / 2}, StarParticleDummy);
}

// Any other line ignores the press, so once the tutorial has moved on, pressing the round again
// neither restarts the count nor skips a line.
void tutorialStageScript::SelectTutorialStage() {
    if (account_->SelectedUser.TutorialTextIndex != TutorialLine::TutorialRoundButton) return;
    getFX(SoundCode::Click);
    // The routine carries on from this counter, so it has to be zero before the start.
    UpdateRewardCount = 0;
    startRoutine(UpdateReward());
    hub_panels::swap(*playLook_, "Deactive", "Active");
    main_->NextText();
}

void tutorialStageScript::NextPage() {
    const PlayerAccount::User& u = account_->SelectedUser;
    if (!u.Tutorialing) return;
    // A press on the panel is the press of the lines that wait for one while it is open (3 and 12).
    // At 13 only the round button moves on, and at 16 only the play button: a press that moved
    // those on would leave the hub at a line nothing there answers.
    const int line = u.TutorialTextIndex;
    // Without this check a press on the panel would also advance lines that belong to a certain
    // button.
    if (line != TutorialLine::TutorialStagePanel && line != TutorialLine::StagePanelPress) return;
    main_->NextText();
}

// Counts the two fixed rewards up one step per call, then starts itself again until count_up
// reports the end. UpdateRewardCount carries the progress from step to step.
engine::Routine tutorialStageScript::UpdateReward() {
    count_up::step({{*SelectedStageText[0], kRewardGold}, {*SelectedStageText[1], kRewardAttribute}},
                   UpdateRewardCount);
    ++UpdateRewardCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateRewardCount)) startRoutine(UpdateReward());
}

void tutorialStageScript::getFX(int a) {
    audio_->getFX(a);
}

// Keeps the plain object references; the field table resolves the same names to the components the
// code works with.
void tutorialStageScript::read(tutorialStageScript& t, engine::Fields& f) {
    f.refs("StageButton", t.StageButton);
    f.ref("PlayButton", t.PlayButton);
}

// "StageButton" is bound twice here, once for the Animators that show the lock and once for the
// rectangles that place the stars. Index 0 must mean the same button in both.
const engine::FieldTable<tutorialStageScript>& tutorialStageScript::fieldTable() {
    using T = tutorialStageScript;
    static const auto t = engine::FieldTable<T>()
                              .read(&T::read)
                              .tmpl("StarParticle", &T::StarParticle, engine::Need::Required)
                              .component(&T::account_)
                              .component(&T::audio_)
                              .component(&T::main_)
                              .tagged("MainCamera", &T::camera_)
                              .refsTo("StageButton", &T::roundLocks_)
                              .refsTo("StageButton", &T::roundRects_)
                              .refTo("PlayButton", &T::playLook_)
                              .refsTo("SelectedStageText", &T::SelectedStageText);
    return t;
}

void registerTutorialStageScript(engine::Registry& registry) {
    registry.component("tutorialStageScript", tutorialStageScript::fieldTable());
    const char* T = "tutorialStageScript";
    // These names are what scene data calls, so renaming one breaks the buttons or animations
    // wired to it.
    registry.op<tutorialStageScript>(T, "UnlockTutoStage", &tutorialStageScript::UnlockTutoStage);
    registry.op<tutorialStageScript>(T, "SelectTutorialStage", &tutorialStageScript::SelectTutorialStage);
    registry.op<tutorialStageScript>(T, "NextPage", &tutorialStageScript::NextPage);
    registry.op<tutorialStageScript>(T, "getFX", &tutorialStageScript::getFX);
}

}  // namespace game
