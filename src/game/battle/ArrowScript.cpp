/*
 * Flies an arrow from its thrower to the ground. sceneStart fixes the horizontal step from where
 * the knight stands at that moment, and Fly repeats that step without aiming again. DestX must
 * therefore be filled in before sceneStart runs.
 */
#include "game/battle/ArrowScript.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/presentation/RoundMenuState.h"

namespace game {

bool roundMenuOpen(engine::World& world, engine::CachedLookup<RoundMenuState>& round) {
    RoundMenuState* r = round.get(world, findRoundController);
    return r && r->menuOpen();
}

float knightBodyX(engine::World& world) {
    engine::GameObject* body = world.findWithTag("Player");
    return body ? body->transform().position().x : 0.0f;
}

void ArrowScript::sceneStart() {
    AccX = (knightBodyX(world()) + DestX - transform().position().x) / 20;
    startRoutine(Fly());
}

engine::Routine ArrowScript::Fly() {
    for (;;) {
        if (!roundMenuOpen(world(), round_)) {
            transform().translate({AccX, AccY, 0});
            // The z of the rotation's unit quaternion, read as degrees, as the tilt has always been made.
            const float radians = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
            const float quaternionZ = std::sin(radians / 2);
            // quaternionZ stays within -1 to 1, so AccY makes nearly all of the tilt: 0.1 gives
            // about -70 degrees, 0 about 0 and -0.1 about 70.
            transform().setRotation(quaternionZ + AccY * -700.0f);
            // With AccY 0.1 and JR 0.01 the vertical steps add up to zero after 21 moves.
            AccY -= JR;
        }
        co_await engine::wait(0.01);
        if (transform().position().y <= kGroundY) {
            // The blow comes first because E belongs to the arrow being destroyed.
            if (E) EnemyScript::landBlow(world(), *E);
            world().destroy(gameObject());
            co_return;
        }
    }
}

void registerArrowScript(engine::Registry& registry) {
    registry.component<ArrowScript>("ArrowScript", [](ArrowScript& a, engine::Fields& f) {
        a.AccY = f.number("AccY", a.AccY);
        a.JR = f.number("JR", a.JR);
    });
}

}  // namespace game
