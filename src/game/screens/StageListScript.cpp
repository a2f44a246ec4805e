/*
 * Builds its buttons in code at scene start and binds each to an operation of this component by
 * name, so a click comes back as PlayStage, PlayTutorial or EndTutorial. The account and the
 * catalogue are looked up afresh by the methods that need them and may be absent. Both ways of
 * starting a round end in a fade to its scene, while EndTutorial stays on the list and rewrites
 * the status line.
 */
#include "game/screens/StageListScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/SceneMap.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/presentation/AudioScript.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

constexpr int kColumns = 10;
// Ten columns of 112 with nine gaps of 12 make the grid 1228 units wide.
constexpr float kButtonW = 112, kButtonH = 72, kGapX = 12, kGapY = 14;

void addButton(engine::GameObject& self, engine::GameObject& parent, const std::string& name,
               const std::string& label, engine::Vec2 pos, engine::Vec2 size, const std::string& op,
               int arg) {
    engine::World& world = self.world();
    engine::GameObject& b = world.create(name, &parent);
    auto& rect = b.add<engine::UIRect>();
    // Anchor and pivot are both the top left corner, so pos counts from the parent's top left,
    // with rows going down as negative y.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
    auto& image = b.add<engine::UIImage>();
    image.sprite = "ui/button";
    auto& button = b.add<engine::UIButton>();
    // op must be a name registered at the end of this file. The target is set to the list's own
    // object, because the new button does not carry this component.
    engine::BoundOp click = world.registry().bind(op, arg);
    click.target = self.ref();
    button.onClick.push_back(std::move(click));
    engine::GameObject& t = world.create("Label", &b);
    auto& trect = t.add<engine::UIRect>();
    // Anchors in opposite corners with no extra size stretch the label over the whole button.
    trect.anchorMin = {0, 0};
    trect.anchorMax = {1, 1};
    trect.sizeDelta = {0, 0};
    auto& text = t.add<engine::UIText>();
    text.text = label;
    text.fontSize = 20;
    text.bold = true;
    text.color = engine::Color{1, 0.95f, 0.82f, 1};
}

}  // namespace

void StageListScript::sceneStart() {
    FadeOut();
    // The scene number serves as the music track number here.
    AudioScript::playBGM(world(), kHubScene);
    buildButtons();
    showStatus();
}

void StageListScript::fixedStep() {
    if (auto* input = world().service<engine::Input>(); input && input->backPressed()) world().requestQuit();
}

void StageListScript::buildButtons() {
    engine::GameObject* parent = List.get();
    // Without a list element there are no buttons, but sceneStart still goes on to the status
    // line.
    if (!parent) return;
    auto* account = world().findObjectOfType<PlayerAccount>();
    auto* info = world().findObjectOfType<GameInfo>();
    // Without an account only the first stage is offered.
    const int unlocked = account ? account->SelectedUser.UnlockedStage : 1;
    for (int n = 0; n < kStageCount && n < unlocked; ++n) {
        // Stage 11 falls in column 1, row 1, which puts it at x = 124, y = -86.
        const int col = n % kColumns, row = n / kColumns;
        std::string label = info ? info->stages[n].StageName : "Stage " + std::to_string(n + 1);
        addButton(gameObject(), *parent, "Stage" + std::to_string(n), label,
                  {col * (kButtonW + kGapX), -row * (kButtonH + kGapY)}, {kButtonW, kButtonH},
                  "StageListScript.PlayStage", n);
    }
    // Below five full rows: -5 * 86 - 10 = -440, a fixed place however many stages are unlocked.
    // Each of the three buttons is as wide as two columns with their gap, 2 * 112 + 12 = 236.
    const float y = -5 * (kButtonH + kGapY) - 10;
    addButton(gameObject(), *parent, "TutorialBattle", "튜토리얼 전투", {0, y}, {236, kButtonH},
              "StageListScript.PlayTutorial", kTutorialBattleScene);
    addButton(gameObject(), *parent, "TutorialBoss", "튜토리얼 보스", {248, y}, {236, kButtonH},
              "StageListScript.PlayTutorial", kTutorialBossScene);
    // EndTutorial takes no argument; the 0 only fills addButton's parameter.
    addButton(gameObject(), *parent, "EndTutorial", "튜토리얼 끝내기", {496, y}, {236, kButtonH},
              "StageListScript.EndTutorial", 0);
}

