// The enemy's approach, its attack events, its missiles and the landing of its blow.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/battle/ArrowScript.h"
#include "game/battle/EnemyApproach.h"
#include "game/battle/EnemyScript.h"
#include "game/battle/FireBallScript.h"
#include "game/battle/Playersc.h"
#include "game/tutorial/TutorialLines.h"

namespace game {

namespace {

bool knightStanding(const Playersc& k) {
    return k.getHealth() != 0;
}

// Reads the position out of the template's data, before an instance exists. A missing array or
// missing elements leave their coordinates at 0.
engine::Vec3 templatePosition(const engine::Template& t) {
    const engine::Json& p = t.root().contains("position") ? t.root()["position"] : engine::Json();
    engine::Vec3 v{};
    if (p.is_array()) {
        if (p.size() > 0) v.x = p[0].get<float>();
        if (p.size() > 1) v.y = p[1].get<float>();
        if (p.size() > 2) v.z = p[2].get<float>();
    }
    return v;
}

}  // namespace

// In the tutorial the enemy stands still except on three lines. Beyond that, both sides must be
// alive and the round menu closed.
bool EnemyScript::mayAct() const {
    if (inTutorial()) {
        const int line = tutorialLine();
        if (line != TutorialLine::EnemyInRange && line != TutorialLine::ParryWindow &&
            line != TutorialLine::EnemyDeath)
            return false;
    }
    const Playersc& k = knight();
    return Health >= 1 && knightStanding(k) && !k.getMenuing();
}

// Decides anew every 0.01 s for as long as the routine runs. While mayAct() refuses or the knight
// has no holder, the step does nothing and the loop goes on, so the enemy resumes by itself
// afterwards.
engine::Routine EnemyScript::PlayerCheck() {
    for (;;) {
        if (mayAct()) {
            if (engine::GameObject* holder = knight().roadHolder()) {
                // Positive while the enemy stands to the right of the knight.
                const float d = transform().position().x - holder->transform().position().x;
                switch (enemyMove(status.Stunning, d, AwakeDistance, BattleDistance)) {
                    case EnemyMove::Wait:
                        break;
                    case EnemyMove::Approach:
                        FindPlayer();
                        break;
                    case EnemyMove::Engage:
                        if (engine::Animator* a = ownAnim()) {
                            a->setSpeed(ATKSpeed);
                            a->setTrigger("RunEnd");
                        }
                        // PosAttack is cleared by AttackEndEvent once a blow is going to fell the
                        // knight, which stops further attacks from here.
                        if (PosAttack) Attack2();
                        break;
                }
            }
        }
        co_await engine::wait(0.01);
    }
}

// Moves the parent rather than this object, to the left by Speed per step. The run trigger is set
// first, so it is raised even when the menu or the "hit" state then holds the enemy in place.
void EnemyScript::FindPlayer() {
    engine::Animator* a = ownAnim();
    if (a) a->setTrigger("isRun");
    if (knight().getMenuing()) return;
    if (a && a->currentStateName() == "hit") return;
    if (engine::GameObject* p = parentObject()) p->transform().translate({-Speed, 0, 0});
}

void EnemyScript::Attack2() {
    const Playersc& k = knight();
    if (Health >= 1 && knightStanding(k) && !k.getMenuing())
        if (engine::Animator* a = ownAnim()) a->setTrigger("isAttack2");
}

void EnemyScript::AttackStartEvent() {
    ParringUp();
}

// Opens the parry window. On the tutorial's ParryWindow line it also freezes the attack at speed 0
// and moves the text on, so the player can read while the window stays open.
void EnemyScript::ParringUp() {
    Playersc& k = knight();
    k.setParringTiming(true);
    if (inTutorial() && tutorialLine() == TutorialLine::ParryWindow) {
        if (engine::Animator* a = ownAnim()) a->setSpeed(0);
        k.tutorial().NextTextNow();
    }
}

void EnemyScript::ParringOff() {
    knight().setParringTiming(false);
}

void EnemyScript::AttackEndEvent() {
    Playersc& k = knight();
    // The damage is worked out before the blow lands, to learn whether it will be the last.
    const float p = k.CalculDamage(ATK);
    // While the round menu is open the blow does not land, so it cannot be the last one.
    if (p >= static_cast<float>(k.getHealth()) && !k.getMenuing()) {
        PosAttack = false;
        if (engine::Animator* a = ownAnim()) {
            // A trigger already raised would still start another attack or run after the knight
            // has fallen.
            a->resetTrigger("isAttack2");
            a->resetTrigger("isRun");
        }
    }
    // The blow lands while the parry window is still open; closing it first would change the state
    // the blow meets.
    AttackScript2();
    ParringOff();
}

// Both the direct blow and the missiles use blow_, so its figures are refreshed from the enemy's
// current ones before either goes out.
void EnemyScript::syncBlow() {
    blow_->ATK = ATK;
    blow_->BattleDistance = BattleDistance;
}

void EnemyScript::AttackScript2() {
    syncBlow();
    landBlow(knight(), *blow_);
}

// Works from the blow's figures alone, without the enemy, so melee attacks and missiles share it.
// The reach is checked on landing: at a BattleDistance of 0.5, a knight exactly 0.5 away is not
// hit.
void EnemyScript::landBlow(Playersc& k, const EnemyBlow& blow) {
    if (!(k.distanceToFront() < blow.BattleDistance)) return;
    // Noted before the hit so that the blame goes to the blow that took the knight from above 0 to
    // 0, not to a later one.
    const bool standing = k.roundHealth() > 0;
    k.HitScript2(blow.ATK);
    if (standing && k.roundHealth() <= 0) k.setFelledBy(blow.from);
    k.Shake(0.03f, 0.2f);
}

// Without `delivers` the missile gets no blow. destX matters to arrows alone; a fireball ignores
// it.
engine::GameObject* EnemyScript::throwMissile(engine::Vec3 at, float destX, bool delivers) {
    engine::GameObject& m = world().instantiate(*Missile, nullptr, at);
    if (auto* arrow = m.get<ArrowScript>()) {
        arrow->DestX = destX;
        if (delivers) arrow->E = blow_;
    } else if (auto* ball = m.get<FireBallScript>()) {
        if (delivers) ball->E = blow_;
    }
    return &m;
}

// The object's name picks the volley, and other names throw nothing. DevilArcher looses three
// arrows, but one carries the blow, so a volley costs the knight a single hit.
void EnemyScript::ThrowMissile() {
    if (!Missile) return;
    syncBlow();
    const std::string& kind = gameObject().name();
    const engine::Vec3 here = transform().position();
    const engine::Vec3 t = templatePosition(*Missile);
    if (kind == "Archer") {
        throwMissile(here + t, 0, true);
    } else if (kind == "DevilArcher") {
        throwMissile(here + t, 0, false);
        throwMissile(here + t, 0.25f, true);
        throwMissile(here + t, -0.25f, false);
    } else if (kind == "Mage" || kind == "ArkMage") {
        // The height comes from the template alone, whereas the arrows add the template's height
        // to the enemy's own.
        throwMissile({here.x + t.x, t.y, here.z + t.z}, 0, true);
    }
}

void EnemyScript::HitStatus() {
    knight().enterCombat();
}

}  // namespace game
