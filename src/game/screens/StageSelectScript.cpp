/*
 * Turns a page (1-10) and a round (1-5) into a stage index (0-49) and keeps the panel's locks,
 * labels, rings and arrows in step with it. SetStage, StageUp, StageDown and getStage lead to
 * showPage, which redraws from SelectedStage; SelectStage then records the round in picked_ and
 * decides Playable. MoveToStage relies on what SelectStage left behind, so a round has to be
 * selected before play does anything. The reward count-up runs beside this as a routine that
 * restarts itself and keeps its progress in UpdateRewardCount.
 */
#include "game/screens/StageSelectScript.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "engine/text/Marked.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/RefusalHint.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/HubPanels.h"
#include "game/screens/MainScript.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {
// Switches drawing back on for whatever part of the panel had it switched off.
void enableDrawing(engine::GameObject& obj) {
    // Parts are matched by their type name, and those already enabled are left untouched.
    for (auto& c : obj.components())
        if (c->typeName() == "UIImage" || c->typeName() == "UIText" || c->typeName() == "Canvas")
            if (!c->enabled()) c->setEnabled(true);
    // Goes down the whole subtree, because a child can be switched off whatever state its parent
    // is in.
    for (engine::Transform* child : obj.transform().children()) enableDrawing(child->gameObject());
}
}  // namespace

// UnlockedStage has to be copied before UnlockStage and getStage run, since both compare rounds
// with it. The copy is not refreshed by this class later, so a change in the account shows after
// the next scene start.
void StageSelectScript::sceneStart() {
    stages.assign(info_->stages.begin(), info_->stages.end());
    UnlockedStage = account_->SelectedUser.UnlockedStage;
    UnlockStage();
    // The save reader keeps LastPlayedStage within 0-49; the page is clamped all the same.
    const int last = std::clamp(account_->SelectedUser.LastPlayedStage, 0, kStageCount - 1);
    // Silent, so that opening the scene makes no click. It also selects the round, which gives the
    // play button a valid state before the first press.
    getStage(last, false);
}

bool StageSelectScript::inTutorial() const {
    return account_->SelectedUser.Tutorialing;
}

int StageSelectScript::tutorialLine() const {
    return account_->SelectedUser.TutorialTextIndex;
}

// SelectedI is -1 while no panel holds the hub; any other value drops the press. Outside the
// tutorial the panel opens directly, while in the tutorial the press counts on two lines and is
// otherwise ignored after its click sound.
void StageSelectScript::SelectStageSelect() {
    if (main_->SelectedI != -1) return;
    getFX(SoundCode::Click);
    if (!inTutorial()) {
        // Drawing comes back before the opening animation is triggered, otherwise the animation
        // could play on parts that are switched off.
        if (engine::GameObject* panel = StageSelect.get()) enableDrawing(*panel);
        hub_panels::swap(*stageSelectLook_, "Close", "Select");
        main_->SelectedI = 1;
        return;
    }
    // The line that names the battle button takes a press on it as its press; the panel waits for
    // the next line.
    if (tutorialAllows(account_, {TutorialLine::BattleButtonNamed}, main_->TutoD)) {
        // SelectedI stays -1 here, so the next press on the same button still passes the check at
        // the top.
        main_->NextText();
        return;
    }
    if (tutorialAllows(account_, {TutorialLine::BattleButton}, main_->TutoD)) {
        hub_panels::swap(*tutorialPanelLook_, "Close", "Select");
        main_->SelectedI = 1;
        main_->NextText();
    }
}

// SelectedI is not reset here: the closing animation does that through SetSelectedI(-1), which
// keeps the hub's other panels blocked until this one has closed. The tutorial cannot be left this
// way.
void StageSelectScript::CloseStageSelect() {
    if (inTutorial()) return;
    getFX(SoundCode::Click);
    hub_panels::swap(*stageSelectLook_, "Select", "Close");
}

void StageSelectScript::SetSelectedI(int a) {
    main_->SelectedI = a;
}

// Page 9 is the last from which this moves, to page 10; on page 10 the press does nothing, not
// even a click.
void StageSelectScript::StageUp() {
    if (SelectedStage <= kPages - 1) SetStage(SelectedStage + 1);
}

void StageSelectScript::StageDown() {
    if (SelectedStage > 1) SetStage(SelectedStage - 1);
}

// The full page turn: click sound and new background.
void StageSelectScript::SetStage(int Stage) {
    showPage(Stage, true, true);
}

