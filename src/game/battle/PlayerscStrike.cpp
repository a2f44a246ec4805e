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
#include "game/battle/KnightStrike.h"
#include "game/battle/PlayerDamageText.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/ItemCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

// A blow does not interrupt these attack animations.
constexpr std::array<std::string_view, 9> kAttackStates{
    "male_attackWeapon1",  "male_attackWeapon2",  "male_attackWeapon3",
    "male_attackWeapon_1", "male_attackWeapon_2", "male_attackWeapon_3",
    "male_attackArmed_1",  "male_attackArmed_2",  "male_attackArmed_3"};

// Matches the whole object name, case included, so an enemy under any other name counts as a melee
// fighter and follows the knight in getBack.
bool isRanged(const std::string& name) {
    return name == "Archer" || name == "DevilArcher" || name == "Mage" || name == "ArkMage";
}

}  // namespace

// Only starts the swing: it sets the animation going, while the strike itself, with its stamina
// cost, is worked out in AttackScript2.
void Playersc::Attack() {
    if (inTutorial()) {
        if (!tutorialAllows(ctx_.account, {TutorialLine::EnemyDeath, TutorialLine::FirstStrike}, TutoD))
            return;
        if (tutorialLine() == TutorialLine::FirstStrike) NextText();
    }
    // Any stamina above 0 is enough to swing, whatever the strike will cost.
    if (Menuing || Health <= 0 || rewardPanelActive() || stamina.Stemina <= 0) return;
    if (engine::Animator* anim = playerAnimator()) {
        // A hit reaction still waiting in the animator would otherwise play after the swing has
        // been asked for.
        anim->resetTrigger("isHit2");
        anim->setTrigger("isAttack2");
    }
    vibrate();
}

void Playersc::AttackScript2() {
    if (dead_) return;  // a swing begun before the fatal blow lands no strike
    getFront();
    // The cost is taken from AddStemina before the surcharge is added, so the first strike after
    // InitAddStemina pays for a chain of 0 and the second for one kChainSurcharge. This happens
    // before the range test below: a swing at empty air also costs stamina and lengthens the
    // chain.
    UseStemina(strikeStamina(AddStemina, stats.HitAddStemina));
    AddStemina += kChainSurcharge;
    if (itemIs(ItemCode::Chain)) HitAddAttack += 1;

    EnemyScript* enemy = frontEnemy();
    // Leaving here keeps ParryingA set, so the bonus of a parry waits for a strike that reaches an
    // enemy.
    if (!enemy || enemy->Health < 1 || road.EnemyDistance >= AttackRange) return;
    engine::Random& rnd = world().random();
    engine::GameObject* body = Player.get();

    // Drawn even when there is no HitEffect, so the sequence of random numbers behind the strike
    // does not depend on which effects the data gives.
    const float dx = rnd.rangeFloat(-0.3f, 0.3f);
    const float dy = rnd.rangeFloat(-0.3f, 0.3f);
    if (HitEffect) {
        engine::GameObject& fx = world().instantiate(*HitEffect, &enemy->gameObject());
        fx.transform().translate({dx, dy, 0});
        world().destroy(fx, 0.1);
        HitEffectDummy = fx.ref();
    }

    // strikeOf decides the damage and which effects occur; the lines after it only carry out that
    // outcome. The figures are handed over as they stand before the blow, including the enemy's
    // health.
    const StrikeOutcome s = strikeOf({.item = item(),
                                      .ATK = ATK,
                                      .Health = Health,
                                      .MaxHealth = MaxHealth,
                                      .HitAddAttack = HitAddAttack,
                                      .CriPro = CriPro,
                                      .CriQuan = CriQuan,
                                      .DeathShot = stats.DeathShot,
                                      .parried = ParryingA,
                                      .ParryingAttack = stats.ParryingAttack,
                                      .enemyType = enemy->Type,
                                      .enemyHealth = enemy->Health},
                                     rnd);
    // Cleared only after strikeOf has read it, so one parry strengthens one strike.
    ParryingA = false;
    if (s.critical && CriEffect && body)
        CriEffectDummy = effectAt(*CriEffect, *body, {0.2f, 0.11f, 0}, 1).ref();
    if (s.bleeding) enemy->getBlooding();
    if (s.moonSlash && MoonEffect && body)
        MoonEffectDummy = effectAt(*MoonEffect, *body, {0.2f, -1.0f, 0}, 1).ref();
    if (s.stun) enemy->getStun();
    if (s.water && WaterEffect && body) effectAt(*WaterEffect, *body, {0.4f, -1.15f, 0}, 1);
    if (s.fire && FireEffect && body) effectAt(*FireEffect, *body, {0.5f, -1.2f, 0}, 0.75);
    if (s.selfHarm) {
        // HitScript2 may do nothing, be parried or revive the knight, so the cause of death is
        // recorded only if health was above 0 before and is gone after.
        const bool standing = Health > 0;
        HitScript2(s.damage);
        if (standing && Health <= 0) FelledBy = "OwnStrike";
    }
    if (s.thunder && ThunderEffect && body) effectAt(*ThunderEffect, *body, {1.3f, -0.4f, 0}, 2);
    if (s.freezing) enemy->getFreezing();
    if (s.petrify) enemy->getStoned();
    enemy->Hitted2(s.damage);

    if (itemIs(ItemCode::Earthquake)) {
        // A negative result means no quake this time, and the return then skips the sound and the
        // shake as well.
        const int32_t quake = earthquakeOf(item(), s.damage, rnd);
        if (quake < 0) return;
        // Every enemy of the road still standing, in the order they were made.
        const std::vector<engine::ObjectRef> enemies = enemies_;
        // Runs over a copy, so the loop stays valid if a hit changes enemies_. References whose
        // object is gone, and inactive or disabled enemies, are passed over.
        for (const engine::ObjectRef& ref : enemies)
            if (engine::GameObject* o = ref.get(); o && o->activeInHierarchy())
                if (auto* e = o->get<EnemyScript>(); e && e->enabled()) e->BloodHitted2(quake);
        getFX(SoundCode::Earthquake);
        Shake(0.3f, 0.2f);
    } else {
        Shake(0.03f, 0.2f);
    }
}

