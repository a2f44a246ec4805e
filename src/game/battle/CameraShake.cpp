/*
 * Moves the battle camera in two layers: a rest position worked out from the holder after each
 * frame, and a random displacement around it while a shake routine runs. The layers meet in
 * originPos, which afterFrame writes and the shakes read, and in Shaked, which keeps afterFrame
 * off the transform during a shake. sceneStart has to come first, because it captures the body
 * handle and the offset that the follow step adds.
 */
#include "game/battle/CameraShake.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "game/battle/Playersc.h"

namespace game {

engine::GameObject* CameraShake::holder() const {
    engine::GameObject* body = Player.get();
    return body ? body->parent() : nullptr;
}

bool CameraShake::knightAlive() const {
    return engine::truncToInt(knight_->roundHealth()) != 0;
}

void CameraShake::sceneStart() {
    engine::GameObject* body = knight_->body();
    Player = body ? body->ref() : engine::ObjectRef();
    originPos = transform().position();
    // With the camera at x 2 and the holder at x -1, offset.x becomes 3. Without a holder the
    // offset stays zero.
    if (engine::GameObject* h = holder()) offset = transform().position() - h->transform().position();
}

void CameraShake::afterFrame() {
    engine::GameObject* h = holder();
    if (!h || !knightAlive()) return;
    const engine::Vec3 p = h->transform().position() + offset;
    // A running shake owns the transform, so only originPos moves on here, and the shake takes the
    // new centre at its next step.
    if (!Shaked) transform().setPosition(p);
    originPos = p;
    engine::GameObject* limit = nullptr;
    // Only x is compared, yet the marker's whole position is taken, so its y and z must suit the
    // camera too.
    if (engine::GameObject* mx = CameraMaxPosition.get(); mx && p.x > mx->transform().position().x)
        limit = mx;
    else if (engine::GameObject* mn = CameraMinPosition.get(); mn && p.x < mn->transform().position().x)
        limit = mn;
    if (!limit) return;
    if (!Shaked) transform().setPosition(limit->transform().position());
    originPos = limit->transform().position();
}

float CameraShake::drawnScale() const {
    return static_cast<float>(settings_->get().screenShake) / 100.0f;
}

engine::Vec2 CameraShake::randomInCircle() {
    engine::Random& r = world().random();
    const float angle = r.rangeFloat(0, 2 * std::numbers::pi_v<float>);
    // The square root spreads points evenly over the disc: a draw of 0.25 gives radius 0.5, and a
    // quarter of the area lies within that.
    const float radius = std::sqrt(r.rangeFloat(0, 1));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

engine::Routine CameraShake::Shake(float _amount, float _duration) {
    Shaked = true;
    // The test comes before the step, so a duration of 0 still shakes for one frame.
    for (float t = 0; t <= _duration; t += static_cast<float>(world().deltaTime())) {
        const engine::Vec2 d = randomInCircle() * _amount * drawnScale();
        // Each step starts from originPos and not from the last position, so displacements don't
        // add up.
        transform().setPosition(originPos + engine::Vec3{d.x, d.y, 0});
        co_await engine::nextFrame();
    }
    transform().setPosition(originPos);
    Shaked = false;
}

engine::Routine CameraShake::XShake(float _amount, float _duration) {
    Shaked = true;
    for (float t = 0; t <= _duration; t += static_cast<float>(world().deltaTime())) {
        // Takes the same two random draws per step as Shake, though only x is used.
        const float r = randomInCircle().x;
        transform().setPosition({originPos.x + r * _amount * drawnScale(), originPos.y, originPos.z});
        co_await engine::nextFrame();
    }
    transform().setPosition(originPos);
    Shaked = false;
}

const engine::FieldTable<CameraShake>& CameraShake::fieldTable() {
    static const auto t = engine::FieldTable<CameraShake>()
                              .ref("CameraMaxPosition", &CameraShake::CameraMaxPosition)
                              .ref("CameraMinPosition", &CameraShake::CameraMinPosition)
                              .component(&CameraShake::knight_)
                              .service(&CameraShake::settings_);
    return t;
}

void registerCameraShake(engine::Registry& registry) {
    registry.component("CameraShake", CameraShake::fieldTable());
}

}  // namespace game