// Leaves the background sprite as it is, and clicks only if b is set. getStage uses this form.
void StageSelectScript::SetStage(int Stage, bool b) {
    showPage(Stage, b, false);
}

// shownActive is the caller's record of what the arrow last showed. Returning when nothing changed
// keeps the animation from being triggered again on each page turn, for example from page 4 to
// page 5.
void StageSelectScript::setArrow(int which, bool& shownActive, bool active) {
    if (shownActive == active) return;
    engine::Animator& arrow = *arrowLooks_[size_t(which)];
    if (active)
        hub_panels::swap(arrow, "disactive", "active");
    else
        hub_panels::swap(arrow, "active", "disactive");
    shownActive = active;
}

// Changes the page without touching picked_, Playable or SelectedStageNumber, so after leafing on,
// the play button still stands for the round selected earlier.
void StageSelectScript::showPage(int Stage, bool b, bool background) {
    SelectedStage = Stage;
    if (b) getFX(SoundCode::Click);
    // Arrow 1 is page down and goes dead on page 1; arrow 0 is page up and goes dead on page 10.
    setArrow(1, StageDownActive, Stage != 1);
    setArrow(0, StageUpActive, Stage != kPages);
    if (background) {
        // Two pages share a background: pages 1 and 2 give 0, pages 9 and 10 give 4. The range
        // check below leaves the old sprite when the data lists fewer.
        const int k = (Stage - 1) / 2;
        engine::GameObject* back = StageBack.get();
        if (auto* image = back ? back->get<engine::UIImage>() : nullptr;
            image && k >= 0 && k < int(SB.size()))
            image->sprite = SB[k];
    }
    // These redraws read SelectedStage, so it must already hold the new page.
    UnlockStage();
    StageSelectTxtUpdate();
    showPicked();
}

// Compares whole stage indexes, not rounds, so the ring vanishes on other pages and returns with
// its own. With picked_ 7, page 2 rings j = 2, as (2 - 1) * 5 + 2 = 7. The initial -1 matches no
// round.
void StageSelectScript::showPicked() {
    for (int j = 0; j < kRounds && j < int(pickedRings_.size()); ++j)
        if (engine::GameObject* ring = pickedRings_[j].get())
            ring->setActive((SelectedStage - 1) * kRounds + j == picked_);
}

void StageSelectScript::SelectStage(int a) {
    SelectStage(a, true);
}

// a is the round from 1 to 5 on the current page, so the page must be set first. Locked rounds go
// through the same title, ring and reward steps and differ only in what happens to the play
// button.
void StageSelectScript::SelectStage(int a, bool b) {
    if (b) getFX(SoundCode::Click);
    const std::string page = std::to_string(SelectedStage);
    SelectedStageText[0]->setText("Stage " + page + (a == kRounds ? "-BOSS" : "-" + std::to_string(a)));
    // Page 3, round 5 gives (3 - 1) * 5 + 4 = 14, titled "Stage 3-BOSS".
    const int N = (SelectedStage - 1) * kRounds + (a - 1);
    picked_ = N;
    showPicked();
    // Zero restarts the count and also makes the routine's first step swap in the new item
    // picture, so the reset has to come before the start.
    UpdateRewardCount = 0;
    startRoutine(UpdateReward(N));
    // UnlockedStage is a count, not an index: with 7 unlocked, stages 0 to 6 are playable and N =
    // 7 is locked because 7 < 8.
    if (UnlockedStage < N + 1) {
        hub_panels::swap(*playLook_, "Active", "Deactive");
        Playable = false;
    } else {
        // Set for playable rounds only. After a locked pick it still holds the earlier playable
        // stage, which is why MoveToStage checks Playable before using it.
        SelectedStageNumber = N;
        hub_panels::swap(*playLook_, "Deactive", "Active");
        Playable = true;
    }
}

// Stage 7 becomes page 7 / 5 + 1 = 2 and round 7 % 5 + 1 = 3. The page turn is silent because
// SelectStage plays the click, so one is heard.
void StageSelectScript::getStage(int StageNumber) {
    SetStage(StageNumber / kRounds + 1, false);
    SelectStage(StageNumber % kRounds + 1);
}

// b goes to both halves; false makes the whole jump silent.
void StageSelectScript::getStage(int StageNumber, bool b) {
    SetStage(StageNumber / kRounds + 1, b);
    SelectStage(StageNumber % kRounds + 1, b);
}

