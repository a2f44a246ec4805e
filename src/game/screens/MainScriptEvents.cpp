// MainScript's engine-driven side: the back key, the touch stars, the carrier's arrival draw, the
// rewarded video and its bonus, and the scene data.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "game/ads/GoogleAdM.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/rewards/HubAdBonus.h"
#include "game/rewards/MainAdScript.h"
#include "game/rewards/RewardedVideo.h"
#include "game/screens/HubPanels.h"
#include "game/screens/MainScript.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/StageSelectScript.h"
#include "game/screens/tutorialStageScript.h"
#include "game/tutorial/TutorialOverlay.h"

namespace game {

namespace {
// How long the "+N" number made by RewardText stays on screen before it is destroyed.
constexpr double kRewardTextSeconds = 1.0;
// The position here is the animal number endOfFade draws. It also indexes carrierLooks_, so the
// scene's CarrierLooks list has to keep this same order, or the look shown and the animation
// played would belong to different animals.
constexpr const char* kCarriers[] = {"Pig", "Rabbit", "Bat", "Bear"};
}  // namespace

// The tutorial's tap check runs first on every step, before the back key is read, so it does not
// depend on the key. Back then has two meanings, chosen by SelectedI: at 1 it closes an open
// panel, and at other values it saves and leaves the game.
void MainScript::fixedStep() {
    // The hub's touch in the tutorial: a press anywhere but on a control, the overlay included (it
    // covers the ground the touch area lies under).
    if (PA->SelectedUser.Tutorialing) tutorial_.checkTap();
    if (!input_->backPressed()) return;
    // One press closes at most one panel, tried in the order diamonds, settings, stage select. If
    // none of them is open the press is used up without effect, because the return below keeps it
    // from reaching the quit.
    if (SelectedI == 1) {
        if (hub_panels::isOpen(*diaLook_))
            CloseDia();
        else if (hub_panels::isOpen(*settingLook_))
            CloseSetting();
        else if (hub_panels::isOpen(*stageSelectLook_))
            stages_->CloseStageSelect();
        return;
    }
    // Saving comes before the quit request, so the save does not depend on how soon the world acts
    // on that request.
    SaveData();
    world().requestQuit();
}

// Makes at most one star per call. The loop overwrites its pick, so of several fresh touches the
// last in the list wins, whereas screen_kit::touchStar takes the first.
void MainScript::touched() {
    const engine::Touch* began = nullptr;
    for (const engine::Touch& t : input_->touches())
        if (t.wentDown && !t.onButton) began = &t;
    if (began) starAt(began->position);
}

void MainScript::starAt(engine::Vec2 screen) {
    screen_kit::starAt(world(), *camera_, *StarParticle, screen, StarParticleDummy);
}

// Decides whether a carrier arrives, and which one. Nothing comes while UnlockedStage is below 2.
// After that a first roll of 50 or more ends the matter, and a second roll picks the animal in
// bands of 25: rolls of 30 and then 60 give animal 2, which is "Bat". The second number is drawn
// only if the first roll passes, so the count of random draws differs between the two outcomes.
void MainScript::endOfFade() {
    if (PA->SelectedUser.UnlockedStage < 2) return;
    if (world().random().range(0, 100) >= 50) return;
    const int r = world().random().range(0, 100);
    const int animal = r < 25 ? 0 : r < 50 ? 1 : r < 75 ? 2 : 3;
    // The carrier's look: the animal picked shows, the others stay hidden.
    for (int k = 0; k < int(carrierLooks_.size()); ++k)
        if (engine::GameObject* look = carrierLooks_[k].get()) look->setActive(k == animal);
    carrier_->play(kCarriers[animal]);
}

// Starts the video and leaves the payment to the callback, which goes through HandleShowResult to
// getAdReward. Nothing is started during the tutorial.
void MainScript::ShowRewarded() {
    if (inTutorial()) return;
    // The callback captures a reference instead of the bare this pointer, because the result can
    // arrive after the hub has gone. It then checks both that the component can still be reached
    // and that its object is not marked destroyed.
    engine::Ref<MainScript> self(this);
    showRewardedVideo(*videos_, world().log(), [self](engine::ShowResult r) {
        if (MainScript* me = self.get(); me && !me->gameObject().destroyed()) me->HandleShowResult(r);
    });
}

// Results other than Finished fall through without a reward or a message.
void MainScript::HandleShowResult(engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) getAdReward();
}

// Tests for the tutorial again although ShowRewarded has done so, because this method is also
// registered as an operation and can be called without a video. When payHubAdBonus returns
// nothing, only the floating number is left out; the click, the carrier's animation and the player
// count-up still run.
void MainScript::getAdReward() {
    if (inTutorial()) return;
    getFX(SoundCode::Click);
    carrier_->play("AdPlay");
    if (std::optional<HubAdBonus> paid = payHubAdBonus(world(), *PA, *GI))
        RewardText(paid->element, paid->amount);
    // The counter is cleared before the routine starts, so the new run begins at zero and not
    // where an earlier one stopped.
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
}

