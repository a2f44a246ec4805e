#include "game/screens/ShopScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/catalogue/MusicCodes.h"
#include "game/catalogue/SceneCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/CountUp.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ShopRules.h"

namespace game {

namespace {

constexpr std::initializer_list<const char*> kBackgroundTriggers = {"isSelected", "isEquipped", "isOwned",
                                                                    "isUnowned"};

engine::ObjectRef at(const std::vector<engine::ObjectRef>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : engine::ObjectRef{};
}

void setActive(engine::ObjectRef r, bool on) {
    if (engine::GameObject* o = r.get()) o->setActive(on);
}

}  // namespace

void ShopScript::sceneStart() {
    FadeOut();
    PA = world().findObjectOfType<PlayerAccount>();
    auto* info = world().findObjectOfType<GameInfo>();
    if (!PA || !info) {
        world().log().write("ShopScript: the shop needs the catalogue and the account");
        PA = nullptr;
        return;
    }
    SelectedUser = &PA->SelectedUser;
    equipments = &info->equipments;
    Owned = &SelectedUser->Owned;
    Equipped = SelectedUser->Equipped;
    CheckLock();
    UpdateEquippedUnit();
    restartPlayerInfo();
    if (SelectedUser->sound) AudioScript::playBGM(world(), MusicCode::Shop);
    UpdateShopButton();
}

void ShopScript::fixedStep() {
    if (screen_kit::backPressed(world())) MoveToMain(false);
}

void ShopScript::touched() {
    screen_kit::touchStar(*this, StarParticle, StarParticleDummy);
}

void ShopScript::Clicked(int a) {
    if (!ready() || a < 0 || a >= shop::kUnits) return;
    setActive(at(JH, 1), a == shop::kDiamondUnit);
    setActive(at(JH, 0), a != shop::kDiamondUnit);
    getFX(SoundCode::Click);
    if (ExSelected == -1) {
        Selected = ExSelected = a;
    } else if (a == ExSelected) {
        return;
    } else {
        Selected = a;
        UpdateShopButton(ExSelected);
        ExSelected = a;
    }
    UpdateShopButton(a);
    if (engine::GameObject* old = SelectedUnit.get()) world().destroy(*old);
    SelectedUnit = {};
    if (a < static_cast<int>(ShopUnit.size()) && ShopUnit[a]) {
        engine::GameObject& figure = world().instantiate(*ShopUnit[a], ShopUnitPosition.get());
        SelectedUnit = figure.ref();
        if (auto* anim = figure.get<engine::Animator>()) anim->setBool("isArmedIdle", true);
    }
    UpdateShopCount = 0;
    startRoutine(UpdateShopInfo());
    BuyButtonUpdate();
    EquipButtonUpdate();
}

void ShopScript::Buy() {
    getFX(SoundCode::Click);
    if (!ready() || Selected == -1) return;
    const int s = Selected;
    if ((*Owned)[s] || !shop::buyableByRule(*Owned, s)) return;
    const int32_t price = (*equipments)[s].Price;
    if (s == shop::kDiamondUnit) {
        if (SelectedUser->GameDiamond < price) return;
        SelectedUser->GameDiamond -= price;
    } else {
        if (SelectedUser->GameGold < price) return;
        SelectedUser->GameGold -= price;
    }
    (*Owned)[s] = true;
    UpdateShopButton(s);
    EquipButtonUpdate();
    BuyButtonUpdate();
    restartPlayerInfo();
    // Every purchase, diamonds too: the lock over a unit bought must not stay until the next visit.
    CheckLock();
    PA->SaveUser();
}

void ShopScript::Equip() {
    getFX(SoundCode::Click);
    if (!ready() || Selected == -1 || Selected == SelectedUser->Equipped || !(*Owned)[Selected]) return;
    const int previous = Equipped;
    SelectedUser->Equipped = Selected;
    Equipped = Selected;
    UpdateShopButton(Selected);
    if (previous >= 0 && previous < shop::kUnits) UpdateShopButton(previous);
    EquipButtonUpdate();
    PA->LoadStat();
    UpdateEquippedUnit();
    restartPlayerInfo();
    PA->SaveUser();
}

void ShopScript::MoveToMain(bool b) {
    if (b) getFX(SoundCode::Click);
    fade_.startFadeIn(SceneCode::Hub);
}

void ShopScript::BuyButtonUpdate() {
    if (!ready()) return;
    shop::Label label = shop::buyLabel(*Owned, Selected);
    screen_kit::setText(at(EquipText, 0), label.text);
    screen_kit::setTextColor(at(EquipText, 0), label.color);
}

void ShopScript::EquipButtonUpdate() {
    if (!ready()) return;
    screen_kit::setTextColor(at(EquipText, 1), shop::equipColor(*Owned, Selected, SelectedUser->Equipped));
}

void ShopScript::UpdateShopButton() {
    if (!ready()) return;
    for (int i = 0; i < shop::kUnits; ++i)
        screen_kit::setTrigger(at(ShopBackground, i), shop::backgroundTrigger(*Owned, i, Selected, Equipped));
}

void ShopScript::UpdateShopButton(int a) {
    if (!ready() || a < 0 || a >= shop::kUnits) return;
    screen_kit::setOnlyTrigger(at(ShopBackground, a), kBackgroundTriggers,
                               shop::backgroundTrigger(*Owned, a, Selected, Equipped));
}

void ShopScript::UpdateEquippedUnit() {
    if (engine::GameObject* old = EquippedUnit.get()) world().destroy(*old);
    EquippedUnit = {};
    if (Equipped < 0 || Equipped >= static_cast<int>(ShopUnit.size()) || !ShopUnit[Equipped]) return;
    EquippedUnit = world().instantiate(*ShopUnit[Equipped], EquippedUnitPosition.get()).ref();
}

void ShopScript::CheckLock() {
    if (!ready()) return;
    for (int i = 0; i < 4; ++i)
        if ((*Owned)[i + 1]) setActive(at(Lock, i), false);
}

engine::Routine ShopScript::UpdateShopInfo() {
    if (ready() && Selected >= 0) {
        const GameInfo::Equipment& e = (*equipments)[Selected];
        count_up::step({{at(ShopText, 0), e.Health},
                        {at(ShopText, 1), e.Attack},
                        {at(ShopText, 2), e.Shield},
                        {at(ShopText, 3), e.Stemina}},
                       UpdateShopCount);
        if (Selected == shop::kUnsoldUnit)
            screen_kit::setText(at(ShopText, 4), "-");
        else
            count_up::step(at(ShopText, 4), e.Price, UpdateShopCount);
    }
    ++UpdateShopCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdateShopCount)) startRoutine(UpdateShopInfo());
}

