/*
 * Flies an arrow from its thrower to the ground as a routine that moves it one step at a time.
 * sceneStart fixes the sideways step once, from where the knight stands then, so a knight who
 * moves later is not followed. Landing delivers the blow, if there is one, and destroys the arrow.
 */
#include "game/battle/ArrowScript.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/Playersc.h"

namespace game {

bool roundMenuOpen(const Playersc& knight) {
    return knight.menuOpen();
}

float knightBodyX(const Playersc& knight) {
    engine::GameObject* body = knight.body();
    return body ? body->transform().position().x : 0.0f;
}

void ArrowScript::sceneStart() {
    // With the knight at 2, the arrow at 6 and DestX 0, each step is (2 - 6) / 20 = -0.2.
    AccX = (knightBodyX(*knight_) + DestX - transform().position().x) / 20;
    startRoutine(Fly());
}

engine::Routine ArrowScript::Fly() {
    for (;;) {
        if (!roundMenuOpen(*knight_)) {
            transform().translate({AccX, AccY, 0});
            // The z of the rotation's unit quaternion, read as degrees, as the tilt has always been made.
            const float radians = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
            const float quaternionZ = std::sin(radians / 2);
            transform().setRotation(quaternionZ + AccY * -700.0f);
            // The climb shrinks by JR a step: from 0.1 with 0.01 the arrow rises for ten steps,
            // then falls ever faster.
            AccY -= JR;
        }
        // Outside the menu test, so the loop gives way to the game even while the arrow is frozen.
        co_await engine::wait(0.01);
        if (transform().position().y <= kGroundY) {
            if (E) EnemyScript::landBlow(*knight_, *E);
            world().destroy(gameObject());
            co_return;
        }
    }
}

const engine::FieldTable<ArrowScript>& ArrowScript::fieldTable() {
    static const auto t = engine::FieldTable<ArrowScript>()
                              .number("AccY", &ArrowScript::AccY)
                              .number("JR", &ArrowScript::JR)
                              .component(&ArrowScript::knight_);
    return t;
}

void registerArrowScript(engine::Registry& registry) {
    registry.component("ArrowScript", ArrowScript::fieldTable());
}

}  // namespace game