// Uses the same rule as SelectStage, with stages numbered from 1: on page 2 with 7 unlocked,
// number 7 is open and number 8 locked. The two must change together, or a round could look open
// and refuse to start.
void StageSelectScript::UnlockStage() {
    for (int j = 0; j < kRounds; ++j) {
        const int number = (SelectedStage - 1) * kRounds + j + 1;
        if (number > UnlockedStage)
            hub_panels::swap(*stageLocks_[size_t(j)], "Unlock", "lock");
        else
            hub_panels::swap(*stageLocks_[size_t(j)], "lock", "Unlock");
    }
}

// Page 3 labels its rounds "3-1" to "3-4"; the loop stops before the boss, whose label is fixed.
void StageSelectScript::StageSelectTxtUpdate() {
    const std::string page = std::to_string(SelectedStage);
    StageSelectText->setText("S T A G E  " + page);
    for (int i = 0; i < kRounds - 1; ++i) StageText[size_t(i)]->setText(page + "-" + std::to_string(i + 1));
}

// One step of the count-up per call. The progress lives in UpdateRewardCount, so SelectStage must
// zero it before starting a new stage's count.
engine::Routine StageSelectScript::UpdateReward(int N) {
    // A page beyond the last has no stages to show.
    if (N >= 0 && N < int(stages.size())) {
        // The picture is set on the first step only, as it stays the same while the numbers climb.
        // Items are looked up by the stage's own index.
        if (UpdateRewardCount == 0)
            if (engine::GameObject* item = StageItem.get())
                if (auto* image = item->get<engine::UIImage>()) image->sprite = info_->items[N].spritePath;
        count_up::step({{*SelectedStageText[1], stages[N].RewardGold},
                        {*SelectedStageText[2], stages[N].RewardAttribute}},
                       UpdateRewardCount);
    }
    // Advances even when N has no stage, so the routine still comes to its end.
    ++UpdateRewardCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    // Queues the next step as a fresh routine instead of looping, and stops once count_up says the
    // count is complete.
    if (count_up::continues(UpdateRewardCount)) startRoutine(UpdateReward(N));
}

// picked_ tells a locked pick from no pick at all: the hint needs a round that was really
// selected.
void StageSelectScript::MoveToStage() {
    if (!Playable) {
        // A locked round picked: say so, when the player wants hints (never in the tutorial).
        if (picked_ >= 0 && !inTutorial()) hint_->refuse(PlayButton, engine::N_("잠긴 스테이지입니다"));
        return;
    }
    getFX(SoundCode::Click);
    // The chosen stage is stored in the catalogue and the account before the fade begins, because
    // the fade leads out of this scene.
    info_->setSelectedStage(SelectedStageNumber);
    account_->LastPlay(SelectedStageNumber);
    main_->startFadeIn(SceneCode::ofStage(SelectedStageNumber));
}

// Needs both a running tutorial and the line that waits for this button. No stage is stored, since
// the tutorial battle has a scene code of its own.
void StageSelectScript::getTutorialStage() {
    if (!inTutorial() || !tutorialAllows(account_, {TutorialLine::TutorialPlayButton}, main_->TutoD)) return;
    getFX(SoundCode::Click);
    main_->startFadeIn(SceneCode::TutorialBattle);
}

void StageSelectScript::getFX(int a) {
    audio_->getFX(a);
}

