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
#include "game/catalogue/SoundCodes.h"
#include "game/tutorial/TutorialGate.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

// Unset references are skipped, which lets a scene leave out controls.
void show(const engine::ObjectRef& ref, bool on) {
    if (engine::GameObject* o = ref.get()) o->setActive(on);
}

// Gives nullptr past the end, so a scene may list fewer objects than the code asks for. The
// pointer is into the list and lasts only while the list is unchanged.
const engine::ObjectRef* at(const std::vector<engine::ObjectRef>& list, size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

// Entry 0 is the marker and entry 1 the place it rests; without both, nothing moves.
void resetMarker(const std::vector<engine::ObjectRef>& arrows) {
    const engine::ObjectRef* marker = at(arrows, 0);
    const engine::ObjectRef* rest = at(arrows, 1);
    if (marker && rest && marker->get() && rest->get()) place::moveTo(*marker->get(), *rest->get());
}

}  // namespace

void Playersc::stopSwipe() {
    if (blade_->isCutting) blade_->StopCutting();
}

void Playersc::Move() {
    if (!dead_) show(MoveBtn, true);  // a fallen knight's controls stay hidden
}

void Playersc::SetStatus(int status) {
    road.Status = status;
}

// The look-ahead pass: it casts a ray, updates what is in front, lets lookAhead choose the status,
// and starts itself again after 0.2 s. A pass that finds no health left returns before that
// restart, so the loop stays stopped until it is started anew.
engine::Routine Playersc::EnemyCheck() {
    if (Health <= 0) co_return;
    engine::GameObject* body = Player.get();
    engine::Physics* physics = physics_;
    if (body) {
        const engine::Vec3 p = body->transform().position();
        // The ray starts 0.2 ahead of and 0.2 below the body's position and has no length limit.
        // Only one hit is examined, so a pass records a chest or an enemy, not both.
        auto hit =
            physics->raycast({p.x + 0.2f, p.y - 0.2f}, body->transform().right(),
                             std::numeric_limits<float>::infinity(), engine::LayerMask::of({"default"}));
        if (hit && hit->object) {
            engine::GameObject& o = *hit->object;
            if (o.compareTag("Chest")) {
                road.FrontChest = o.ref();
                road.ChestDistance = hit->distance;
                // -1 means that no enemy distance is known; NextStatus uses the same value after
                // removing a dead enemy.
                road.EnemyDistance = -1;
            } else if (o.compareTag("Enemy")) {
                // An enemy already held is kept as long as its reference resolves; only an empty
                // reference takes a new one and tints it red. The distance is refreshed on every
                // hit.
                if (!road.FrontEnemy.get()) {
                    road.FrontEnemy = o.ref();
                    if (auto* sprite = o.get<engine::SpriteRenderer>()) sprite->color = {1, 0, 0, 1};
                }
                road.EnemyDistance = hit->distance;
            }
        }
    }
    // Runs once per change, because ExEnemy then catches up with FrontEnemy. The former enemy
    // loses its red tint and the new one starts its check of the player.
    if (road.FrontEnemy.get() != road.ExEnemy.get()) {
        if (engine::GameObject* old = road.ExEnemy.get())
            if (auto* sprite = old->get<engine::SpriteRenderer>()) sprite->color = {1, 1, 1, 1};
        road.ExEnemy = road.FrontEnemy;
        if (EnemyScript* enemy = frontEnemy()) enemy->startPlayerCheck();
    }
    switch (lookAhead(road.Status, road.FrontEnemy.get() != nullptr, road.EnemyDistance, AttackCheckRange)) {
        case LookAhead::EnterCombat:
            if (atTutorialLine(ctx_.account, TutorialLine::EnemyInRange)) {
                // FrontEnemy is used untested, which relies on lookAhead answering EnterCombat
                // only when told there is an enemy.
                if (auto* anim = road.FrontEnemy.get()->get<engine::Animator>()) anim->setTrigger("RunEnd");
                // The arrival happens once; it may come within the delay of the line it ends.
                tutorial_.NextTextNow();
            }
            show(Moveui, false);
            // The status must be set here, since NextStatus takes no status from its caller and
            // reads road.Status.
            road.Status = kCombat;
            startRoutine(NextStatus(0));
            break;
        case LookAhead::Walk:
            // Ends a swipe in progress, so that no cut carries on into walking.
            stopSwipe();
            road.Status = kWalking;
            startRoutine(NextStatus(0));
            break;
        case LookAhead::Stay:
            break;
    }
    co_await engine::wait(0.2);
    startRoutine(EnemyCheck());
}

