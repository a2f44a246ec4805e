/*
 * Controls the inventory screen around two pieces of state: the page shown and the item selected,
 * with ownership and equipment read from the account. A slot number means something only together
 * with the page, so SetStage has to run before a slot on that page is selected. Selecting computes
 * the preview stats and starts a count-up of the figures; equipping writes to the account first
 * and then redraws from it. Both count-ups are routines that show one step, wait and start
 * themselves again, with a member counter holding their progress.
 */
#include "game/screens/InventoryScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"
#include "game/account/PlayerAccount.h"
#include "game/catalogue/GameInfo.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/InventoryRules.h"
#include "game/screens/ScreenKit.h"

namespace game {

namespace {

// Must hold every name inventory::slotTrigger can return, so that setting one clears whichever was
// set before.
constexpr std::initializer_list<const char*> kSlotTriggers = {"Selected", "Owned", "Unowned", "Equipped"};

using screen_kit::kText;
using screen_kit::textOn;

// An index outside the list yields an empty reference, which imageOf turns into null, so callers
// can skip missing images with one test.
engine::ObjectRef at(const std::vector<engine::ObjectRef>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : engine::ObjectRef{};
}

engine::UIImage* imageOf(engine::ObjectRef r) {
    engine::GameObject* o = r.get();
    return o ? o->get<engine::UIImage>() : nullptr;
}

}  // namespace

// The order matters: the page is set before the slot is selected, and the selection before the
// texts and buttons that depend on it.
void InventoryScript::sceneStart() {
    if (equippedItem() == inventory::kCopyItem) setCopyButtonActive(true);
    Owned = 0;
    for (bool owned : PA->SelectedUser.ItemOwned) Owned += owned ? 1 : 0;
    if (PA->SelectedUser.sound) audio_->getBGM(MusicCode::Inventory);
    FadeOut();
    LoadPlayer();
    // Page 1, slot 0 is the fallback. With item 12 equipped the second call opens page 12 / 5 + 1
    // = 3 and the selection falls on slot 2, which itemAt turns back into (3 - 1) * 5 + 2 = 12.
    // All of this runs without the click sound.
    SetStage(1, false);
    int slot = 0;
    if (const int e = equippedItem(); e != -1) {
        SetStage(inventory::pageOf(e), false);
        slot = inventory::slotOf(e);
    }
    SelectItem(slot, false);
    UpdateOwnedText();
    ButtonUpdate();
    if (equippedItem() != -1) {
        showEquippedImage(true);
        UpdateEquipped();
    }
}

// The back key leaves without a click; MoveToMainMenu itself refuses during the tutorial.
void InventoryScript::fixedStep() {
    if (input_->backPressed()) MoveToMainMenu(false);
}

void InventoryScript::touched() {
    screen_kit::touchStar(world(), *input_, *camera_, *StarParticle, StarParticleDummy);
}

bool InventoryScript::tutorial() const {
    return PA->SelectedUser.Tutorialing;
}

// Folds any stored code outside the item table into -1, so callers may index the catalogue after
// testing for -1 alone.
int InventoryScript::equippedItem() const {
    const int e = PA->SelectedUser.EquippedItem;
    return e >= 0 && e < inventory::kItems ? e : -1;
}

bool InventoryScript::owns(int item) const {
    return item >= 0 && item < inventory::kItems && PA->SelectedUser.ItemOwned[item];
}

// The form the buttons call: ignored during the tutorial, with the click and the copied item's
// name in the title. The two-argument form below skips the tutorial test, which lets sceneStart
// select an item even then.
void InventoryScript::SelectItem(int a) {
    if (tutorial()) return;
    selectItem(a, true, true);
}

void InventoryScript::SelectItem(int a, bool b) {
    selectItem(a, b, false);
}

// Common end of both SelectItem forms. A slot outside the page is dropped before any sound or
// state change.
void InventoryScript::selectItem(int a, bool sound, bool copySuffix) {
    if (a < 0 || a >= inventory::kSlots) return;
    if (sound) getFX(SoundCode::Click);
    // The slot counts within the current page: page 9, slot 0 is (9 - 1) * 5 + 0 = 40, the copy
    // item.
    SelectedItem = inventory::itemAt(SelectedStageNumber, a);
    const GameInfo::Item& item = info_->items[SelectedItem];
    if (engine::UIImage* img = imageOf(SelectedItemImage)) {
        img->color = screen_kit::kWhite;
        img->sprite = owns(SelectedItem) ? item.spritePath : item.gspritePath;
    }
    // A copied code of -1 tells titlePieces to leave the suffix out.
    const int copied = copySuffix && SelectedItem == inventory::kCopyItem ? PA->SelectedUser.ExCal : -1;
    SelectedItemText[0]->compose(inventory::titlePieces(*info_, SelectedItem, copied));
    SelectedItemText[1]->setText(item.Description);
    // The preview must be computed before the count-up starts, because UpdateSelectedInfo takes
    // its targets from the Attack, Shield, Health and Stemina members.
    getItemInfo();
    UpdateSelectedCount = 0;
    startRoutine(UpdateSelectedInfo());
    ButtonUpdate();
}

// Stops at the last page: from page 9 it goes to 10, and on page 10 the test 10 > 9 returns before
// any sound.
void InventoryScript::StageUp() {
    if (tutorial() || SelectedStageNumber > inventory::kPages - 1) return;
    SetStage(SelectedStageNumber + 1);
}

void InventoryScript::StageDown() {
    if (tutorial() || SelectedStageNumber <= 1) return;
    SetStage(SelectedStageNumber - 1);
}

void InventoryScript::SetStage(int Stage) {
    SetStage(Stage, true);
}

// Turns the page but leaves SelectedItem alone, so the selection can lie on a page that is not
// shown. Its slot is highlighted again when its page comes back.
void InventoryScript::SetStage(int Stage, bool b) {
    if (Stage < 1 || Stage > inventory::kPages) return;
    if (b) getFX(SoundCode::Click);
    SelectedStageNumber = Stage;
    const bool downActive = Stage != 1, upActive = Stage != inventory::kPages;
    // The arrows are triggered only when their state changes, so moving from page 2 to 3 does not
    // replay their animation. Entry 1 of pageButtons_ is the down arrow and entry 0 the up arrow.
    if (StageDownActive != downActive) {
        StageDownActive = downActive;
        screen_kit::setOnlyTrigger(*pageButtons_[1], {downActive ? "disactive" : "active"},
                                   downActive ? "active" : "disactive");
    }
    if (StageUpActive != upActive) {
        StageUpActive = upActive;
        screen_kit::setOnlyTrigger(*pageButtons_[0], {upActive ? "disactive" : "active"},
                                   upActive ? "active" : "disactive");
    }
    // These three read SelectedStageNumber, so they have to follow its assignment.
    UpdateStageText();
    UpdateStageItem();
    UpdateItemBackground();
}

// The click sounds even when the item is not owned, but nothing else happens then. The account is
// written first, since showEquipped and LoadPlayer both read it.
void InventoryScript::Equip() {
    if (tutorial()) return;
    getFX(SoundCode::Click);
    if (!owns(SelectedItem)) return;
    PA->setEquip(SelectedItem);
    showEquipped();
    LoadPlayer();
}

void InventoryScript::Unequip() {
    if (tutorial()) return;
    getFX(SoundCode::Click);
    // Tests the raw field and not equippedItem(), so a stored code outside the table can still be
    // cleared.
    if (PA->SelectedUser.EquippedItem == -1) return;
    PA->setEquip(-1);
    showEquipped();
    LoadPlayer();
}

// The page turns silently and the selection makes the click, so one press gives one sound.
void InventoryScript::SelectEquipItem() {
    const int e = equippedItem();
    if (e == -1) return;
    SetStage(inventory::pageOf(e), false);
    SelectItem(inventory::slotOf(e));
}

// Refuses the copy item itself, the item already copied and an item not owned. The same three
// cases are the ones copyColor does not show as available.
void InventoryScript::SelectExcal() {
    if (SelectedItem == inventory::kCopyItem || SelectedItem == PA->SelectedUser.ExCal || !owns(SelectedItem))
        return;
    PA->setExcal(SelectedItem);
    LoadPlayer();
    ButtonUpdate();
}

// With nothing equipped the image keeps its last sprite and is only made transparent, so
// UpdateEquipped needs no sprite for that case.
void InventoryScript::showEquipped() {
    showEquippedImage(equippedItem() != -1);
    UpdateEquipped();
}

void InventoryScript::UpdateEquipped() {
    const int e = equippedItem();
    if (e != -1)
        if (engine::UIImage* img = imageOf(EquippedItemImage)) img->sprite = info_->items[e].spritePath;
    // The copy button is present only while the copy item is equipped.
    setCopyButtonActive(e == inventory::kCopyItem);
    ButtonUpdate();
}

// Redraws everything that depends on the selection or on the equipped item; an operation that
// changes either should end here. The copy text is recoloured only with the copy item equipped,
// since its button is hidden by UpdateEquipped otherwise.
void InventoryScript::ButtonUpdate() {
    OwnedButtonUpdate();
    EquipButtonUpdate();
    UnEquipButtonUpdate();
    if (equippedItem() == inventory::kCopyItem) ExcalUpdate();
    UpdateItemBackground();
}

void InventoryScript::OwnedButtonUpdate() {
    const bool owned = owns(SelectedItem);
    InteractText[0]->setText(owned ? "O W N E D" : "UNOWNED");
    InteractText[0]->color = owned ? screen_kit::kCurrent : screen_kit::kUnavailable;
}

// InteractText is used by position: 0 owned, 1 equip, 2 unequip, 3 copy. The data must list the
// texts in that order.
void InventoryScript::EquipButtonUpdate() {
    InteractText[1]->color = inventory::equipColor(PA->SelectedUser, SelectedItem);
}

void InventoryScript::UnEquipButtonUpdate() {
    InteractText[2]->color = inventory::unequipColor(PA->SelectedUser);
}

void InventoryScript::ExcalUpdate() {
    InteractText[3]->color = inventory::copyColor(PA->SelectedUser, SelectedItem);
}

// Walks the slots of the visible page and compares catalogue codes, not slot numbers, so slot 2 of
// another page is not marked when item 12 is selected.
void InventoryScript::UpdateItemBackground() {
    for (int j = 0; j < inventory::kSlots; ++j)
        screen_kit::setOnlyTrigger(
            *slots_[size_t(j)], kSlotTriggers,
            inventory::slotTrigger(PA->SelectedUser, inventory::itemAt(SelectedStageNumber, j),
                                   SelectedItem));
}

// An item not yet owned shows its gspritePath picture instead. Slots without an image are skipped.
void InventoryScript::UpdateStageItem() {
    for (int j = 0; j < inventory::kSlots; ++j) {
        engine::UIImage* img = imageOf(at(StageItem, j));
        if (!img) continue;
        const int k = inventory::itemAt(SelectedStageNumber, j);
        img->color = screen_kit::kWhite;
        img->sprite = owns(k) ? info_->items[k].spritePath : info_->items[k].gspritePath;
    }
}

void InventoryScript::UpdateStageText() {
    StageText->setText("S T A G E  " + std::to_string(SelectedStageNumber));
}

// With 7 of 50 owned the texts read "7/50" and "14%". Owned is counted once in sceneStart, not
// here.
void InventoryScript::UpdateOwnedText() {
    OwnedText[0]->setText(std::to_string(Owned) + "/" + std::to_string(OwnedMax));
    OwnedText[1]->setText(std::to_string(inventory::percent(Owned, OwnedMax)) + "%");
}

// Before the first selection there is no item to preview, so the members keep their values.
void InventoryScript::getItemInfo() {
    if (SelectedItem < 0) return;
    const inventory::Stats s = inventory::preview(*info_, PA->SelectedUser, SelectedItem);
    Attack = s.Attack;
    Shield = s.Shield;
    Health = s.Health;
    Stemina = s.Stemina;
}

// Resetting the counter makes the player's figures count up again from the first step.
void InventoryScript::LoadPlayer() {
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
}

void InventoryScript::MoveToMainMenu(bool b) {
    if (tutorial()) return;
    if (b) getFX(SoundCode::Click);
    fade_.startFadeIn(SceneCode::Hub);
}

// Texts 10 to 13 are the preview in the order health, attack, shield, stamina. Each turns green
// above the account's present value, red below it and white when equal.
void InventoryScript::colourPreview() {
    const PlayerAccount::User& u = PA->SelectedUser;
    SelectedItemText[10]->color = inventory::comparisonColor(Health, u.Health);
    SelectedItemText[11]->color = inventory::comparisonColor(Attack, u.Attack);
    SelectedItemText[12]->color = inventory::comparisonColor(Shield, u.Shield);
    SelectedItemText[13]->color = inventory::comparisonColor(Stemina, u.Stemina);
}

// One run shows a single step. It then raises the counter, waits, and starts a new run while
// count_up::continues allows it. The targets are read afresh in each run, so a selection made
// during the wait continues with the new item's figures.
engine::Routine InventoryScript::UpdateSelectedInfo() {
    if (SelectedItem >= 0) {
        const GameInfo::Item& it = info_->items[SelectedItem];
        const int n = UpdateSelectedCount;
        // The texts come in three groups of four: 2 to 5 the equip bonus, 6 to 9 the bonus for
        // owning the item, 10 to 13 the preview. Within each the order is health, attack, shield,
        // stamina, which is not the order of the preview's members in Stats.
        count_up::step({{*SelectedItemText[2], it.EqHealth},
                        {*SelectedItemText[3], it.EqAttack},
                        {*SelectedItemText[4], it.EqDefense},
                        {*SelectedItemText[5], it.EqStemina},
                        {*SelectedItemText[6], it.Health},
                        {*SelectedItemText[7], it.Attack},
                        {*SelectedItemText[8], it.Defense},
                        {*SelectedItemText[9], it.Stemina},
                        {*SelectedItemText[10], Health},
                        {*SelectedItemText[11], Attack},
                        {*SelectedItemText[12], Shield},
                        {*SelectedItemText[13], Stemina}},
                       n);
        // The comparison colour is applied at the last step. The local n is used because the
        // counter is raised just below.
        if (n == count_up::kSteps - 1) colourPreview();
    }
    ++UpdateSelectedCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateSelectedCount)) startRoutine(UpdateSelectedInfo());
}

