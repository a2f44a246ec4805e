/*
 * Runs the shop on top of the account's own data. sceneStart points SelectedUser and Owned into
 * the account and equipments into the catalogue, so it has to run before the methods that
 * dereference them. Clicked sets the selection, Buy and Equip act on it, and each redraws through
 * showState once something has changed. Stats and purse are counted up by two routines that do one
 * step, wait and start themselves again, each with its own counter that is zeroed for a new run.
 */
#include "game/screens/ShopScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/UIText.h"
#include "engine/text/Marked.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/presentation/RefusalHint.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ShopRules.h"

namespace game {

namespace {

constexpr std::string_view kForSale = engine::N_("구매 가능");
// Has to contain every name shop::backgroundTrigger can return; one left out would not be cleared
// when a background changes its look.
constexpr std::initializer_list<const char*> kBackgroundTriggers = {"isSelected", "isEquipped", "isOwned",
                                                                    "isUnowned"};

// An index outside the list gives an empty reference, which setActive ignores, so a scene may
// supply fewer locks or markers than the code asks for.
engine::ObjectRef at(const std::vector<engine::ObjectRef>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : engine::ObjectRef{};
}

void setActive(engine::ObjectRef r, bool on) {
    if (engine::GameObject* o = r.get()) o->setActive(on);
}

}  // namespace

// The pointers are set before CheckLock and the updates after it, which read through them.
void ShopScript::sceneStart() {
    FadeOut();
    SelectedUser = &PA->SelectedUser;
    equipments = &info_->equipments;
    Owned = &SelectedUser->Owned;
    // A copy, unlike Owned, which points at the account's array. Equip therefore has to update
    // this member itself.
    Equipped = SelectedUser->Equipped;
    CheckLock();
    UpdateEquippedUnit();
    restartPlayerInfo();
    if (SelectedUser->sound) audio_->getBGM(MusicCode::Shop);
    UpdateShopButton();
}

void ShopScript::fixedStep() {
    // Passing false leaves out the click sound, which belongs to the button.
    if (input_->backPressed()) MoveToMain(false);
}

void ShopScript::touched() {
    screen_kit::touchStar(world(), *input_, *camera_, *StarParticle, StarParticleDummy);
}

// Redraws what depends on the selection and on ownership. Callers change Selected, Owned or
// Equipped first, since the values are read here as they stand.
void ShopScript::showState() {
    // Selecting unit 4 shows entry 1 and hides entry 0; any other unit, unit 5 included, does the
    // reverse. With nothing selected both stay as they were.
    if (Selected != -1) {
        setActive(at(JH, 1), Selected == shop::kDiamondUnit);
        setActive(at(JH, 0), Selected != shop::kDiamondUnit);
    }
    for (int i = 0; i < shop::kUnits; ++i) UpdateShopButton(i);
    BuyButtonUpdate();
    EquipButtonUpdate();
    // Every purchase, diamonds too: the lock over a unit bought must not stay until the next visit.
    CheckLock();
}

// Selects a unit and shows its figure and stats. Clicking the unit already selected still plays
// the sound but stops there, so the figure is not rebuilt and the count-up does not restart.
void ShopScript::Clicked(int a) {
    if (a < 0 || a >= shop::kUnits) return;
    getFX(SoundCode::Click);
    if (a == ExSelected) return;
    Selected = ExSelected = a;
    showState();
    if (engine::GameObject* old = SelectedUnit.get()) world().destroy(*old);
    // Cleared at once, because a unit without a template creates no new figure and the reference
    // would otherwise still name the destroyed one.
    SelectedUnit = {};
    if (a < static_cast<int>(ShopUnit.size()) && ShopUnit[a]) {
        engine::GameObject& figure = world().instantiate(*ShopUnit[a], ShopUnitPosition.get());
        SelectedUnit = figure.ref();
        if (auto* anim = figure.get<engine::Animator>()) anim->setBool("isArmedIdle", true);
    }
    UpdateShopCount = 0;
    startRoutine(UpdateShopInfo());
}

// Buys the selected unit if it is not owned, the rules allow it and the purse covers it, tested in
// that order, so the hint about money appears only for a unit that could be bought. A purse equal
// to the price is enough: with 300 gold, a price of 300 leaves 0.
void ShopScript::Buy() {
    getFX(SoundCode::Click);
    if (Selected == -1) return;
    const int s = Selected;
    if ((*Owned)[s] || !shop::buyableByRule(*Owned, s)) return;
    const int32_t price = (*equipments)[s].Price;
    if (s == shop::kDiamondUnit) {
        // Returning through refuseBuy leaves before anything is deducted, so a refused purchase
        // changes neither the purse nor Owned.
        if (SelectedUser->GameDiamond < price) return refuseBuy(engine::N_("다이아가 부족합니다"));
        SelectedUser->GameDiamond -= price;
    } else {
        if (SelectedUser->GameGold < price) return refuseBuy(engine::N_("골드가 부족합니다"));
        SelectedUser->GameGold -= price;
    }
    (*Owned)[s] = true;
    // Ownership is set before the redraw, which reads it, and the account is saved last, with the
    // payment and the new unit both in place.
    showState();
    restartPlayerInfo();
    PA->SaveUser();
}

// The hint is attached to the parent of the buy label, which is the button itself; a label without
// a parent passes an empty reference.
void ShopScript::refuseBuy(std::string_view line) {
    engine::GameObject* button = EquipText[0]->gameObject().parent();
    hint_->refuse(button ? button->ref() : engine::ObjectRef{}, line);
}

void ShopScript::Equip() {
    getFX(SoundCode::Click);
    // The test for -1 has to stay ahead of the Owned lookup, which would otherwise index outside
    // the array.
    if (Selected == -1 || Selected == SelectedUser->Equipped || !(*Owned)[Selected]) return;
    PA->EquipUnit(Selected);
    // The backgrounds use this copy while EquipButtonUpdate reads the account's value, so both
    // must be current before showState runs.
    Equipped = Selected;
    showState();
    UpdateEquippedUnit();
    restartPlayerInfo();
}

void ShopScript::MoveToMain(bool b) {
    if (b) getFX(SoundCode::Click);
    fade_.startFadeIn(SceneCode::Hub);
}

void ShopScript::BuyButtonUpdate() {
    shop::Label label = shop::buyLabel(*Owned, Selected);
    EquipText[0]->setText(label.text);
    EquipText[0]->color = label.color;
}

void ShopScript::EquipButtonUpdate() {
    EquipText[1]->color = shop::equipColor(*Owned, Selected, SelectedUser->Equipped);
}

// Sets triggers without clearing the others, for the first drawing in sceneStart. Later redraws
// use the overload with an index, which resets all four first.
void ShopScript::UpdateShopButton() {
    for (int i = 0; i < shop::kUnits; ++i)
        backgrounds_[size_t(i)]->setTrigger(shop::backgroundTrigger(*Owned, i, Selected, Equipped));
}

void ShopScript::UpdateShopButton(int a) {
    if (a < 0 || a >= shop::kUnits) return;
    screen_kit::setOnlyTrigger(*backgrounds_[size_t(a)], kBackgroundTriggers,
                               shop::backgroundTrigger(*Owned, a, Selected, Equipped));
}

// Replaces the figure of the equipped unit. The old one is removed before the checks, so an index
// out of range or a missing template leaves the place empty.
void ShopScript::UpdateEquippedUnit() {
    if (engine::GameObject* old = EquippedUnit.get()) world().destroy(*old);
    EquippedUnit = {};
    if (Equipped < 0 || Equipped >= static_cast<int>(ShopUnit.size()) || !ShopUnit[Equipped]) return;
    EquippedUnit = world().instantiate(*ShopUnit[Equipped], EquippedUnitPosition.get()).ref();
}

void ShopScript::CheckLock() {
    // Lock i covers unit i + 1, so the four locks belong to units 1 to 4. Locks are only ever
    // hidden here, not shown again.
    for (int i = 0; i < 4; ++i)
        if ((*Owned)[i + 1]) setActive(at(Lock, i), false);
    // A lock still shown over a gold unit whose predecessor is owned no longer says that one is needed.
    for (int unit = 1; unit < shop::kDiamondUnit; ++unit) {
        engine::GameObject* lock = at(Lock, unit - 1).get();
        engine::GameObject* need = lock ? lock->findChild("Need") : nullptr;
        if (need && !(*Owned)[unit] && shop::buyableByRule(*Owned, unit))
            if (auto* t = need->get<engine::UIText>()) t->setText(std::string(kForSale));
    }
}

// One step of the selected unit's count-up. Selected is read afresh each time, so a step that runs
// after a new click already aims at the new unit's values.
engine::Routine ShopScript::UpdateShopInfo() {
    if (Selected >= 0) {
        const GameInfo::Equipment& e = (*equipments)[Selected];
        count_up::step({{*ShopText[0], e.Health},
                        {*ShopText[1], e.Attack},
                        {*ShopText[2], e.Shield},
                        {*ShopText[3], e.Stemina}},
                       UpdateShopCount);
        if (Selected == shop::kUnsoldUnit)
            ShopText[4]->setText("-");
        else
            count_up::step(*ShopText[4], e.Price, UpdateShopCount);
    }
    // Raised after the step, so the first step of a run works with 0 and the test after the wait
    // sees the number of the next one.
    ++UpdateShopCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateShopCount)) startRoutine(UpdateShopInfo());
}