// Brings the controls in line with road.Status. It reads the status after a one-frame wait, so if
// several callers change it within a frame, the last value counts.
engine::Routine Playersc::NextStatus(float) {
    show(Moveui, false);
    co_await engine::nextFrame();
    if (rewardPanelActive() || dead_) co_return;  // the round is over: its controls stay hidden
    // A dead enemy overrides the requested status: with kCombat set and the enemy's Health at 0,
    // the enemy is destroyed, the front is cleared and the walking branch runs.
    if (EnemyScript* enemy = frontEnemy(); enemy && enemy->Health == 0) {
        // When the script's object has a parent, the parent goes too; otherwise the rest of the
        // enemy would remain on the road.
        engine::GameObject& whole =
            enemy->gameObject().parent() ? *enemy->gameObject().parent() : enemy->gameObject();
        world().destroy(whole);
        road.FrontEnemy = {};
        road.EnemyDistance = -1;
        road.Status = kWalking;
    }
    switch (road.Status) {
        case kCombat:
            show(MoveBtn, false);
            if (auto* combat = at(HitObject, 0)) show(*combat, true);
            break;
        case kDefending:
            if (auto* defense = at(DefenseObject, 1)) show(*defense, true);
            if (engine::GameObject* enemy = road.FrontEnemy.get())
                if (auto* anim = enemy->get<engine::Animator>()) anim->setTrigger("isAttack2");
            break;
        case kWalking:
            if (auto* combat = at(HitObject, 0)) show(*combat, false);
            // The charge is zeroed before the label is refreshed, so the label does not keep the
            // last dash's range.
            road.Moverange = 0;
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
    road.Status = kCombat;
    startRoutine(NextStatus(0));
}

// Charging is a loop of two: this method checks the conditions and starts Mss, which adds one step
// and calls back here 0.01 s later while the knight walks. Every condition is thus tested again at
// each step, and opening the menu stops the charge.
void Playersc::Chargemove() {
    if (!tutorialAllows(ctx_.account,
                        {TutorialLine::MoveButton, TutorialLine::MoveButtonAgain, TutorialLine::RewardPanel},
                        TutoD))
        return;
    if (atTutorialLine(ctx_.account, TutorialLine::MoveButton) ||
        atTutorialLine(ctx_.account, TutorialLine::MoveButtonAgain))
        NextText();
    // Charging needs the stamina of a whole dash, although only Dash spends it.
    if (Menuing || Health <= 0 || rewardPanelActive() || stamina.Stemina < kDashStamina) return;
    show(Moveui, true);
    // Only the first step of a charge puts the marker back; later steps must leave it where it is.
    if (road.Moverange == 0) resetMarker(ArrowObject);
    // The handle is kept so that Dash can stop the pending step. At kMaxMoverange no step is
    // started and the charge simply holds.
    if (road.Moverange < kMaxMoverange) road.temp = startRoutine(Mss());
}

engine::Routine Playersc::Mss() {
    road.Moverange = chargeStep(road.Moverange);
    txtupdate();
    co_await engine::wait(0.01);
    // Combat that began during the wait hides the range display and ends the charge; a status
    // other than walking also ends it.
    if (road.Status == kCombat)
        show(Moveui, false);
    else if (road.Status == kWalking)
        Chargemove();
}

void Playersc::Dash() {
    // A release inside line 26's delay is refused; the charge of line 25 is kept, so a second press and
    // release of the move button finishes the move.
    if (!tutorialAllows(ctx_.account, {TutorialLine::RewardPanel, TutorialLine::DashEnd}, TutoD)) return;
    const bool dashLine = atTutorialLine(ctx_.account, TutorialLine::DashEnd);
    if (!Menuing && Health > 0 && !rewardPanelActive() && stamina.Stemina >= kDashStamina &&
        road.Moverange >= 1) {
        getFX(SoundCode::KnightMove);
        // From here until it is cleared below, Moverange holds the dash's range with the AddMove
        // bonus, no longer the bare charge.
        road.Moverange = dashRange(road.Moverange, stats.AddMove);
        if (auto* trail = at(ArrowObject, 2)) show(*trail, true);
        if (auto* marker = at(ArrowObject, 0); marker && marker->get())
            for (engine::Transform* child : marker->get()->transform().children())
                if (auto* burst = child->gameObject().getInChildren<engine::ParticleBurst>()) burst->play();
        Shake(0.05f, 0.3f);
        if (engine::Animator* anim = playerAnimator()) anim->setTrigger("isRun");
        UseStemina(kDashStamina);

        engine::GameObject* holder = Character.get();
        const float scaleX = transform().localScale().x;
        if (Dashpro && holder && scaleX * 0.5f > 0) {
            engine::GameObject& fx = world().instantiate(
                *Dashpro, nullptr, holder->transform().position() + engine::Vec3{-0.5f, -0.2f, 0}, 0.0f);
            // A scale of 2.6 is cut to 2 and halved to a direction of 1.
            if (auto* slide = fx.get<Projectile>()) slide->direction = engine::truncToInt(scaleX) / 2;
        }

        // Taken before the holder moves, for the combat test below.
        const float before = road.EnemyDistance;
        // The range is scaled by the current frame's time: 100 at a 0.02 s frame gives a reach of
        // 2 units.
        const float reach = float(world().deltaTime()) * float(road.Moverange);
        if (holder) {
            engine::Transform& t = holder->transform();
            if (dashLine) {
                // This tutorial line ends at a fixed spot whatever the charge, so the following
                // lines find the knight in a known place.
                t.setPosition({-3.322f, -0.123f, 0});
            } else {
                // dashStop weighs the reach against the enemy and the chest ahead and says how far
                // to move; a stop at the chest opens it.
                const DashStop stop =
                    dashStop(reach, road.EnemyDistance, road.FrontChest.get() != nullptr, road.ChestDistance);
                t.translate({stop.distance, 0, 0});
                if (stop.kind == DashStop::Chest)
                    if (auto* anim = road.FrontChest.get()->get<engine::Animator>()) anim->setTrigger("open");
            }
        }
        // Only an enemy already within AttackRange before the dash starts combat here. One reached
        // by the dash itself is left to the next EnemyCheck pass.
        if (road.FrontEnemy.get() && AttackRange >= before) road.Status = kCombat;

        // Without this, a step still waiting would wake while walking and go on charging after the
        // release.
        stopRoutine(road.temp);
        txtupdate();
        startRoutine(NextStatus(0));
        MinimapUpdate();
        // Cleared last, because the reach and the label above still needed the dash's range.
        road.Moverange = 0;
    }
    if (dashLine) NextText();
}

// Scales the distance walked to the minimap. With the start at 0, the chest at 50 and their icons
// 200 apart, a body at 10 gives 10 * 200 / 50 = 40. The result is an offset from the start, so the
// marker's local 0 stands for the start of the road.
void Playersc::MinimapUpdate() {
    engine::GameObject* marker = MPortrait.get();
    engine::GameObject* body = Player.get();
    engine::GameObject* chest = MChest.get();
    engine::GameObject* portraitStart = PortraitStartPosition.get();
    engine::GameObject* start = CharacterStartPosition.get();
    engine::GameObject* chestStart = ChestStartPosition.get();
    if (!marker || !body || !chest || !portraitStart || !start || !chestStart) return;
    const float startX = start->transform().position().x;
    // A chest at the start's x would make the divisor below zero.
    if (chestStart->transform().position().x == startX) return;
    const float x = (body->transform().position().x - startX) *
                    (place::localX(*chest) - place::localX(*portraitStart)) /
                    (chestStart->transform().position().x - startX);
    place::setLocalX(*marker, x);
}

// Called after road.Moverange has changed, to bring the label up to date.
void Playersc::txtupdate() {
    if (engine::GameObject* o = Movetxt.get())
        if (auto* range = o->get<Rangetxt>()) range->UpdateText();
}

void Playersc::txtupdate2() {
    if (engine::GameObject* o = Movetxt.get())
        if (auto* range = o->get<Rangetxt>()) range->Viewrange();
}

}  // namespace game
