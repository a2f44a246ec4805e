// The knight's timed item effects (automatic strikes, regeneration, drain), death and the tombstone.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/CameraShake.h"
#include "game/battle/KnightStrike.h"
#include "game/battle/Playersc.h"
#include "game/catalogue/SoundCodes.h"
#include "game/rewards/RoundHud.h"

namespace game {

engine::Routine Playersc::AutoAttack() {
    if (road.EnemyDistance < AttackRange && road.FrontEnemy.get()) Attack();
    co_await engine::wait(0.05);
    startRoutine(AutoAttack());
}

engine::Routine Playersc::HealHealth() {
    // Like the rest of the round, regeneration stands still while the round menu is open.
    effects.countHeal(Menuing, road.EnemyDistance > AttackCheckRange, Health < MaxHealth);
    co_await engine::wait(0.01);
    if (effects.healDue(!Menuing && !dead_, Health < MaxHealth)) {
        Health += kHealAmount;
        updateHealthBar();
    }
    startRoutine(HealHealth());
}

engine::Routine Playersc::DealHealth() {
    // The drain pauses with the round menu, so the knight cannot die while the game is paused.
    effects.countDrain(!Menuing, Health > 0);
    co_await engine::wait(0.01);
    if (effects.drainDue(!Menuing, Health > 0)) TirDamage(cursedDrain(MaxHealth));
    startRoutine(DealHealth());
}

void Playersc::getDeath() {
    dead_ = true;
    controls_.hide();
    effects.startGlide();
    getFX(SoundCode::KnightFall);
    startRoutine(getPlayer());
}

engine::Routine Playersc::getPlayer() {
    engine::GameObject* cam = camera_.get();
    engine::GameObject* holder = Character.get();
    if (holder) {
        // The glide moves the rest point: a shake running now (the fatal blow's) has displaced the
        // camera, and keeping that displaced point as the rest would leave the glide off its end.
        CameraShake* shake = shake_;
        const bool shaking = shake->Shaked;
        const engine::Vec3 rest = shaking ? shake->originPos : cam->transform().position();
        const float step = effects.glideStep(holder->transform().position().x, rest.x);
        const engine::Vec3 next = rest + engine::Vec3{step, 0, 0};
        if (shaking)
            cam->transform().translate({step, 0, 0});  // the shake itself ends on the rest
        else
            cam->transform().setPosition(next);
        shake->SetOrigin(shaking ? next : cam->transform().position());
    }
    const bool ended = effects.advanceGlide();
    co_await engine::wait(0.01);
    if (ended) {
        if (engine::Animator* anim = playerAnimator()) {
            anim->resetTrigger("isAttack2");
            anim->setTrigger("isDead");
        }
        co_return;
    }
    startRoutine(getPlayer());
}

void Playersc::getTomb() {
    engine::GameObject* tomb = Tombstone.get();
    engine::GameObject* body = Player.get();
    if (!tomb || !body) return;
    tomb->setActive(true);
    engine::Vec3 p = tomb->transform().position();
    p.x = body->transform().position().x - 0.35f;
    tomb->transform().setPosition(p);
}

}  // namespace game
