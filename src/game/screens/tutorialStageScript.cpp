#include "game/screens/tutorialStageScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/UIRect.h"
#include "game/account/PlayerAccount.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/HubPanels.h"
#include "game/screens/MainScript.h"

namespace game {

namespace {
constexpr double kStarSeconds = 1.5;
constexpr float kStarDistance = 10;

const PlayerAccount::User* user(engine::World& world) {
    auto* account = world.findObjectOfType<PlayerAccount>();
    return account ? &account->SelectedUser : nullptr;
}
}  // namespace

void tutorialStageScript::UnlockTutoStage() {
    if (StageButton.empty()) return;
    hub_panels::swap(StageButton[0], "lock", "Unlock");
    engine::GameObject* button = StageButton[0].get();
    engine::GameObject* camObj = world().findWithTag("MainCamera");
    auto* camera = camObj ? camObj->get<engine::Camera>() : nullptr;
    if (!button || !camera || !StarParticle) return;
    // The button is on the canvas: the star bursts at the world point behind its centre.
    engine::Vec3 at = button->transform().position();
    if (auto* rect = button->get<engine::UIRect>()) {
        const engine::Rect r = rect->screenRect();
        at = camera->screenToWorld({r.x + r.w / 2, r.y + r.h / 2}, kStarDistance);
    }
    engine::GameObject& star = world().instantiate(*StarParticle, nullptr, at, 0.0f);
    StarParticleDummy = star.ref();
    if (auto* burst = star.getInChildren<engine::ParticleBurst>()) burst->play();
    world().destroy(star, kStarSeconds);
}

void tutorialStageScript::SelectTutorialStage() {
    const PlayerAccount::User* u = user(world());
    if (!u || u->TutorialTextIndex != kSelectLine) return;
    getFX(1);
    UpdateRewardCount = 0;
    startRoutine(UpdateReward());
    hub_panels::swap(PlayButton, "Deactive", "Active");
    NextPage();
}

void tutorialStageScript::NextPage() {
    const PlayerAccount::User* u = user(world());
    if (!u || !u->Tutorialing) return;
    if (auto* main = world().findObjectOfType<MainScript>()) main->NextText();
}

engine::Routine tutorialStageScript::UpdateReward() {
    if (SelectedStageText.size() > 1)
        count_up::step({{SelectedStageText[0], kRewardGold}, {SelectedStageText[1], kRewardAttribute}},
                       UpdateRewardCount);
    ++UpdateRewardCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateRewardCount)) startRoutine(UpdateReward());
}

void tutorialStageScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void tutorialStageScript::read(tutorialStageScript& t, engine::Fields& f) {
    f.refs("StageButton", t.StageButton);
    f.refs("SelectedStageText", t.SelectedStageText);
    f.ref("PlayButton", t.PlayButton);
    if (f.has("StarParticle")) f.tmpl("StarParticle", t.StarParticle);
}

void registerTutorialStageScript(engine::Registry& registry) {
    registry.component<tutorialStageScript>("tutorialStageScript", &tutorialStageScript::read);
    const char* T = "tutorialStageScript";
    registry.op<tutorialStageScript>(T, "UnlockTutoStage", &tutorialStageScript::UnlockTutoStage);
    registry.op<tutorialStageScript>(T, "SelectTutorialStage", &tutorialStageScript::SelectTutorialStage);
    registry.op<tutorialStageScript>(T, "NextPage", &tutorialStageScript::NextPage);
    registry.op<tutorialStageScript>(T, "getFX", &tutorialStageScript::getFX);
}

}  // namespace game
