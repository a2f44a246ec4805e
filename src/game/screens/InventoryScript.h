#pragma once
// The inventory's controller (scene 4): the fifty items in ten pages of five (the stage order, the boss
// item fifth), the selected item's title, description and bonuses, the knight's four stats as they
// would be with it equipped, equipping and unequipping, item 40's copy of another item's effect, the
// owned count and percentage, the touch star, the back key and music track 4. It opens on the equipped
// item's page and slot.
//
// Data: {"type": "InventoryScript", "StageItem": [5 UIImage refs], "SelectedItemImage": ref,
//        "SelectedItemText": [14 text refs], "PlayerText": [4 text refs], "EquippedItemImage": ref,
//        "StageText": ref, "OwnedText": [2 text refs], "StageButton": [page-up, page-down refs with an
//        Animator taking "active" / "disactive", starting inactive], "InteractText": [4 text refs, the
//        fourth's parent is the copy button], "ItemListBackground": [5 refs with an Animator taking
//        "Selected", "Owned", "Unowned", "Equipped"], "StarParticle": template}. The count-up texts
//        start with a number.
//
// The object needs a collider over the screen for the touch star. Wired: the account, the catalogue, the
// sound player, the input and the camera tagged "MainCamera".

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/catalogue/CatalogueCounts.h"
#include "game/presentation/SceneFade.h"
#include "game/screens/InventoryRules.h"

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
class PlayerAccount;
class GameInfo;

class InventoryScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "InventoryScript"; }
    void sceneStart() override;
    void fixedStep() override;
    void touched() override;

    std::vector<engine::ObjectRef> StageItem;
    engine::ObjectRef SelectedItemImage;
    // The title, the description, the item's four bonuses when equipped and its four figures, the knight's
    // four figures with it.
    std::array<engine::UIText*, 14> SelectedItemText{};
    std::array<engine::UIText*, 4> PlayerText{};  // Health, Attack, Shield, Stemina
    engine::ObjectRef EquippedItemImage;
    engine::UIText* StageText = nullptr;
    std::array<engine::UIText*, 2> OwnedText{};     // the count, the percentage
    std::array<engine::UIText*, 4> InteractText{};  // owned, the equip, unequip and copy buttons' labels
    engine::ObjectRef StarParticleDummy;
    const engine::Template* StarParticle = nullptr;
    int SelectedItem = -1;
    int UpdateSelectedCount = 0;
    int UpdatePlayerCount = 0;
    int Owned = 0;
    int OwnedMax = kItemCount;
    int SelectedStageNumber = 1;
    bool Fadef() const { return fade_.Fadef; }
    bool StageDownActive = false, StageUpActive = false;
    PlayerAccount* PA = nullptr;
    int Attack = 0, Shield = 0, Health = 0, Stemina = 0;

    void SelectItem(int a);
    void SelectItem(int a, bool b);
    void StageUp();
    void StageDown();
    void SetStage(int Stage);
    void SetStage(int Stage, bool b);
    void Equip();
    void Unequip();
    void SelectEquipItem();
    void SelectExcal();
    void UpdateEquipped();
    void ButtonUpdate();
    void OwnedButtonUpdate();
    void EquipButtonUpdate();
    void UnEquipButtonUpdate();
    void ExcalUpdate();
    void UpdateItemBackground();
    void UpdateStageItem();
    void UpdateStageText();
    void UpdateOwnedText();
    void getItemInfo();
    // Counts the player panel up to the account's stats (kept current by the account itself).
    void LoadPlayer();
    void MoveToMainMenu() { MoveToMainMenu(true); }
    void MoveToMainMenu(bool b);
    engine::Routine UpdateSelectedInfo();
    engine::Routine UpdatePlayerInfo();
    void FadeOut() { fade_.FadeOut(); }
    engine::Routine FadeOutCo() { return fade_.FadeOutCo(); }
    engine::Routine FadeIn(int SceneIndex) { return fade_.FadeIn(SceneIndex); }
    void getFX(int a);

    static const engine::FieldTable<InventoryScript>& fieldTable();

  private:
    std::array<engine::Animator*, 2> pageButtons_{};                 // "StageButton": page up, page down
    std::array<engine::Animator*, inventory::kSlots> slots_{};       // "ItemListBackground"
    bool tutorial() const;
    // The equipped item, or -1 (also for a code an edited save holds outside the table).
    int equippedItem() const;
    bool owns(int item) const;
    void selectItem(int a, bool sound, bool copySuffix);
    void colourPreview();
    void showEquippedImage(bool shown);
    // The equipped item's picture, shown or hidden, and everything UpdateEquipped shows, after an equip
    // or an unequip.
    void showEquipped();
    void setCopyButtonActive(bool on);

    GameInfo* info_ = nullptr;
    AudioScript* audio_ = nullptr;
    engine::Input* input_ = nullptr;
    engine::Camera* camera_ = nullptr;
    SceneFade fade_{*this};
};

void registerInventoryScript(engine::Registry& registry);

}  // namespace game
