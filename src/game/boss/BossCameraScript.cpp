/*
 * Moves the camera's object by a fresh random offset each frame while a shake runs, then puts it
 * back on its rest position. Shake only records the request; afterFrame does the moving and the
 * timing.
 */
#include "game/boss/BossCameraScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace game {

void BossCameraScript::sceneStart() {
    originPos = transform().localPosition();
}

void BossCameraScript::Shake(float amount, float duration) {
    if (!Shaked) originPos = transform().localPosition();
    timer = 0;
    Shaked = true;
    _amount = amount;
    _duration = duration;
}

// Offsets start from originPos, not from the current position, so they never add up. With a
// duration of 0.2 and frames of 0.08 s, the timer reads 0, 0.08 and 0.16 on three shaken frames,
// and 0.24 on the fourth, which restores the rest position.
void BossCameraScript::afterFrame() {
    if (!Shaked) return;
    if (timer > _duration) {
        Shaked = false;
        transform().setLocalPosition(originPos);
        return;
    }
    engine::Vec2 r = randomInCircle();
    const float scale = drawnScale();
    transform().setLocalPosition(originPos + engine::Vec3{r.x * _amount * scale, r.y * _amount * scale, 0});
    timer += static_cast<float>(world().deltaTime());
}

engine::Routine BossCameraScript::XShake(float amount, float duration) {
    Shaked = true;
    float t = 0;
    while (t <= duration) {
        float x = randomInCircle().x * amount * drawnScale();
        transform().setLocalPosition({x, originPos.y, originPos.z});
        t += static_cast<float>(world().deltaTime());
        co_await engine::nextFrame();
    }
    transform().setLocalPosition(originPos);
    Shaked = false;
}

// The setting is a percentage: 50 gives 0.5, so an amount of 0.2 reaches 0.1 at most.
float BossCameraScript::drawnScale() const {
    return static_cast<float>(settings_->get().screenShake) / 100.0f;
}

const engine::FieldTable<BossCameraScript>& BossCameraScript::fieldTable() {
    static const auto t =
        engine::FieldTable<BossCameraScript>().service(&BossCameraScript::settings_);
    return t;
}

engine::Vec2 BossCameraScript::randomInCircle() {
    engine::Random& random = world().random();
    float angle = random.rangeFloat(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the area; a plain radius would crowd them at
    // the centre. A draw of 0.25 gives radius 0.5, the circle that holds a quarter of the area.
    float radius = std::sqrt(random.rangeFloat(0.0f, 1.0f));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace game
