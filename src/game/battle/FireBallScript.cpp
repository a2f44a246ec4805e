/*
 * Moves a fireball step by step towards the knight and ends its flight with a single blow. One
 * routine, started with the scene, does all of it, and the Hit flag is what ends the loop.
 */
#include "game/battle/FireBallScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/ArrowScript.h"

namespace game {

void FireBallScript::sceneStart() {
    startRoutine(Fly());
}

engine::Routine FireBallScript::Fly() {
    while (!Hit) {
        if (!roundMenuOpen(world(), round_)) {
            if (knightBodyX(world()) - transform().position().x >= -0.35f) {
                // Set before the blow, so the loop ends after one more wait and the blow cannot
                // land twice.
                Hit = true;
                transform().translate({3 * AccX, 0, 0});
                if (auto* a = gameObject().getInChildren<engine::Animator>()) a->setTrigger("death");
                // Without a handle the fireball still bursts but deals nothing; with one, landBlow
                // makes its own distance test, so a burst can still miss.
                if (E) EnemyScript::landBlow(world(), *E);
            } else {
                transform().translate({AccX, 0, 0});
            }
        }
        co_await engine::wait(0.01);
    }
}

void registerFireBallScript(engine::Registry& registry) {
    registry.component<FireBallScript>(
        "FireBallScript", [](FireBallScript& b, engine::Fields& f) { b.AccX = f.number("AccX", b.AccX); });
}

}  // namespace game