// Moves the knight 0.05 to the right and, if the front enemy is within reach, pushes that enemy
// back by the same amount first.
void Playersc::getFront() {
    if (EnemyScript* enemy = frontEnemy(); enemy && road.EnemyDistance < AttackRange) enemy->getBack(0.05f);
    if (engine::GameObject* holder = Character.get()) holder->transform().translate({0.05f, 0, 0});
}

// Entry for a raw blow, from an enemy or from the knight's own strike. A free parry ends it in
// getARParring; otherwise CalculDamage turns the strength into a final amount and Damage applies
// it.
void Playersc::HitScript2(int a) {
    // The round stands still while its menu is open: a swing that ends meanwhile does not land.
    if (Menuing) return;
    if (freeParry(item(), world().random())) {
        getARParring();
        return;
    }
    vibrate();
    Damage(CalculDamage(a));
    Shake(0.07f, 0.3f);
}

float Playersc::CalculDamage(int a) {
    const BlowInput in{.item = item(),
                       .DEF = DEF,
                       .parried = ParryingD,
                       .ParryingDefense = stats.ParryingDefense,
                       .GGBG = stats.GGBG};
    ParryingD = false;  // any computation uses up the parry's reduction
    return blowDamage(a, in, world().random());
}

// Applies a final amount in a fixed order: knockback, loss of health, reflection, then death or
// revival, and last the display. The number shows the full blow even if a revival has already
// refilled the health.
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
    // The front enemy takes half the blow, rounded toward zero: a blow of 7 returns 3. This comes
    // before the death check, so a fatal blow is reflected too.
    if (itemIs(ItemCode::Reflect))
        if (EnemyScript* enemy = frontEnemy()) enemy->Hitted2(engine::truncToInt(Value * 0.5f));
    // A blow on a knight whose death has begun neither revives it nor starts the death again.
    bool fallenInTutorial = false;
    if (Health <= 0 && !dead_) {
        Health = 0;
        fallenInTutorial = inTutorial();
        if (!inTutorial()) {
            switch (fallOf(item(), stats.ownsFreeRevivalPair, GJ, world().random())) {
                case Fall::FreeRevival:
                    // GJ is raised before anything else happens and is passed to fallOf at the
                    // next fatal blow.
                    GJ = true;
                    revive();
                    break;
                case Fall::ChanceRevival:
                    revive();
                    break;
                case Fall::Dies:
                    getDeath();
                    break;
            }
        }
    }
    // Needed for a knight already dead, which skips the block above and would otherwise be left
    // with negative health.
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

