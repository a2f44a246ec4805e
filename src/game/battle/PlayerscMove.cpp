// The road: walking and combat status, charging and dashing, the look-ahead loop and the minimap.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "game/account/PlayerAccount.h"
#include "game/battle/BladeScript.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/Playersc.h"
#include "game/battle/PlayerscPlace.h"
#include "game/battle/Projectile.h"
#include "game/battle/Rangetxt.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

void show(const engine::ObjectRef& ref, bool on) {
    if (engine::GameObject* o = ref.get()) o->setActive(on);
}

const engine::ObjectRef* at(const std::vector<engine::ObjectRef>& list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

void resetMarker(const std::vector<engine::ObjectRef>& arrows) {
    const engine::ObjectRef* marker = at(arrows, 0);
    const engine::ObjectRef* rest = at(arrows, 1);
    if (marker && rest && marker->get() && rest->get()) place::moveTo(*marker->get(), *rest->get());
}

}  // namespace

void Playersc::stopSwipe() {
    if (auto* blade = world().findObjectOfType<BladeScript>(); blade && blade->isCutting)
        blade->StopCutting();
}

void Playersc::Move() {
    if (!dead_) show(MoveBtn, true);  // a fallen knight's controls stay hidden
}

void Playersc::SetStatus(int status) {
    Status = status;
}

engine::Routine Playersc::EnemyCheck() {
    if (Health <= 0) co_return;
    engine::GameObject* body = Player.get();
    auto* physics = world().service<engine::Physics>();
    if (body && physics) {
        const engine::Vec3 p = body->transform().position();
        auto hit =
            physics->raycast({p.x + 0.2f, p.y - 0.2f}, body->transform().right(),
                             std::numeric_limits<float>::infinity(), engine::LayerMask::of({"default"}));
        if (hit && hit->object) {
            engine::GameObject& o = *hit->object;
            if (o.compareTag("Chest")) {
                FrontChest = o.ref();
                ChestDistance = hit->distance;
                EnemyDistance = -1;
            } else if (o.compareTag("Enemy")) {
                if (!FrontEnemy.get()) {
                    FrontEnemy = o.ref();
                    if (auto* sprite = o.get<engine::SpriteRenderer>()) sprite->color = {1, 0, 0, 1};
                }
                EnemyDistance = hit->distance;
            }
        }
    }
    if (FrontEnemy.get() != ExEnemy.get()) {
        if (engine::GameObject* old = ExEnemy.get())
            if (auto* sprite = old->get<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, 1};
        ExEnemy = FrontEnemy;
        if (EnemyScript* enemy = frontEnemy()) enemy->startPlayerCheck();
    }
    if (FrontEnemy.get() && EnemyDistance <= AttackCheckRange) {
        if (EnemyDistance < AttackCheckRange && Status == 0) {
            if (atTutorialLine(ctx_.account, TutorialLine::EnemyInRange)) {
                if (auto* anim = FrontEnemy.get()->get<engine::Animator>()) anim->setTrigger("RunEnd");
                // The arrival happens once; it may come within the delay of the line it ends.
                tutorial_.NextTextNow();
            }
            show(Moveui, false);
            Status = 2;
            startRoutine(NextStatus(0));
        }
    } else if (Status != 0) {
        stopSwipe();
        Status = 0;
        startRoutine(NextStatus(0));
    }
    co_await engine::wait(0.2);
    startRoutine(EnemyCheck());
}

engine::Routine Playersc::NextStatus(float) {
    show(Moveui, false);
    co_await engine::nextFrame();
    if (rewardPanelActive() || dead_) co_return;  // the round is over: its controls stay hidden
    if (EnemyScript* enemy = frontEnemy(); enemy && enemy->Health == 0) {
        engine::GameObject& whole =
            enemy->gameObject().parent() ? *enemy->gameObject().parent() : enemy->gameObject();
        world().destroy(whole);
        FrontEnemy = {};
        EnemyDistance = -1;
        Status = 0;
    }
    switch (Status) {
        case 2:
            show(MoveBtn, false);
            if (auto* combat = at(HitObject, 0)) show(*combat, true);
            break;
        case 1:
            if (auto* defense = at(DefenseObject, 1)) show(*defense, true);
            if (engine::GameObject* enemy = FrontEnemy.get())
                if (auto* anim = enemy->get<engine::Animator>()) anim->setTrigger("isAttack2");
            break;
        case 0:
            if (auto* combat = at(HitObject, 0)) show(*combat, false);
            Moverange = 0;
            txtupdate();
            resetMarker(ArrowObject);
            if (auto* trail = at(ArrowObject, 2)) show(*trail, false);
            show(MoveBtn, true);
            break;
        default:
            break;
    }
}