// Shows a short-lived "+N" at the player text with index a; a Value of 50 is written as "+50". An
// index outside 0 to kPlayerTexts - 1, or a scene without a DamageText template, makes the call do
// nothing.
void MainScript::RewardText(int a, int Value) {
    if (a < 0 || a >= kPlayerTexts || !DamageText) return;
    // The number becomes a child of the player text it refers to, which ties its place to that
    // text.
    engine::GameObject& number = world().instantiate(*DamageText, &PlayerText[size_t(a)]->gameObject());
    if (auto* text = number.getInChildren<engine::UIText>()) text->setText("+" + std::to_string(Value));
    world().destroy(number, kRewardTextSeconds);
}

// Scenario fields (hub.<name>): every field of the hub, objects by their names ("(none)" when unset or
// gone) and lists by element ("(none)" past their end); SelectedI and TutoD settable.
void MainScript::shownFields(engine::FieldTable<MainScript>& t) {
    using M = MainScript;
    using engine::Settable;
    using engine::fieldtext::kNone;
    using engine::fieldtext::text;
    // The hub's tutorial pictures a scene may list (it uses six).
    constexpr int kPictures = 12;
    // Takes no captures and is copied into the getters below. They stay in the table after this
    // function returns, so capturing it by reference would leave them dangling.
    auto element = [](const auto& v, int i) {
        return i < int(v.size()) ? std::string(text(v[size_t(i)])) : std::string(kNone);
    };
    t.shownText("Fadef", [](M& m) { return text(m.fadef()); })
        .shown("UpdatePlayerCount", &M::UpdatePlayerCount)
        .shown("UpdateDiaScreenCount", &M::UpdateDiaScreenCount)
        .shown("SelectedI", &M::SelectedI, Settable::Yes)
        .shown("TutoD", &M::TutoD, Settable::Yes)
        .shownText("TutoDelay", [](M& m) { return text(m.tutorial().TutoDelay); })
        .shownText("TutorialCount", [](M& m) { return text(m.tutorial().script.TutorialCount); })
        .shown("EquippedUnit", &M::EquippedUnit)
        .shown("EquippedCharacterPosition", &M::EquippedCharacterPosition)
        .shown("StarParticleDummy", &M::StarParticleDummy)
        .shown("Setting", &M::Setting)
        .shown("DiaScreen", &M::DiaScreen)
        .shown("StageSelect", &M::StageSelect)
        .shown("BNText", &M::BNText)
        .shown("StarParticle", &M::StarParticle)
        .shown("DamageText", &M::DamageText)
        .shownElements("Preset", &M::Preset, PlayerData::kUnitCount)
        // The long-lived objects and the account record the hub took at its start.
        .shownText("PA", [](M& m) { return m.PA ? m.PA->gameObject().name() : std::string(kNone); })
        .shownText("GI", [](M& m) { return m.GI ? m.GI->gameObject().name() : std::string(kNone); })
        .shownText("SelectedUser",
                   [](M& m) {
                       // Compares addresses, not contents: the name is shown only while
                       // SelectedUser points at the record inside PA. A null pointer or a pointer
                       // to another record reads as "(none)".
                       return m.SelectedUser && m.PA && m.SelectedUser == &m.PA->SelectedUser
                                  ? std::string("PlayerAccount.SelectedUser")
                                  : std::string(kNone);
                   })
        .shownElements("PlayerText", &M::PlayerText, kPlayerTexts)
        .shownElements("DiaScreenText", &M::DiaScreenText, kDiaScreenTexts)
        .shownElements("SettingObejct", &M::SettingObejct, 2)
        // The tutorial's overlay elements and pictures (the scene's TutorialOverlay) and its table.
        .shownEach("Tutorial", TutorialOverlay::kElements,
                   [element](M& m, int i) {
                       // The overlay can be null, so it is tested before its list is read, on each
                       // request and not once when the table is built.
                       TutorialOverlay* o = m.tutorial().overlay();
                       return o ? element(o->Tutorial, i) : std::string(kNone);
                   })
        .shownEach("TutorialCName", kHubTutorialCount,
                   [element](M& m, int i) { return element(m.tutorial().script.TutorialCName, i); })
        .shownEach("TutorialText", kHubTutorialCount,
                   [element](M& m, int i) { return element(m.tutorial().script.TutorialText, i); })
        .shownEach("TutorialScreen", kHubTutorialCount,
                   [element](M& m, int i) { return element(m.tutorial().script.TutorialScreen, i); })
        .shownEach("TutorialTextBack", kHubTutorialCount,
                   [element](M& m, int i) { return element(m.tutorial().script.TutorialTextBack, i); })
        .shownEach("TutorialScreenImage", kPictures, [element](M& m, int i) {
            TutorialOverlay* o = m.tutorial().overlay();
            return o ? element(o->TutorialScreenImage, i) : std::string(kNone);
        });
}

