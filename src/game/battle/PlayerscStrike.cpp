// Strikes of the knight and blows on it: the damage formulas, criticals, item effects, revival.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/UIImage.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/CameraShake.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/PlayerDamageText.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/ItemCodes.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

// A blow does not interrupt these attack animations.
constexpr std::array<std::string_view, 9> kAttackStates{
    "male_attackWeapon1",  "male_attackWeapon2",  "male_attackWeapon3",
    "male_attackWeapon_1", "male_attackWeapon_2", "male_attackWeapon_3",
    "male_attackArmed_1",  "male_attackArmed_2",  "male_attackArmed_3"};

bool isRanged(const std::string& name) {
    return name == "Archer" || name == "DevilArcher" || name == "Mage" || name == "ArkMage";
}

int32_t times(int32_t d, float factor) {
    return engine::truncToInt(float(d) * factor);
}

}  // namespace

void Playersc::Attack() {
    if (inTutorial()) {
        const int line = tutorialLine();
        if (!((line == TutorialLine::EnemyDeath || line == TutorialLine::FirstStrike) && !TutoD)) return;
        if (line == TutorialLine::FirstStrike) NextText();
    }
    if (Menuing || Health <= 0 || rewardPanelActive() || Stemina <= 0) return;
    if (engine::Animator* anim = playerAnimator()) {
        anim->resetTrigger("isHit2");
        anim->setTrigger("isAttack2");
    }
    vibrate();
}

void Playersc::AttackScript2() {
    if (dead_) return;  // a swing begun before the fatal blow lands no strike
    getFront();
    const int32_t hitAddStemina = account_ ? account_->SelectedUser.HitAddStemina : 100;
    UseStemina(AddStemina * (float(hitAddStemina) * 0.01f) + 10);
    AddStemina += 5;
    if (itemIs(ItemCode::Chain)) HitAddAttack += 1;

    EnemyScript* enemy = frontEnemy();
    if (!enemy || enemy->Health < 1 || EnemyDistance >= AttackRange) return;
    engine::Random& rnd = world().random();
    engine::GameObject* body = Player.get();

    if (HitEffect) {
        const float dx = rnd.rangeFloat(-0.3f, 0.3f);
        const float dy = rnd.rangeFloat(-0.3f, 0.3f);
        engine::GameObject& fx = world().instantiate(*HitEffect, &enemy->gameObject());
        fx.transform().translate({dx, dy, 0});
        world().destroy(fx, 0.1);
        HitEffectDummy = fx.ref();
    } else {
        rnd.rangeFloat(-0.3f, 0.3f);
        rnd.rangeFloat(-0.3f, 0.3f);
    }

    const int32_t c = rnd.percent();
    int32_t d = engine::truncToInt(ATK);
    if (itemIs(ItemCode::LostHealthAttack)) d = times(d, (1 - Health / MaxHealth) + 1);
    if (itemIs(ItemCode::Chain)) d = times(d, HitAddAttack * 0.05f + 1);
    if (c < CriPro) {
        if (CriEffect && body) CriEffectDummy = effectAt(*CriEffect, *body, {0.2f, 0.11f, 0}, 1).ref();
        d = engine::truncToInt(float(d) * 0.01f * float(CriQuan));
        if (itemIs(ItemCode::InstantKill) && rnd.percent() == 0) d = 99999999;
    }
    if (itemIs(ItemCode::AnimalSlayer) && enemy->Type == "동물") d = times(d, 1.5f);
    if (itemIs(ItemCode::HumanSlayer) && enemy->Type == "인간") d = times(d, 1.5f);
    const int32_t deathShot = account_ ? account_->SelectedUser.DeathShot : 0;
    if (rnd.percent() < deathShot) d = enemy->Health;
    if (ParryingA) {
        const int32_t parryingAttack = account_ ? account_->SelectedUser.ParryingAttack : 20;
        d = engine::addSaturating(d, engine::truncToInt(ATK * (float(parryingAttack) * 0.01f)));
        ParryingA = false;
    }
    if (itemIs(ItemCode::Bleeding) && rnd.percent() < 50) enemy->getBlooding();
    if (itemIs(ItemCode::MoonSlash) && rnd.percent() < 30) {
        if (MoonEffect && body) MoonEffectDummy = effectAt(*MoonEffect, *body, {0.2f, -1.0f, 0}, 1).ref();
        d = times(d, 1.5f);
    }
    if (itemIs(ItemCode::Stun) && rnd.percent() <= 4) enemy->getStun();
    if (itemIs(ItemCode::WaterStrike) && rnd.percent() < 30) {
        if (WaterEffect && body) effectAt(*WaterEffect, *body, {0.4f, -1.15f, 0}, 1);
        d = times(d, 1.7f);
    }
    if (itemIs(ItemCode::FireStrike) && rnd.percent() < 100) {
        if (FireEffect && body) effectAt(*FireEffect, *body, {0.5f, -1.2f, 0}, 0.75);
        d = times(d, 1.4f);
    }
    if (itemIs(ItemCode::SelfHarm) && rnd.percent() <= 4) HitScript2(d);
    if (itemIs(ItemCode::Lightning) && rnd.percent() <= 4) {
        if (ThunderEffect && body) effectAt(*ThunderEffect, *body, {1.3f, -0.4f, 0}, 2);
        d = times(d, 3.5f);
    }
    if (itemIs(ItemCode::Freezing)) enemy->getFreezing();
    if (itemIs(ItemCode::Petrify) && rnd.percent() <= 9) enemy->getStoned();
    enemy->Hitted2(d);

    if (itemIs(ItemCode::Earthquake)) {
        if (rnd.percent() > 9) return;
        const int32_t v = times(d, 0.2f);
        for (EnemyScript* e : world().findObjectsOfType<EnemyScript>()) e->BloodHitted2(v);
        getFX(23);
        Shake(0.3f, 0.2f);
    } else {
        Shake(0.03f, 0.2f);
    }
}