engine::Routine InventoryScript::UpdatePlayerInfo() {
    const PlayerAccount::User& u = PA->SelectedUser;
    const int n = UpdatePlayerCount;
    count_up::step({{*PlayerText[0], u.Health},
                    {*PlayerText[1], u.Attack},
                    {*PlayerText[2], u.Shield},
                    {*PlayerText[3], u.Stemina}},
                   n);
    // The preview is coloured here too: equipping changes the values it is compared with, even
    // when the selected item stays the same.
    if (n == count_up::kSteps - 1) colourPreview();
    ++UpdatePlayerCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdatePlayerCount)) startRoutine(UpdatePlayerInfo());
}

// Hides the image through its alpha and leaves the object active.
void InventoryScript::showEquippedImage(bool shown) {
    if (engine::UIImage* img = imageOf(EquippedItemImage)) img->color = {1, 1, 1, shown ? 1.0f : 0.0f};
}

// The button is the parent of the copy text, so switching it takes the text along. A text without
// a parent is left as it is.
void InventoryScript::setCopyButtonActive(bool on) {
    if (engine::GameObject* button = InteractText[3]->gameObject().parent()) button->setActive(on);
}

void InventoryScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<InventoryScript>& InventoryScript::fieldTable() {
    using S = InventoryScript;
    // Some keys differ from their members: "StageButton" fills pageButtons_ and
    // "ItemListBackground" fills slots_. Their order in the data decides which arrow or slot each
    // index means.
    static const auto t = declareFade(engine::FieldTable<S>(), &S::fade_)
                              .refs("StageItem", &S::StageItem)
                              .ref("SelectedItemImage", &S::SelectedItemImage)
                              .refsTo<engine::UIText>("SelectedItemText", kText, textOn, &S::SelectedItemText)
                              .refsTo<engine::UIText>("PlayerText", kText, textOn, &S::PlayerText)
                              .ref("EquippedItemImage", &S::EquippedItemImage)
                              .refTo<engine::UIText>("StageText", kText, textOn, &S::StageText)
                              .refsTo<engine::UIText>("OwnedText", kText, textOn, &S::OwnedText)
                              .refsTo("StageButton", &S::pageButtons_)
                              .refsTo<engine::UIText>("InteractText", kText, textOn, &S::InteractText)
                              .refsTo("ItemListBackground", &S::slots_)
                              .tmpl("StarParticle", &S::StarParticle, engine::Need::Required)
                              .component(&S::PA)
                              .component(&S::info_)
                              .component(&S::audio_)
                              .service(&S::input_)
                              .tagged("MainCamera", &S::camera_)
                              // Scenario fields (inventory.<name>), read-only.
                              .shown("SelectedItem", &S::SelectedItem)
                              .shown("UpdateSelectedCount", &S::UpdateSelectedCount)
                              .shown("UpdatePlayerCount", &S::UpdatePlayerCount)
                              .shown("Owned", &S::Owned)
                              .shown("OwnedMax", &S::OwnedMax)
                              .shown("SelectedStageNumber", &S::SelectedStageNumber)
                              .shown("Attack", &S::Attack)
                              .shown("Shield", &S::Shield)
                              .shown("Health", &S::Health)
                              .shown("Stemina", &S::Stemina)
                              .shown("StageDownActive", &S::StageDownActive)
                              .shown("StageUpActive", &S::StageUpActive)
                              .shownText("Fadef", [](S& s) { return engine::fieldtext::text(s.Fadef()); });
    return t;
}

