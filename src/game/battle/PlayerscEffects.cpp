// The knight's timed item effects (automatic strikes, regeneration, drain), death and the tombstone.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/CameraShake.h"
#include "game/battle/KnightStrike.h"
#include "game/battle/Playersc.h"
#include "game/rewards/RoundHud.h"

namespace game {

engine::Routine Playersc::AutoAttack() {
    if (EnemyDistance < AttackRange && FrontEnemy.get()) Attack();
    co_await engine::wait(0.05);
    startRoutine(AutoAttack());
}

engine::Routine Playersc::HealHealth() {
    // Like the rest of the round, regeneration stands still while the round menu is open.
    const bool paused = Menuing;
    if (!paused) {
        if (EnemyDistance > AttackCheckRange) {
            if (Health < MaxHealth) HealCount += 1;
        } else {
            HealCount = 0;
        }
    }
    co_await engine::wait(0.01);
    if (!Menuing && !dead_ && HealCount >= kHealSteps && Health < MaxHealth) {
        HealCount = 0;
        Health += kHealAmount;
        updateHealthBar();
    }
    startRoutine(HealHealth());
}

engine::Routine Playersc::DealHealth() {
    // The drain pauses with the round menu, so the knight cannot die while the game is paused.
    if (!Menuing && Health > 0) DealCount += 1;
    co_await engine::wait(0.01);
    if (!Menuing && DealCount > kDrainSteps && Health > 0) {
        DealCount = 0;
        TirDamage(cursedDrain(MaxHealth));
    }
    startRoutine(DealHealth());
}

void Playersc::getDeath() {
    dead_ = true;
    hidePlayControls(world());
    UpdateCameraCount = 0;
    getFX(7);
    startRoutine(getPlayer());
}

engine::Routine Playersc::getPlayer() {
    engine::GameObject* cam = world().findWithTag("MainCamera");
    engine::GameObject* holder = Character.get();
    if (cam && holder) {
        // The glide moves the rest point: a shake running now (the fatal blow's) has displaced the
        // camera, and keeping that displaced point as the rest would leave the glide off its end.
        CameraShake* shake = CameraShake::find(world());
        const bool shaking = shake && shake->Shaked;
        const engine::Vec3 rest = shaking ? shake->originPos : cam->transform().position();
        if (UpdateCameraCount == 0) UpdateCameraPos = (holder->transform().position().x - 0.1f - rest.x) / 10;
        const engine::Vec3 next = rest + engine::Vec3{UpdateCameraPos, 0, 0};
        if (shaking)
            cam->transform().translate({UpdateCameraPos, 0, 0});  // the shake itself ends on the rest
        else
            cam->transform().setPosition(next);
        if (shake) shake->SetOrigin(shaking ? next : cam->transform().position());
    }
    UpdateCameraCount += 1;
    co_await engine::wait(0.01);
    if (UpdateCameraCount == 10) {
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