void Playersc::getFront() {
    if (EnemyScript* enemy = frontEnemy(); enemy && EnemyDistance < AttackRange) enemy->getBack(0.05f);
    if (engine::GameObject* holder = Character.get()) holder->transform().translate({0.05f, 0, 0});
}

void Playersc::HitScript2(int a) {
    // The round stands still while its menu is open: a swing that ends meanwhile does not land.
    if (Menuing) return;
    if (itemIs(ItemCode::FreeParry) && world().random().percent() < 30) {
        getARParring();
        return;
    }
    vibrate();
    Damage(CalculDamage(a));
    Shake(0.07f, 0.3f);
}

float Playersc::CalculDamage(int a) {
    int32_t v = engine::addSaturating(a, -int64_t{engine::truncToInt(DEF)});
    if (ParryingD) {
        const int32_t parryingDefense = account_ ? account_->SelectedUser.ParryingDefense : 20;
        v = engine::truncToInt((float(parryingDefense) * -0.01f + 1) * float(v));
        ParryingD = false;
    }
    if (itemIs(ItemCode::LessDamageTaken)) v = times(v, 0.8f);
    const int32_t ggbg = account_ ? account_->SelectedUser.GGBG : 0;
    if (world().random().percent() < ggbg) v = 0;
    return float(std::max(v, 0));
}

void Playersc::Damage(float Value) {
    if (Value < 0) Value = 0;
    if (Value > 0) {
        getBack();
        if (engine::Animator* anim = playerAnimator()) {
            const std::string& state = anim->currentStateName();
            if (std::find(kAttackStates.begin(), kAttackStates.end(), state) == kAttackStates.end())
                anim->setTrigger("isHit2");
        }
    }
    Health -= Value;
    if (itemIs(ItemCode::Reflect))
        if (EnemyScript* enemy = frontEnemy()) enemy->Hitted2(engine::truncToInt(Value * 0.5f));
    // A blow on a knight whose death has begun neither revives it nor starts the death again.
    bool fallenInTutorial = false;
    if (Health <= 0 && !dead_) {
        Health = 0;
        fallenInTutorial = inTutorial();
        if (!inTutorial()) {
            const bool ownsPair = account_ && account_->SelectedUser.ItemOwned[ItemCode::RestHealing];
            if (itemIs(ItemCode::FreeRevival) && ownsPair && !GJ) {
                GJ = true;
                revive();
            } else if (itemIs(ItemCode::ChanceRevival)) {
                if (world().random().percent() < 15)
                    revive();
                else
                    getDeath();
            } else {
                getDeath();
            }
        }
    }
    if (Health < 0) Health = 0;
    showDamageNumber(Value);
    if (Value > 0) updateHealthBar();
    // The knight cannot die in the tutorial; it gets up at once so the lesson can go on.
    if (fallenInTutorial) {
        Health = MaxHealth;
        if (EnemyScript* enemy = frontEnemy()) enemy->PosAttack = true;
        updateHealthBar();
    }
}

void Playersc::revive() {
    Health = MaxHealth;
    if (EnemyScript* enemy = frontEnemy()) {
        enemy->startPlayerCheck();
        enemy->PosAttack = true;
    }
    updateHealthBar();
}

void Playersc::TirDamage(float Value) {
    if (Value < 0) Value = 0;
    Health -= Value;
    if (Health <= 0) {
        Health = 0;
        if (!dead_) getDeath();
    }
    showDamageNumber(Value);
    if (Value > 0) updateHealthBar();
}

void Playersc::showDamageNumber(float Value) {
    if (!DamageText) return;
    const bool zero = Value == 0;
    engine::GameObject& number = PlayerDamageText::show(
        world(), *DamageText, Player.get(), zero ? "0" : "-" + engine::floatText(Value),
        zero ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
    DamageTextDummy = number.ref();
}

void Playersc::updateHealthBar() {
    if (engine::GameObject* o = HPBaranim.get())
        if (auto* anim = o->get<engine::Animator>()) anim->setTrigger("isHit");
    if (engine::GameObject* o = HealthBar.get())
        if (auto* image = o->get<engine::UIImage>()) image->setFillAmount(Health / MaxHealth);
}

void Playersc::setHealth(int a) {
    if (dead_) return;  // nothing brings a fallen knight back but a revival
    Health = float(std::min(a, engine::truncToInt(MaxHealth)));
}

int32_t Playersc::getHealth() const {
    return engine::truncToInt(Health);
}

void Playersc::InitAddStemina() {
    AddStemina = 0;
    if (itemIs(ItemCode::Chain)) HitAddAttack = 0;
}

void Playersc::getBack() {
    engine::GameObject* holder = Character.get();
    if (!holder) return;
    CameraShake* cam = CameraShake::find(world());
    engine::GameObject* minMarker = cam ? cam->CameraMinPosition.get() : nullptr;
    if (minMarker && !(holder->transform().position().x > minMarker->transform().position().x - 1.28f))
        return;
    holder->transform().translate({-0.05f, 0, 0});
    if (EnemyScript* enemy = frontEnemy(); enemy && !isRanged(enemy->gameObject().name()))
        enemy->getFront(0.05f);
}

}  // namespace game