// The casts pick one overload of each name, so the data gets the one-argument SelectItem and
// SetStage and the MoveToMainMenu without arguments. The silent forms stay internal.
void registerInventoryScript(engine::Registry& registry) {
    registry.component("InventoryScript", InventoryScript::fieldTable());
    using S = InventoryScript;
    const char* type = "InventoryScript";
    // A slot of the page and a page: a script's call with another is an error.
    registry.op<S>(type, "SelectItem", static_cast<void (S::*)(int)>(&S::SelectItem), 0, inventory::kSlots - 1);
    registry.op<S>(type, "StageUp", &S::StageUp);
    registry.op<S>(type, "StageDown", &S::StageDown);
    registry.op<S>(type, "SetStage", static_cast<void (S::*)(int)>(&S::SetStage), 1, inventory::kPages);
    registry.op<S>(type, "Equip", &S::Equip);
    registry.op<S>(type, "Unequip", &S::Unequip);
    registry.op<S>(type, "SelectEquipItem", &S::SelectEquipItem);
    registry.op<S>(type, "SelectExcal", &S::SelectExcal);
    registry.op<S>(type, "UpdateEquipped", &S::UpdateEquipped);
    registry.op<S>(type, "ButtonUpdate", &S::ButtonUpdate);
    registry.op<S>(type, "UpdateOwnedText", &S::UpdateOwnedText);
    registry.op<S>(type, "getItemInfo", &S::getItemInfo);
    registry.op<S>(type, "LoadPlayer", &S::LoadPlayer);
    registry.op<S>(type, "MoveToMainMenu", static_cast<void (S::*)()>(&S::MoveToMainMenu));
    registry.op<S>(type, "getFX", &S::getFX);
}

}  // namespace game
