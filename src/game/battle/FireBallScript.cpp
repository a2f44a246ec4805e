/*
 * Moves a mage's fireball in a routine started at scene start and lands the thrower's blow when it
 * arrives. Hit ends the loop, so the blow is delivered at most once. The field table supplies the
 * knight that the routine needs.
 */
#include "game/battle/FireBallScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/ArrowScript.h"
#include "game/battle/Playersc.h"

namespace game {

void FireBallScript::sceneStart() {
    startRoutine(Fly());
}

engine::Routine FireBallScript::Fly() {
    while (!Hit) {
        if (!roundMenuOpen(*knight_)) {
            // The difference is negative while the ball is to the right of the knight: with the
            // knight at 1.0, a ball at 1.5 gives -0.5 and flies on, one at 1.3 gives -0.3 and
            // hits.
            if (knightBodyX(*knight_) - transform().position().x >= -0.35f) {
                Hit = true;
                transform().translate({3 * AccX, 0, 0});
                if (auto* a = gameObject().getInChildren<engine::Animator>()) a->setTrigger("death");
                if (E) EnemyScript::landBlow(*knight_, *E);
            } else {
                transform().translate({AccX, 0, 0});
            }
        }
        co_await engine::wait(0.01);
    }
}

const engine::FieldTable<FireBallScript>& FireBallScript::fieldTable() {
    static const auto t = engine::FieldTable<FireBallScript>()
                              .number("AccX", &FireBallScript::AccX)
                              .component(&FireBallScript::knight_);
    return t;
}

void registerFireBallScript(engine::Registry& registry) {
    registry.component("FireBallScript", FireBallScript::fieldTable());
}

}  // namespace game
