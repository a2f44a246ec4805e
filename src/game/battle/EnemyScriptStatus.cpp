// The status effects the knight's items put on an enemy: bleeding, stun, slowing and stone.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/EnemyScript.h"

namespace game {

namespace {

// The effect becomes a child of `on`, so it moves along with it, and is then shifted by dy. A
// missing template or target gives an empty handle, which destroyEffect accepts.
engine::ObjectRef attachEffect(engine::World& world, const engine::Template* t, engine::GameObject* on,
                               float dy) {
    if (!t || !on) return {};
    engine::GameObject& fx = world.instantiate(*t, on);
    fx.transform().translate({0, dy, 0});
    return fx.ref();
}

// The handle is cleared even if the object has already gone, so a later call finds nothing to
// destroy.
void destroyEffect(engine::World& world, engine::ObjectRef& fx) {
    if (engine::GameObject* o = fx.get(); o && !o->destroyed()) world.destroy(*o);
    fx = {};
}

}  // namespace

void EnemyScript::getBlooding() {
    // When bleed() refuses, neither an effect nor a second routine starts, and the stored effect
    // handle is not overwritten.
    if (!status.bleed()) return;
    BloodEffectD = attachEffect(world(), BloodEffect, EnemyObject.get(), -0.4f);
    startRoutine(BloodingDam());
}

// Counts before each wait and judges after it. Blows along the way pass false to bleedBlow, the
// closing one true. They go through BloodHitted2, so defence and evasion do not lessen them. The
// status ends only after the closing blow.
engine::Routine EnemyScript::BloodingDam() {
    for (;;) {
        status.countBleed();
        co_await engine::wait(0.01);
        const EnemyAfflictions::BleedStep step = status.bleedStep();
        if (step == EnemyAfflictions::BleedStep::End) break;
        if (step == EnemyAfflictions::BleedStep::Blow)
            BloodHitted2(EnemyAfflictions::bleedBlow(MaxHealth, false));
    }
    BloodHitted2(EnemyAfflictions::bleedBlow(MaxHealth, true));
    status.endBleed();
    destroyEffect(world(), BloodEffectD);
}

void EnemyScript::getStun() {
    if (!status.stun()) return;
    // An attack asked for before the stun would otherwise start in the middle of it; one already
    // under way finishes.
    if (engine::Animator* a = ownAnim()) a->resetTrigger("isAttack2");
    StunEffectD = attachEffect(world(), StunEffect, EnemyObject.get(), -1.4f);
    startRoutine(StunDam());
}

// The end is tested once a second, so a stun lasts at least one second and can end only on such a
// step.
engine::Routine EnemyScript::StunDam() {
    for (;;) {
        status.countStun();
        co_await engine::wait(1.0);
        if (status.stunOver()) break;
    }
    status.endStun();
    destroyEffect(world(), StunEffectD);
}

void EnemyScript::getFreezing() {
    // Only the field changes here; the animator takes it over at the next Engage step of
    // PlayerCheck.
    ATKSpeed = status.freeze(ATKSpeed);
}

void EnemyScript::getStoned() {
    ATKSpeed = status.stone(ATKSpeed);
}

}  // namespace game
