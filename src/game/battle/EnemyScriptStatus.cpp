// The status effects the knight's items put on an enemy: bleeding, stun, slowing and stone.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/EnemyScript.h"

namespace game {

namespace {

engine::ObjectRef attachEffect(engine::World& world, const engine::Template* t, engine::GameObject* on,
                               float dy) {
    if (!t || !on) return {};
    engine::GameObject& fx = world.instantiate(*t, on);
    fx.transform().translate({0, dy, 0});
    return fx.ref();
}

void destroyEffect(engine::World& world, engine::ObjectRef& fx) {
    if (engine::GameObject* o = fx.get(); o && !o->destroyed()) world.destroy(*o);
    fx = {};
}

}  // namespace

void EnemyScript::getBlooding() {
    if (Blooding) {
        BloodDur += 150;
        return;
    }
    BloodDur = 150;
    Blooding = true;
    BloodEffectD = attachEffect(world(), BloodEffect, EnemyObject.get(), -0.4f);
    startRoutine(BloodingDam());
}

engine::Routine EnemyScript::BloodingDam() {
    for (;;) {
        BloodDur -= 1;
        co_await engine::wait(0.01);
        if (BloodDur == 0) break;
        if (BloodDur % 50 == 0) BloodHitted2(engine::truncToInt(static_cast<float>(MaxHealth) * 0.05f));
    }
    BloodHitted2(engine::truncToInt(static_cast<float>(MaxHealth) * 0.1f));
    Blooding = false;
    destroyEffect(world(), BloodEffectD);
}

void EnemyScript::getStun() {
    if (Stunning) {
        StunDur += 2;
        return;
    }
    StunDur = 2;
    Stunning = true;
    // An attack asked for before the stun would otherwise start in the middle of it; one already
    // under way finishes.
    if (engine::Animator* a = ownAnim()) a->resetTrigger("isAttack2");
    StunEffectD = attachEffect(world(), StunEffect, EnemyObject.get(), -1.4f);
    startRoutine(StunDam());
}

engine::Routine EnemyScript::StunDam() {
    for (;;) {
        StunDur -= 1;
        co_await engine::wait(1.0);
        if (StunDur == 0) break;
    }
    Stunning = false;
    destroyEffect(world(), StunEffectD);
}

void EnemyScript::getFreezing() {
    if (Freezing) return;
    Freezing = true;
    ATKSpeed = ATKSpeed * 0.5f;
}

void EnemyScript::getStoned() {
    if (Stoned) return;
    ATKSpeed = 0;
    Stoned = true;
}

}  // namespace game