engine::Routine ShopScript::UpdatePlayerInfo() {
    if (ready()) {
        const PlayerAccount::User& u = *SelectedUser;
        count_up::step({{at(PlayerText, 0), u.Health},
                        {at(PlayerText, 1), u.Attack},
                        {at(PlayerText, 2), u.Shield},
                        {at(PlayerText, 3), u.Stemina},
                        {at(PlayerText, 4), u.GameGold},
                        {at(PlayerText, 5), u.GameDiamond}},
                       UpdatePlayerCount);
    }
    ++UpdatePlayerCount;
    co_await engine::wait(count_up::kScreenStepSeconds);
    if (count_up::continues(UpdatePlayerCount)) startRoutine(UpdatePlayerInfo());
}

void ShopScript::restartPlayerInfo() {
    UpdatePlayerCount = 0;
    startRoutine(UpdatePlayerInfo());
}

void ShopScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void registerShopScript(engine::Registry& registry) {
    registry.component<ShopScript>("ShopScript", [](ShopScript& s, engine::Fields& f) {
        f.refs("ShopBackground", s.ShopBackground);
        f.tmpls("ShopUnit", s.ShopUnit);
        f.refs("ShopText", s.ShopText);
        f.refs("PlayerText", s.PlayerText);
        f.refs("EquipText", s.EquipText);
        f.ref("ShopUnitPosition", s.ShopUnitPosition);
        f.ref("EquippedUnitPosition", s.EquippedUnitPosition);
        if (f.has("StarParticle")) f.tmpl("StarParticle", s.StarParticle);
        f.refs("Lock", s.Lock);
        f.refs("JH", s.JH);
    });
    using S = ShopScript;
    registry.op<S>("ShopScript", "Clicked", &S::Clicked);
    registry.op<S>("ShopScript", "Buy", &S::Buy);
    registry.op<S>("ShopScript", "Equip", &S::Equip);
    registry.op<S>("ShopScript", "MoveToMain", static_cast<void (S::*)()>(&S::MoveToMain));
    registry.op<S>("ShopScript", "BuyButtonUpdate", &S::BuyButtonUpdate);
    registry.op<S>("ShopScript", "EquipButtonUpdate", &S::EquipButtonUpdate);
    registry.op<S>("ShopScript", "UpdateShopButton", static_cast<void (S::*)()>(&S::UpdateShopButton));
    registry.op<S>("ShopScript", "UpdateEquippedUnit", &S::UpdateEquippedUnit);
    registry.op<S>("ShopScript", "CheckLock", &S::CheckLock);
    registry.op<S>("ShopScript", "getFX", &S::getFX);
}

}  // namespace game