void Playersc::enterCombat() {
    Status = 2;
    startRoutine(NextStatus(0));
}

void Playersc::Chargemove() {
    if (!tutorialAllows(ctx_.account,
                        {TutorialLine::MoveButton, TutorialLine::MoveButtonAgain, TutorialLine::RewardPanel},
                        TutoD))
        return;
    if (atTutorialLine(ctx_.account, TutorialLine::MoveButton) ||
        atTutorialLine(ctx_.account, TutorialLine::MoveButtonAgain))
        NextText();
    if (Menuing || Health <= 0 || rewardPanelActive() || Stemina < 30) return;
    show(Moveui, true);
    if (Moverange == 0) resetMarker(ArrowObject);
    if (Moverange < 100) temp = startRoutine(Mss());
}

engine::Routine Playersc::Mss() {
    Moverange = std::min(Moverange + 5, 100);
    txtupdate();
    co_await engine::wait(0.01);
    if (Status == 2)
        show(Moveui, false);
    else if (Status == 0)
        Chargemove();
}

void Playersc::Dash() {
    // The release that ends the hold of line 25 comes within that press's line delay when the press
    // is short; refusing it would leave line 26 waiting for a move that can no longer start.
    const bool dashLine = atTutorialLine(ctx_.account, TutorialLine::DashEnd);
    if (!tutorialAllows(ctx_.account, {TutorialLine::RewardPanel, TutorialLine::DashEnd}, TutoD && !dashLine))
        return;
    if (!Menuing && Health > 0 && !rewardPanelActive() && Stemina >= 30 && Moverange >= 1) {
        getFX(2);
        const int32_t addMove = stats.AddMove;
        Moverange = engine::truncToInt((float(addMove) * 0.01f + 1) * float(Moverange));
        if (auto* trail = at(ArrowObject, 2)) show(*trail, true);
        if (auto* marker = at(ArrowObject, 0); marker && marker->get())
            for (engine::Transform* child : marker->get()->transform().children())
                if (auto* burst = child->gameObject().getInChildren<engine::ParticleBurst>()) burst->play();
        Shake(0.05f, 0.3f);
        if (engine::Animator* anim = playerAnimator()) anim->setTrigger("isRun");
        UseStemina(30);

        engine::GameObject* holder = Character.get();
        const float scaleX = transform().localScale().x;
        if (Dashpro && holder && scaleX * 0.5f > 0) {
            engine::GameObject& fx = world().instantiate(
                *Dashpro, nullptr, holder->transform().position() + engine::Vec3{-0.5f, -0.2f, 0}, 0.0f);
            if (auto* slide = fx.get<Projectile>()) slide->direction = engine::truncToInt(scaleX) / 2;
        }

        const float before = EnemyDistance;
        const float reach = float(world().deltaTime()) * float(Moverange);
        if (holder) {
            engine::Transform& t = holder->transform();
            if (dashLine) {
                t.setPosition({-3.322f, -0.123f, 0});
            } else if (EnemyDistance != -1 && EnemyDistance < reach) {
                t.translate({EnemyDistance, 0, 0});
            } else if (FrontChest.get() && ChestDistance < reach) {
                t.translate({ChestDistance, 0, 0});
                if (auto* anim = FrontChest.get()->get<engine::Animator>()) anim->setTrigger("open");
            } else {
                t.translate({reach, 0, 0});
            }
        }
        if (FrontEnemy.get() && AttackRange >= before) Status = 2;

        stopRoutine(temp);
        txtupdate();
        startRoutine(NextStatus(0));
        MinimapUpdate();
        Moverange = 0;
    }
    if (dashLine) tutorial_.NextTextNow();
}

void Playersc::MinimapUpdate() {
    engine::GameObject* marker = MPortrait.get();
    engine::GameObject* body = Player.get();
    engine::GameObject* chest = MChest.get();
    engine::GameObject* portraitStart = PortraitStartPosition.get();
    engine::GameObject* start = CharacterStartPosition.get();
    engine::GameObject* chestStart = ChestStartPosition.get();
    if (!marker || !body || !chest || !portraitStart || !start || !chestStart) return;
    const float startX = start->transform().position().x;
    if (chestStart->transform().position().x == startX) return;
    const float x = (body->transform().position().x - startX) *
                    (place::localX(*chest) - place::localX(*portraitStart)) /
                    (chestStart->transform().position().x - startX);
    place::setLocalX(*marker, x);
}

void Playersc::txtupdate() {
    if (engine::GameObject* o = Movetxt.get())
        if (auto* range = o->get<Rangetxt>()) range->UpdateText();
}

void Playersc::txtupdate2() {
    if (engine::GameObject* o = Movetxt.get())
        if (auto* range = o->get<Rangetxt>()) range->Viewrange();
}

}  // namespace game