void StageListScript::showStatus() {
    engine::GameObject* s = Status.get();
    auto* text = s ? s->get<engine::UIText>() : nullptr;
    auto* account = world().findObjectOfType<PlayerAccount>();
    if (!text || !account) return;
    const auto& u = account->SelectedUser;
    text->setText("임시 스테이지 목록 · 열린 스테이지 " + std::to_string(u.UnlockedStage) + " · 골드 " +
                  std::to_string(u.GameGold) + " · 튜토리얼 " +
                  (u.Tutorialing ? "진행 중 (스테이지는 튜토리얼을 끝낸 뒤에)" : "끝남"));
}

void StageListScript::PlayStage(int N) {
    auto* account = world().findObjectOfType<PlayerAccount>();
    auto* info = world().findObjectOfType<GameInfo>();
    // N counts from 0 and UnlockedStage is a number of stages: with 3 unlocked, N = 2 passes and N
    // = 3 is refused.
    if (!account || !info || N < 0 || N >= kStageCount || N > account->SelectedUser.UnlockedStage - 1) return;
    // A round in the tutorial waits for the tutorial's lines, which this list cannot give: no way out.
    if (account->SelectedUser.Tutorialing) return;
    getFX(1);
    // The choice is recorded in the catalogue and the account before the fade that leaves this
    // scene begins.
    info->setSelectedStage(N);
    account->LastPlay(N);
    fade_.startFadeIn(sceneOfStage(N));
}

void StageListScript::PlayTutorial(int SceneIndex) {
    // The number comes from the binding, so anything but the two tutorial rounds is turned away
    // before a sound or a fade.
    if (SceneIndex != kTutorialBattleScene && SceneIndex != kTutorialBossScene) return;
    getFX(1);
    // Enter the round at the line its tutorial starts from, as the hub's play button (or the battle
    // round's next-stage button) leaves it.
    if (auto* account = world().findObjectOfType<PlayerAccount>();
        account && account->SelectedUser.Tutorialing)
        account->SelectedUser.TutorialTextIndex = SceneIndex == kTutorialBattleScene
                                                      ? TutorialLine::BattleRoundArrival
                                                      : TutorialLine::BossRoundArrival;
    fade_.startFadeIn(SceneIndex);
}

void StageListScript::EndTutorial() {
    auto* account = world().findObjectOfType<PlayerAccount>();
    if (!account) return;
    getFX(1);
    // PlayStage reads this flag on each click, so the stage buttons start working at once, without
    // being rebuilt.
    account->SelectedUser.Tutorialing = false;
    account->SaveUser();
    showStatus();
}

void StageListScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void registerStageListScript(engine::Registry& registry) {
    registry.component<StageListScript>("StageListScript", [](StageListScript& s, engine::Fields& f) {
        f.ref("List", s.List);
        f.ref("Status", s.Status);
    });
    // buildButtons binds by these names as text, so a renamed operation has to be changed there as
    // well.
    registry.op<StageListScript>("StageListScript", "PlayStage", &StageListScript::PlayStage);
    registry.op<StageListScript>("StageListScript", "PlayTutorial", &StageListScript::PlayTutorial);
    registry.op<StageListScript>("StageListScript", "EndTutorial", &StageListScript::EndTutorial);
    registry.op<StageListScript>("StageListScript", "getFX", &StageListScript::getFX);
}

}  // namespace game
