#pragma once
// The shop's controller (scene 2): the six units with their figures, selecting one to see its stats and
// price, buying it (gold for units 1-3 in order, diamonds for unit 4, unit 5 never), equipping it, the
// knight's stats and the purse counted up below, the touch star, the back key and music track 2.
//
// Data: {"type": "ShopScript", "ShopBackground": [6 refs, each with an Animator taking "isSelected",
//        "isEquipped", "isOwned", "isUnowned"], "ShopUnit": [6 templates, figures with the bool
//        "isArmedIdle"], "ShopText": [5 text refs], "PlayerText": [6 text refs], "EquipText": [2 text
//        refs], "ShopUnitPosition", "EquippedUnitPosition": refs, "StarParticle": template,
//        "Lock": [4 refs], "JH": [2 refs]}. The count-up texts start with a number (or "-").
//
// The object needs a collider over the screen for the touch star. Wired: the account, the catalogue, the
// sound player, the refusal hint, the input and the camera tagged "MainCamera".

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/presentation/SceneFade.h"
#include "game/screens/ShopRules.h"

namespace engine {
class Animator;
class Camera;
class Input;
class Registry;
class Template;
class UIText;
}  // namespace engine

namespace game {

class AudioScript;
class RefusalHint;

class ShopScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "ShopScript"; }
    void sceneStart() override;
    void fixedStep() override;
    void touched() override;

    std::vector<const engine::Template*> ShopUnit;
    std::array<engine::UIText*, 5> ShopText{};    // Health, Attack, Shield, Stemina, the price
    std::array<engine::UIText*, 6> PlayerText{};  // Health, Attack, Shield, Stemina, gold, diamonds
    std::array<engine::UIText*, 2> EquipText{};   // the buy and equip buttons' labels
    PlayerAccount::User* SelectedUser = nullptr;
    const std::array<GameInfo::Equipment, GameInfo::EquipmentCount>* equipments = nullptr;
    int32_t UpdateShopCount = 0, UpdatePlayerCount = 0;
    engine::ObjectRef SelectedUnit;
    engine::ObjectRef ShopUnitPosition;
    engine::ObjectRef EquippedUnit;
    engine::ObjectRef EquippedUnitPosition;
    const engine::Template* StarParticle = nullptr;
    engine::ObjectRef StarParticleDummy;
    bool Fadef() const { return fade_.Fadef; }
    std::array<bool, GameInfo::EquipmentCount>* Owned = nullptr;  // the account's own array
    int32_t Selected = -1;
    int32_t ExSelected = -1;
    int32_t Equipped = -1;
    std::vector<engine::ObjectRef> Lock;
    PlayerAccount* PA = nullptr;
    std::vector<engine::ObjectRef> JH;

    void Clicked(int a);
    void Buy();
    void Equip();
    void MoveToMain(bool b);
    void MoveToMain() { MoveToMain(true); }
    void BuyButtonUpdate();
    void EquipButtonUpdate();
    void UpdateShopButton();
    void UpdateShopButton(int a);
    void UpdateEquippedUnit();
    void CheckLock();
    engine::Routine UpdateShopInfo();
    engine::Routine UpdatePlayerInfo();
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }
    void getFX(int a);

    static const engine::FieldTable<ShopScript>& fieldTable();

  private:
    std::array<engine::Animator*, shop::kUnits> backgrounds_{};  // the data's "ShopBackground"
    // Every background, button label and lock from the selection, the purse and the units owned; each
    // operation that changes one of them ends here.
    void showState();
    void restartPlayerInfo();
    // Not enough gold (or diamonds) for the unit: the hint under the BUY button, when the player wants one.
    void refuseBuy(std::string_view line);
    SceneFade fade_{*this};
    GameInfo* info_ = nullptr;
    AudioScript* audio_ = nullptr;
    RefusalHint* hint_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

void registerShopScript(engine::Registry& registry);

}  // namespace game
