#pragma once
// The hub's controller (scene 1): the equipped unit standing on the hub, the player panel (derived
// stats and the three currencies, counted up), the diamond screen and its three exchanges, the settings
// panel (sound, vibration, account reset), the way to the stage panel, the shop, attribute training and
// the inventory, the rewarded-video carrier and its bonus, the touch stars and the back key.
//
// SelectedI is the hub's input owner: -1 with no panel open, 1 while the settings panel, the diamond
// screen or a stage panel is open. Openers set 1; the panels' closing animations set -1 back through
// SettingScript.SetSelectedI / StageSelectScript.SetSelectedI. A panel is open while its animation is
// in the state "StageSelect".
//
// Scene: the object "MainScript" carries this and a collider covering the hub's open ground (the touch
// area). The panels carry Animators with the triggers "Select" / "Close", the sound and vibration
// switches "set" / "reset". The scene's shop, attribute and inventory buttons lead to scenes 2, 3 and
// 4; while the build has no such scene the button is refused with a log line.
//
// Wired: the account, the catalogue, the sound player, the refusal hint, the ads, the input, the camera tagged
// "MainCamera", the scene's stage panel, tutorial stage panel and video carrier.
//
// Data: {"type": "MainScript", "EquippedCharacterPosition": {"ref"}, "StarParticle": {"template"},
//        "Preset": [six unit figure templates], "Setting": {"ref"}, "DiaScreen": {"ref"},
//        "StageSelect": {"ref"}, "SettingObejct": [2 refs], "PlayerText": [7 refs],
//        "DiaScreenText": [3 refs], "DamageText": {"template"}, "BNText": {"ref"}, "ExchangeButtons": [3 refs],
//        "CarrierLooks": [the video carrier's animals "Pig", "Rabbit", "Bat", "Bear"]} (all optional
//        but Preset's entries, StarParticle, the three panels and the two switches, which carry
//        Animators). The tutorial's overlay and pictures are the scene's TutorialOverlay.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/RewardedVideoService.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/account/PlayerAccount.h"
#include "game/presentation/SceneFade.h"
#include "game/tutorial/TutorialDialogue.h"

namespace engine {
class Animator;
class Camera;
class Fields;
class Input;
class Registry;
class Template;
class UIText;
}  // namespace engine

namespace game {

class AudioScript;
class RefusalHint;
class GameInfo;
class GoogleAdM;
class MainAdScript;
class StageSelectScript;
class tutorialStageScript;

class MainScript : public engine::Component {
  public:
    MainScript();
    std::string_view typeName() const override { return "MainScript"; }
    void sceneStart() override;
    void fixedStep() override;
    void touched() override;

    static constexpr int kPlayerTexts = 7;     // Health, Attack, Shield, Stemina, gold, attribute, diamonds
    static constexpr int kDiaScreenTexts = 3;  // diamonds, the gold offer, the attribute offer
    static constexpr int kHubTutorialCount = 105;

    int UpdatePlayerCount = 0;
    int UpdateDiaScreenCount = 0;
    engine::ObjectRef EquippedUnit;
    engine::ObjectRef EquippedCharacterPosition;
    engine::ObjectRef StarParticleDummy;
    const engine::Template* StarParticle = nullptr;
    std::vector<const engine::Template*> Preset;
    PlayerAccount::User* SelectedUser = nullptr;
    engine::ObjectRef Setting;
    engine::ObjectRef DiaScreen;
    std::vector<engine::ObjectRef> ExchangeButtons;  // the diamond panel's gold, attribute and banner offers
    engine::ObjectRef StageSelect;
    std::vector<engine::ObjectRef> SettingObejct;  // [0] sound switch, [1] vibration switch
    std::array<engine::UIText*, kPlayerTexts> PlayerText{};
    std::array<engine::UIText*, kDiaScreenTexts> DiaScreenText{};
    const engine::Template* DamageText = nullptr;
    PlayerAccount* PA = nullptr;
    GameInfo* GI = nullptr;
    engine::ObjectRef BNText;
    int SelectedI = -1;

    bool TutoD = false;  // a tutorial line has just been shown (the line delay runs)

    bool fadef() const { return fade_.Fadef; }
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }
    // startRoutine(FadeIn(SceneIndex)) on the hub (the stage panels leave through it).
    void startFadeIn(int SceneIndex) { fade_.startFadeIn(SceneIndex); }

    void SelectSetting();
    void CloseSetting();
    void SelectDia();
    void CloseDia();
    void ExchangeDiaToGold();
    void ExchangeDiaToAttribute();
    void ExchangeDiaToRemoveBN();
    void setSound();
    void setVibe();
    void LoadSoundButton();
    void LoadVibeButton();
    void MoveToShop();
    void MoveToAttribute();
    void MoveToInventory();
    void Initization();
    void SaveData();
    void LoadData();
    void UpdatePlayer();
    // Floating "+Value" over player-panel element a (4 gold, 5 attribute points, 6 diamonds).
    void RewardText(int a, int Value);
    void setSelectedI(int a);
    void getFX(int a);

    // Moves the hub's tutorial to its next line.
    void NextText();
    // The hub's tutorial dialogue (its table, overlay and line delay).
    TutorialDialogue& tutorial() { return tutorial_; }
    bool getTutoD() const { return TutoD; }
    int getTutorialIndex() const;
    bool getTutorialing() const;

    void ShowRewarded();
    void HandleShowResult(engine::ShowResult result);
    void getAdReward();

    engine::Routine UpdatePlayerInfo();
    engine::Routine UpdateDiaScreen();

    // The exchange offers for the account as it is now.
    int32_t goldOffer() const;
    int32_t attributeOffer() const;

    static void read(MainScript& m, engine::Fields& f);
    static const engine::FieldTable<MainScript>& fieldTable();

  private:
    // The animations of Setting, DiaScreen, StageSelect and SettingObejct's two switches.
    engine::Animator* settingLook_ = nullptr;
    engine::Animator* diaLook_ = nullptr;
    engine::Animator* stageSelectLook_ = nullptr;
    std::array<engine::Animator*, 2> switchLooks_{};
    // The hub.<name> scenario fields of the table.
    static void shownFields(engine::FieldTable<MainScript>& t);
    bool inTutorial() const;
    void tutorialStep(int line);
    void endOfFade();
    void moveTo(int scene, std::string_view what);
    void showSwitch(engine::Animator& which, bool on);
    void starAt(engine::Vec2 screen);
    SceneFade fade_;
    TutorialDialogue tutorial_{*this, TutoD, hubTutorial([this](int line) { tutorialStep(line); })};
    AudioScript* audio_ = nullptr;
    RefusalHint* hint_ = nullptr;
    // Not enough diamonds for offer 0 (gold), 1 (attribute) or 2 (banner): a hint, when one is wanted.
    void refuseExchange(int offer);
    GoogleAdM* ads_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::RewardedVideoService* videos_ = nullptr;
    engine::Camera* camera_ = nullptr;
    StageSelectScript* stages_ = nullptr;
    tutorialStageScript* tutorialPanel_ = nullptr;
    MainAdScript* carrier_ = nullptr;
    std::vector<engine::ObjectRef> carrierLooks_;  // the carrier's animals, in kCarriers order
};

void registerMainScript(engine::Registry& registry);

}  // namespace game