// Takes health without the rest of a blow: no knockback, hit animation or reflection, and at 0 it
// goes straight to getDeath with no chance of revival.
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

// A blow of 0 still shows a number, a white 0. DamageText and the canvas are used without a test;
// read reports the template when the data lacks it.
void Playersc::showDamageNumber(float Value) {
    const bool zero = Value == 0;
    engine::GameObject& number = PlayerDamageText::show(
        world(), *DamageText, *canvas_.get(), Player.get(), zero ? "0" : "-" + engine::floatText(Value),
        zero ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0});
    DamageTextDummy = number.ref();
}

void Playersc::updateHealthBar() {
    if (engine::GameObject* o = HPBaranim.get())
        if (auto* anim = o->get<engine::Animator>()) anim->setTrigger("isHit");
    if (engine::GameObject* o = HealthBar.get())
        if (auto* image = o->get<engine::UIImage>()) image->setFillAmount(Health / MaxHealth);
}

// Caps at the whole part of MaxHealth, so with a maximum of 30.5 a request for 40 gives 30. There
// is no lower bound, and the bar is left for the caller to redraw.
void Playersc::setHealth(int a) {
    if (dead_) return;  // nothing brings a fallen knight back but a revival
    Health = float(std::min(a, engine::truncToInt(MaxHealth)));
}

// Drops the fraction, so a knight with 0.6 health reads as 0 although the tests on Health still
// count it as standing.
int32_t Playersc::getHealth() const {
    return engine::truncToInt(Health);
}

// Ends the chain: the next strike pays no surcharge, and with the Chain item the attack gathered
// by striking is lost too.
void Playersc::InitAddStemina() {
    AddStemina = 0;
    if (itemIs(ItemCode::Chain)) HitAddAttack = 0;
}

// Both roundings go down: with 10.7 health and a drain of 2.5, 10 + 2.5 is stored as 12. The
// return value is the full drain, even if the cap let less of it through.
float Playersc::drainHeal() {
    const float a = drainOf(stats.Attack);
    setHealth(engine::truncToInt(a + float(getHealth())));
    if (engine::GameObject* o = HPBaranim.get())
        if (auto* anim = o->get<engine::Animator>()) anim->setTrigger("isHit");
    if (engine::GameObject* o = HealthBar.get())
        if (auto* image = o->get<engine::UIImage>())
            image->setFillAmount(float(getHealth()) / float(stats.Health));
    return a;
}

void Playersc::stopHitReaction() {
    if (engine::Animator* anim = playerAnimator()) anim->resetTrigger("isHit2");
}

void Playersc::getBack() {
    engine::GameObject& holder = *Character.get();  // its own object when the data names none (created)
    // The knight is pushed back only while it is to the right of a point 1.28 left of the marker:
    // with the marker at 2, the limit is 0.72. At the limit the enemy does not step forward
    // either. Without a marker there is no limit.
    engine::GameObject* minMarker = shake_->CameraMinPosition.get();
    if (minMarker && !(holder.transform().position().x > minMarker->transform().position().x - 1.28f))
        return;
    holder.transform().translate({-0.05f, 0, 0});
    // A melee enemy closes the gap the knockback opened, while a ranged one keeps its place.
    if (EnemyScript* enemy = frontEnemy(); enemy && !isRanged(enemy->gameObject().name()))
        enemy->getFront(0.05f);
}

}  // namespace game
