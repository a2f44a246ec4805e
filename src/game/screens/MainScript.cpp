/*
 * Runs the hub screen from the account behind PA. On scene start it shows the saved switches, the
 * equipped unit's figure and the player figures; button handlers then change PA->SelectedUser, and
 * the texts and switches are redrawn from it. SelectedI decides which handlers act: panels open
 * and scene moves start only at -1, while exchanges need 1. A running tutorial blocks the openers
 * and the moves as well, until its last line clears the account's flag.
 */
#include "game/screens/MainScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/UIText.h"
#include "engine/text/Marked.h"
#include "game/ads/GoogleAdM.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/RefusalHint.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/HubOffers.h"
#include "game/screens/HubPanels.h"
#include "game/screens/tutorialStageScript.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

// The callback captures this, so the component must stay at one address for as long as fade_ can
// call it.
MainScript::MainScript() : fade_(*this, [this] { endOfFade(); }) {}

void MainScript::sceneStart() {
    FadeOut();
    LoadVibeButton();
    LoadSoundButton();
    // Points into the account instead of copying it, so later changes to the user show through
    // this pointer.
    SelectedUser = &PA->SelectedUser;
    const int unit = SelectedUser->Equipped;
    // An index outside Preset or an empty entry is logged and the hub carries on without a figure.
    // With six presets, units 0 to 5 pass, while -1 and 6 take the log branch.
    if (unit >= 0 && unit < int(Preset.size()) && Preset[unit])
        EquippedUnit = world().instantiate(*Preset[unit], EquippedCharacterPosition.get()).ref();
    else
        world().log().write("MainScript: no unit figure for unit " + std::to_string(unit));
    if (SelectedUser->sound) audio_->getBGM(MusicCode::Hub);
    startRoutine(UpdatePlayerInfo());
    if (SelectedUser->DHDBanner)
        if (engine::GameObject* t = BNText.get())
            if (auto* text = t->get<engine::UIText>()) text->setText("OWNED");
    if (inTutorial()) tutorial_.begin();
}

bool MainScript::inTutorial() const {
    return PA->SelectedUser.Tutorialing;
}

int MainScript::getTutorialIndex() const {
    return PA->SelectedUser.TutorialTextIndex;
}

bool MainScript::getTutorialing() const {
    return inTutorial();
}

void MainScript::NextText() {
    tutorial_.NextText();
}

// Reached through the callback handed to hubTutorial, with the line as argument. Two lines have
// effects here and the others pass through. Clearing Tutorialing at the end makes inTutorial()
// false, which opens the panels and scene moves, and the save keeps that state.
void MainScript::tutorialStep(int line) {
    if (line == TutorialLine::TutorialRoundButton) tutorialPanel_->UnlockTutoStage();
    if (line == TutorialLine::TutorialEnd) {
        PA->SelectedUser.Tutorialing = false;
        SaveData();
    }
}

// ---- count-ups --------------------------------------------------------------------------------------

int32_t MainScript::goldOffer() const {
    return hub_offers::gold(*GI, PA->SelectedUser.UnlockedStage);
}

int32_t MainScript::attributeOffer() const {
    return hub_offers::attribute(*GI, PA->SelectedUser.UnlockedStage);
}

// Makes one count-up step per run. Targets are read from the account afresh each time, so a
// balance that changes midway is picked up by the next step. Their order must match PlayerText,
// since both are indexed by i.
engine::Routine MainScript::UpdatePlayerInfo() {
    const PlayerAccount::User& u = PA->SelectedUser;
    const int32_t targets[kPlayerTexts] = {u.Health,   u.Attack,        u.Shield,     u.Stemina,
                                           u.GameGold, u.GameAttribute, u.GameDiamond};
    for (int i = 0; i < kPlayerTexts; ++i) count_up::step(*PlayerText[size_t(i)], targets[i], UpdatePlayerCount);
    ++UpdatePlayerCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    // Repeats by starting a new routine instead of looping. The counter lives in the component, so
    // it carries the progress from one run to the next: the first run steps with 0, the second
    // with 1.
    if (count_up::continues(UpdatePlayerCount)) startRoutine(UpdatePlayerInfo());
}

engine::Routine MainScript::UpdateDiaScreen() {
    const int32_t targets[kDiaScreenTexts] = {PA->SelectedUser.GameDiamond, goldOffer(), attributeOffer()};
    for (int i = 0; i < kDiaScreenTexts; ++i)
        count_up::step(*DiaScreenText[size_t(i)], targets[i], UpdateDiaScreenCount);
    ++UpdateDiaScreenCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateDiaScreenCount)) startRoutine(UpdateDiaScreen());
}

// Each counter returns to 0 before its routine starts, because the first step reads it at once.
// The exchanges call this after a refusal too, so the figures count up again either way.
void MainScript::UpdatePlayer() {
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
    UpdateDiaScreenCount = 0;
    startRoutine(UpdateDiaScreen());
}

// ---- panels -----------------------------------------------------------------------------------------

void MainScript::SelectSetting() {
    if (inTutorial() || SelectedI != -1) return;
    getFX(SoundCode::Click);
    hub_panels::swap(*settingLook_, "Close", "Select");
    SelectedI = 1;
}

// SelectedI stays 1 here, so no other panel can open until setSelectedI(-1) arrives.
void MainScript::CloseSetting() {
    getFX(SoundCode::Click);
    hub_panels::swap(*settingLook_, "Select", "Close");
}