// The table is built once, on the first call, and shared from then on. It is filled inside a
// lambda because the tutorial, the fade and shownFields each add their entries to a table passed
// by reference, after which the static can be const.
const engine::FieldTable<MainScript>& MainScript::fieldTable() {
    static const auto t = [] {
        engine::FieldTable<MainScript> table;
        table.read(&MainScript::read)
            .component(&MainScript::PA)
            .component(&MainScript::GI)
            .component(&MainScript::audio_)
            .component(&MainScript::hint_)
            .component(&MainScript::ads_)
            .service(&MainScript::input_)
            .tagged("MainCamera", &MainScript::camera_)
            .component(&MainScript::stages_)
            .component(&MainScript::tutorialPanel_)
            .component(&MainScript::carrier_)
            .refTo("Setting", &MainScript::settingLook_)
            .refTo("DiaScreen", &MainScript::diaLook_)
            .refTo("StageSelect", &MainScript::stageSelectLook_)
            .refsTo("SettingObejct", &MainScript::switchLooks_)
            .refsTo("PlayerText", &MainScript::PlayerText)
            .refsTo("DiaScreenText", &MainScript::DiaScreenText);
        TutorialDialogue::declare(table, &MainScript::tutorial_);
        declareFade(table, &MainScript::fade_);
        table.service(&MainScript::videos_);
        shownFields(table);
        return table;
    }();
    return t;
}

// Reads the fields the table does not bind by itself; the table calls it through its read entry.
void MainScript::read(MainScript& m, engine::Fields& f) {
    f.ref("EquippedCharacterPosition", m.EquippedCharacterPosition);
    // An absent star template is reported here because starAt dereferences StarParticle without a
    // test. DamageText gets no such report, since RewardText checks it before use.
    if (!f.given("StarParticle")) f.missing("StarParticle", "a template {\"template\": \"name\"}");
    f.tmpl("StarParticle", m.StarParticle);
    f.tmpls("Preset", m.Preset);
    // The keys "Setting", "DiaScreen", "StageSelect" and "SettingObejct" are also named in
    // fieldTable, where they fill settingLook_, diaLook_, stageSelectLook_ and switchLooks_. One
    // scene entry thus feeds two members, and a key has to be renamed in both places.
    f.ref("Setting", m.Setting);
    f.ref("DiaScreen", m.DiaScreen);
    f.ref("StageSelect", m.StageSelect);
    f.refs("SettingObejct", m.SettingObejct);
    f.tmpl("DamageText", m.DamageText);
    f.ref("BNText", m.BNText);
    f.refs("CarrierLooks", m.carrierLooks_);
    f.refs("ExchangeButtons", m.ExchangeButtons);
}

// Ties operation names to methods. The names are plain strings, so renaming a method in C++ does
// not rename its operation, and whatever calls it by the old name keeps working only while the
// string stays the same.
void registerMainScript(engine::Registry& registry) {
    registry.component("MainScript", MainScript::fieldTable());
    const char* T = "MainScript";
    registry.op<MainScript>(T, "SelectSetting", &MainScript::SelectSetting);
    registry.op<MainScript>(T, "CloseSetting", &MainScript::CloseSetting);
    registry.op<MainScript>(T, "SelectDia", &MainScript::SelectDia);
    registry.op<MainScript>(T, "CloseDia", &MainScript::CloseDia);
    registry.op<MainScript>(T, "ExchangeDiaToGold", &MainScript::ExchangeDiaToGold);
    registry.op<MainScript>(T, "ExchangeDiaToAttribute", &MainScript::ExchangeDiaToAttribute);
    registry.op<MainScript>(T, "ExchangeDiaToRemoveBN", &MainScript::ExchangeDiaToRemoveBN);
    registry.op<MainScript>(T, "setSound", &MainScript::setSound);
    registry.op<MainScript>(T, "setVibe", &MainScript::setVibe);
    registry.op<MainScript>(T, "LoadSoundButton", &MainScript::LoadSoundButton);
    registry.op<MainScript>(T, "LoadVibeButton", &MainScript::LoadVibeButton);
    registry.op<MainScript>(T, "MoveToShop", &MainScript::MoveToShop);
    registry.op<MainScript>(T, "MoveToAttribute", &MainScript::MoveToAttribute);
    registry.op<MainScript>(T, "MoveToInventory", &MainScript::MoveToInventory);
    registry.op<MainScript>(T, "Initization", &MainScript::Initization);
    registry.op<MainScript>(T, "SaveData", &MainScript::SaveData);
    registry.op<MainScript>(T, "LoadData", &MainScript::LoadData);
    registry.op<MainScript>(T, "UpdatePlayer", &MainScript::UpdatePlayer);
    registry.op<MainScript>(T, "setSelectedI", &MainScript::setSelectedI);
    registry.op<MainScript>(T, "getFX", &MainScript::getFX);
    registry.op<MainScript>(T, "NextText", &MainScript::NextText);
    registry.op<MainScript>(T, "ShowRewarded", &MainScript::ShowRewarded);
    registry.op<MainScript>(T, "getAdReward", &MainScript::getAdReward);
}

}  // namespace game