// Counts the knight's stats and the purse the same way, reading the account again at each step, so
// a purchase made during a run changes the targets of the steps that follow.
engine::Routine ShopScript::UpdatePlayerInfo() {
    const PlayerAccount::User& u = *SelectedUser;
    count_up::step({{*PlayerText[0], u.Health},
                    {*PlayerText[1], u.Attack},
                    {*PlayerText[2], u.Shield},
                    {*PlayerText[3], u.Stemina},
                    {*PlayerText[4], u.GameGold},
                    {*PlayerText[5], u.GameDiamond}},
                   UpdatePlayerCount);
    ++UpdatePlayerCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdatePlayerCount)) startRoutine(UpdatePlayerInfo());
}

void ShopScript::restartPlayerInfo() {
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
}

void ShopScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<ShopScript>& ShopScript::fieldTable() {
    // declareFade returns the table it was given, which lets the remaining entries be chained onto
    // it in one expression.
    static const auto t = declareFade(engine::FieldTable<ShopScript>(), &ShopScript::fade_)
                              .refsTo("ShopBackground", &ShopScript::backgrounds_)
                              .tmpls("ShopUnit", &ShopScript::ShopUnit)
                              .refsTo<engine::UIText>("ShopText", screen_kit::kText, screen_kit::textOn, &ShopScript::ShopText)
                              .refsTo<engine::UIText>("PlayerText", screen_kit::kText, screen_kit::textOn,
                                                      &ShopScript::PlayerText)
                              .refsTo<engine::UIText>("EquipText", screen_kit::kText, screen_kit::textOn,
                                                      &ShopScript::EquipText)
                              .ref("ShopUnitPosition", &ShopScript::ShopUnitPosition)
                              .ref("EquippedUnitPosition", &ShopScript::EquippedUnitPosition)
                              .tmpl("StarParticle", &ShopScript::StarParticle, engine::Need::Required)
                              .refs("Lock", &ShopScript::Lock)
                              .refs("JH", &ShopScript::JH)
                              .component(&ShopScript::PA)
                              .component(&ShopScript::info_)
                              .component(&ShopScript::audio_)
                              .component(&ShopScript::hint_)
                              .service(&ShopScript::input_)
                              .tagged("MainCamera", &ShopScript::camera_)
                              // Scenario fields (shop.<name>), read-only; shop.Owned[i] by element.
                              .shown("Selected", &ShopScript::Selected)
                              .shown("ExSelected", &ShopScript::ExSelected)
                              .shown("Equipped", &ShopScript::Equipped)
                              .shown("UpdateShopCount", &ShopScript::UpdateShopCount)
                              .shown("UpdatePlayerCount", &ShopScript::UpdatePlayerCount)
                              .shownText("Fadef", [](ShopScript& s) { return engine::fieldtext::text(s.Fadef()); })
                              .shownEach("Owned", shop::kUnits, [](ShopScript& s, int i) {
                                  // Owned is null until sceneStart has run, and until then each
                                  // element reads as "(none)".
                                  return s.Owned ? engine::fieldtext::text((*s.Owned)[size_t(i)])
                                                 : std::string(engine::fieldtext::kNone);
                              });
    return t;
}

void registerShopScript(engine::Registry& registry) {
    registry.component("ShopScript", ShopScript::fieldTable());
    using S = ShopScript;
    registry.op<S>("ShopScript", "Clicked", &S::Clicked, 0, shop::kUnits - 1);  // a unit code
    registry.op<S>("ShopScript", "Buy", &S::Buy);
    registry.op<S>("ShopScript", "Equip", &S::Equip);
    // The cast picks one of two overloads, as the bare name would be ambiguous. This one takes no
    // argument and plays the click sound.
    registry.op<S>("ShopScript", "MoveToMain", static_cast<void (S::*)()>(&S::MoveToMain));
    registry.op<S>("ShopScript", "BuyButtonUpdate", &S::BuyButtonUpdate);
    registry.op<S>("ShopScript", "EquipButtonUpdate", &S::EquipButtonUpdate);
    registry.op<S>("ShopScript", "UpdateShopButton", static_cast<void (S::*)()>(&S::UpdateShopButton));
    registry.op<S>("ShopScript", "UpdateEquippedUnit", &S::UpdateEquippedUnit);
    registry.op<S>("ShopScript", "CheckLock", &S::CheckLock);
    registry.op<S>("ShopScript", "getFX", &S::getFX);
}

}  // namespace game