// Built once, on the first call, and then shared by every component of this type. Several data
// names serve twice: refTo and refsTo bind the Animators or texts behind them, while read keeps
// the object references.
const engine::FieldTable<StageSelectScript>& StageSelectScript::fieldTable() {
    using S = StageSelectScript;
    static const auto table = [] {
        engine::FieldTable<S> t;
        t.read(&S::read)
            .component(&S::account_)
            .component(&S::info_)
            .component(&S::audio_)
            .component(&S::hint_)
            .component(&S::main_)
            .refTo("StageSelect", &S::stageSelectLook_)
            .refTo("StageSelect2", &S::tutorialPanelLook_)
            .refTo("PlayButton", &S::playLook_)
            .refTo("StageSelectText", &S::StageSelectText)
            .refsTo("StageText", &S::StageText)
            .refsTo("SelectedStageText", &S::SelectedStageText)
            .refsTo("StageButton", &S::stageLocks_)
            .refsTo("StageSelectButton", &S::arrowLooks_)
            // Scenario fields (stages.<name>), read-only.
            .shown("SelectedStage", &S::SelectedStage)
            .shown("SelectedStageNumber", &S::SelectedStageNumber)
            .shown("Playable", &S::Playable)
            .shown("UpdateRewardCount", &S::UpdateRewardCount)
            .shown("UnlockedStage", &S::UnlockedStage)
            .shown("StageDownActive", &S::StageDownActive)
            .shown("StageUpActive", &S::StageUpActive)
            .shown("StageSelectText", &S::StageSelectText)
            .shown("StageSelect", &S::StageSelect)
            .shown("StageItem", &S::StageItem)
            .shown("StageSelect2", &S::StageSelect2)
            .shown("StageBack", &S::StageBack)
            .shown("PlayButton", &S::PlayButton)
            .shownElements("StageText", &S::StageText, kRounds - 1)
            .shownElements("StageButton", &S::StageButton, kRounds)
            .shownElements("SelectedStageText", &S::SelectedStageText, 3)
            .shownElements("StageSelectButton", &S::StageSelectButton, 2)
            .shownElements("SB", &S::SB, kPages / 2);
        // stages[i].RewardGold and .RewardAttribute: the catalogue's stage records the panel took.
        for (int i = 0; i < GameInfo::StageCount; ++i) {
            const std::string at = "stages[" + std::to_string(i) + "].";
            // i is captured by value because the lambda is called long after the loop has ended.
            auto stage = [i](S& s, int32_t GameInfo::Stage::*m) {
                // stages is empty until sceneStart fills it, so a query before that gets the
                // "none" text instead of reading past the end.
                return i < int(s.stages.size()) ? engine::fieldtext::text(s.stages[size_t(i)].*m)
                                                : std::string(engine::fieldtext::kNone);
            };
            t.shownText(at + "RewardGold", [stage](S& s) { return stage(s, &GameInfo::Stage::RewardGold); })
                .shownText(at + "RewardAttribute",
                           [stage](S& s) { return stage(s, &GameInfo::Stage::RewardAttribute); });
        }
        return t;
    }();
    return table;
}

// Keeps the object references that the code resolves at each use. SB is replaced only when the
// data names it.
void StageSelectScript::read(StageSelectScript& s, engine::Fields& f) {
    f.refs("StageButton", s.StageButton);
    f.ref("StageSelect", s.StageSelect);
    f.ref("StageItem", s.StageItem);
    f.ref("StageSelect2", s.StageSelect2);
    f.refs("StageSelectButton", s.StageSelectButton);
    f.ref("StageBack", s.StageBack);
    if (f.has("SB")) s.SB = f.strings("SB");
    f.ref("PlayButton", s.PlayButton);
    f.refs("PickedRing", s.pickedRings_);
}

void registerStageSelectScript(engine::Registry& registry) {
    registry.component("StageSelectScript", StageSelectScript::fieldTable());
    const char* T = "StageSelectScript";
    using S = StageSelectScript;
    registry.op<S>(T, "SelectStageSelect", &S::SelectStageSelect);
    registry.op<S>(T, "CloseStageSelect", &S::CloseStageSelect);
    registry.op<S>(T, "SetSelectedI", &S::SetSelectedI);
    registry.op<S>(T, "StageUp", &S::StageUp);
    registry.op<S>(T, "StageDown", &S::StageDown);
    // Pages 1-10, rounds 1-5 of a page, stages 0-49: the arithmetic on them stays small.
    registry.op<S>(T, "SetStage", static_cast<void (S::*)(int)>(&S::SetStage), 1, S::kPages);
    // The cast picks the one-argument overload, as the bare name would be ambiguous.
    registry.op<S>(T, "SelectStage", static_cast<void (S::*)(int)>(&S::SelectStage), 1, S::kRounds);
    registry.op<S>(T, "getStage", static_cast<void (S::*)(int)>(&S::getStage), 0, kStageCount - 1);
    registry.op<S>(T, "UnlockStage", &S::UnlockStage);
    registry.op<S>(T, "StageSelectTxtUpdate", &S::StageSelectTxtUpdate);
    registry.op<S>(T, "MoveToStage", &S::MoveToStage);
    registry.op<S>(T, "getTutorialStage", &S::getTutorialStage);
    registry.op<S>(T, "getFX", &S::getFX);
}

}  // namespace game
