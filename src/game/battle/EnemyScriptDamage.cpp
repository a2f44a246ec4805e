// Strikes and damage taken by the enemy, its health gauge and its death.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/KnightStrike.h"
#include "game/battle/PlayerDamageText.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/ItemCodes.h"
#include "game/catalogue/SoundCodes.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

// PlayerDamageText takes an all-zero colour to mean that the template's own colour stays, so
// ordinary damage numbers pass this one.
constexpr engine::Color kKeepColour{0, 0, 0, 0};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kDrainGreen{0.5f, 1, 0.5f, 1};

}  // namespace

// Takes DEF off the strike, lets the evasion draw cancel the rest, and passes the result to
// hitReaction. A strike of 12 against DEF 5 does 7; one of 4 does 0, since a negative result would
// add health.
void EnemyScript::Hitted2(int Value) {
    int v = Value - DEF;
    const bool evaded = world().random().percent() < Evasion;
    v = evaded ? 0 : std::max(v, 0);
    // Drain's amount is added after evasion and the clamp, so it costs the enemy health even when
    // the strike itself was evaded.
    if (effectiveItem() == ItemCode::Drain) {
        Playersc& k = knight();
        const float a = k.drainHeal();
        if (DamageText)
            DamageTextDummy =
                PlayerDamageText::show(world(), *DamageText, *canvas_.get(), k.body(),
                                       "+" + engine::floatText(a), kDrainGreen)
                    .ref();
        v = engine::addSaturating(v, engine::truncToInt(a));
    }
    hitReaction(v, evaded, true);
}

// Skips DEF and evasion. Not being a strike, it also leaves out the isHit2 trigger and the "0" and
// "Evaded" texts.
void EnemyScript::BloodHitted2(int Value) {
    hitReaction(Value, false, false);
}

// A surviving enemy shows the number, reacts and returns early; a hit that uses up the health, or
// one on an enemy already at 0, falls through to death().
void EnemyScript::hitReaction(int v, bool evaded, bool strike) {
    if (Health >= 1) {
        Health -= v;
        if (Health > 0) {
            if (DamageText) {
                std::string text = "-" + std::to_string(v);
                engine::Color colour = kKeepColour;
                if (strike && v == 0) {
                    text = evaded ? "Evaded" : "0";
                    colour = kWhite;
                }
                DamageTextDummy =
                    PlayerDamageText::show(world(), *DamageText, *canvas_.get(), &gameObject(), text, colour)
                        .ref();
            }
            if (strike)
                if (engine::Animator* a = anim()) a->setTrigger("isHit2");
            HealthGageCount = 0;
            startGauge();
            return;
        }
        Health = 0;
    }
    death();
}

void EnemyScript::death() {
    engine::Animator* a = anim();
    // The attack speed, or the freeze at 0 that ParringUp sets, would otherwise carry over into
    // the death animation.
    if (a) a->setSpeed(1);
    knight().stopHitReaction();
    if (a) a->setTrigger("isDeath");
    if (engine::GameObject* bar = HealthGageBar.get()) bar->setActive(false);
    HealthGageCount = 0;
    startGauge();
}

void EnemyScript::Hitted() {
    // Health is tested before the point is taken off, so 1 here means that this hit is the last.
    if (engine::Animator* a = anim()) a->setTrigger(Health == 1 ? "isDeath" : "isHit");
    Health = std::max(Health - 1, 0);
    HealthGageCount = 0;
    startGauge();
}

void EnemyScript::startGauge() {
    startRoutine(UpdateHealthGage());
}

// Slides the bar from ExHealth to Health in ten steps of 0.01 s, turning from green to red as it
// shrinks. From a full bar to half, the first step shows 0.95 and the tenth 0.5; then ExHealth
// catches up. MaxHealth must not be 0.
engine::Routine EnemyScript::UpdateHealthGage() {
    for (;;) {
        const float e = static_cast<float>(ExHealth) / static_cast<float>(MaxHealth);
        const float h = static_cast<float>(Health) / static_cast<float>(MaxHealth);
        const float a = e + (e - h) / -10.0f * static_cast<float>(HealthGageCount + 1);
        if (engine::GameObject* gage = HealthGage.get()) {
            gage->transform().setLocalScale({a, 1, 0});
            if (auto* sprite = gage->getInChildren<engine::SpriteRenderer>())
                sprite->color = {1 - a, a, 0, 1};
        }
        co_await engine::wait(0.01);
        HealthGageCount += 1;
        if (HealthGageCount > 9) {
            ExHealth = Health;
            co_return;
        }
    }
}

void EnemyScript::DeathInit() {
    getFX(SoundCode::EnemyDeath);
    Playersc& k = knight();
    // A dying enemy may not reach the end of its attack, where ParringOff would close the window.
    k.setParringTiming(false);
    if (engine::GameObject* bar = HealthGageBar.get()) bar->setActive(false);
    k.tutorialEnemyDied();
    if (effectiveItem() == ItemCode::KillHealing) k.setHealth(killHealing(k.getHealth(), MaxHealth));
}

}  // namespace game