void MainScript::SelectDia() {
    if (inTutorial() || SelectedI != -1) return;
    getFX(SoundCode::Click);
    hub_panels::swap(*diaLook_, "Close", "Select");
    SelectedI = 1;
    // The reset makes the screen count up from the start on every opening, with offers worked out
    // for the stage unlocked by then.
    UpdateDiaScreenCount = 0;
    startRoutine(UpdateDiaScreen());
}

void MainScript::CloseDia() {
    if (SelectedI != 1) return;
    getFX(SoundCode::Click);
    hub_panels::swap(*diaLook_, "Select", "Close");
}

void MainScript::setSelectedI(int a) {
    SelectedI = a;
}

// ---- exchanges --------------------------------------------------------------------------------------

void MainScript::ExchangeDiaToGold() {
    if (SelectedI != 1) return;
    // A balance equal to the price is enough and leaves 0 diamonds; one diamond less goes to the
    // refusal.
    if (PA->SelectedUser.GameDiamond >= hub_offers::kExchangePrice) {
        const int32_t gold = goldOffer();
        PA->AddGameDiamond(-hub_offers::kExchangePrice);
        PA->AddGameGold(gold);
    } else {
        refuseExchange(0);
    }
    UpdatePlayer();
}

void MainScript::ExchangeDiaToAttribute() {
    if (SelectedI != 1) return;
    if (PA->SelectedUser.GameDiamond >= hub_offers::kExchangePrice) {
        const int32_t points = attributeOffer();
        PA->AddGameDiamond(-hub_offers::kExchangePrice);
        PA->AddGameAttribute(points);
    } else {
        refuseExchange(1);
    }
    UpdatePlayer();
}

void MainScript::ExchangeDiaToRemoveBN() {
    // The DHDBanner check keeps a second tap from charging again for a banner already removed.
    if (SelectedI != 1 || PA->SelectedUser.DHDBanner) return;
    if (PA->SelectedUser.GameDiamond >= hub_offers::kBannerPrice) {
        PA->AddGameDiamond(-hub_offers::kBannerPrice);
        PA->SelectedUser.DHDBanner = true;
        ads_->StopBanner();
        // Saving comes after both the charge and the flag, so the stored account holds the two
        // together.
        PA->SaveUser();
    } else {
        refuseExchange(2);
    }
    UpdatePlayer();
}

void MainScript::refuseExchange(int offer) {
    if (PA->SelectedUser.Tutorialing) return;  // the tutorial's own gates answer for themselves
    // The data may list fewer buttons than there are offers. With two buttons, offer 2 passes an
    // empty reference instead of reading past the end.
    hint_->refuse(offer < static_cast<int>(ExchangeButtons.size()) ? ExchangeButtons[offer] : engine::ObjectRef{},
                  engine::N_("다이아가 부족합니다"));
}

// ---- settings ---------------------------------------------------------------------------------------

void MainScript::showSwitch(engine::Animator& which, bool on) {
    if (on)
        hub_panels::swap(which, "reset", "set");
    else
        hub_panels::swap(which, "set", "reset");
}

void MainScript::LoadSoundButton() {
    showSwitch(*switchLooks_[0], PA->SelectedUser.sound);
}

void MainScript::LoadVibeButton() {
    showSwitch(*switchLooks_[1], PA->SelectedUser.vibe);
}

void MainScript::setSound() {
    // The flag flips first because the music, the save and the switch's look below all follow its
    // new value.
    PA->SelectedUser.sound = !PA->SelectedUser.sound;
    if (PA->SelectedUser.sound)
        audio_->StartBGM();
    else
        audio_->StopBGM();
    PA->SaveUser();
    LoadSoundButton();
}

void MainScript::setVibe() {
    PA->SelectedUser.vibe = !PA->SelectedUser.vibe;
    PA->SaveUser();
    LoadVibeButton();
}

void MainScript::Initization() {
    getFX(SoundCode::Click);
    PA->InitUser();
    // A reset account is a new account: its tutorial starts again from the first line after the reload.
    PA->SelectedUser.TutorialTextIndex = -1;
    // Re-entering the hub runs sceneStart again, which rebuilds the figure, texts and switches
    // from the reset account.
    startFadeIn(SceneCode::Hub);
}

void MainScript::SaveData() {
    PA->SaveUser();
}

void MainScript::LoadData() {
    PA->LoadUser();
}

// ---- navigation -------------------------------------------------------------------------------------

void MainScript::moveTo(int scene, std::string_view what) {
    if (SelectedI != -1 || inTutorial()) return;
    // Checked before any sound or fade, so a scene absent from the build leaves the hub as it was.
    // The text in what serves only the log line.
    if (!world().scenes().has(scene)) {
        world().log().write("MainScript: " + std::string(what) + " (scene " + std::to_string(scene) +
                            ") is not in this build");
        return;
    }
    // Earlier effects are removed before the click is requested; in the reverse order the click
    // would be among those removed.
    audio_->RemoveFX();
    getFX(SoundCode::Click);
    startFadeIn(scene);
}

void MainScript::MoveToShop() {
    moveTo(SceneCode::Shop, "the shop");
}

void MainScript::MoveToAttribute() {
    moveTo(SceneCode::Training, "attribute training");
}

void MainScript::MoveToInventory() {
    moveTo(SceneCode::Inventory, "the inventory");
}

void MainScript::getFX(int a) {
    audio_->getFX(a);
}

}  // namespace game
