#pragma once
// The battle camera: follows the knight's holder at a fixed offset between two limit markers, and
// shakes around its rest position originPos.
//
// While the knight lives, after each frame's other work: p = holder + offset; the camera goes to p
// unless a shake runs; originPos = p; past CameraMaxPosition (right) or CameraMinPosition (left) both
// take the marker's position instead. After the knight's death the death glide owns the camera.
//
// Shakes run one step per frame for _duration seconds; overlapping shakes share originPos and the
// first to end clears Shaked.
//
// Data: {"type": "CameraShake", "CameraMaxPosition": {"ref": ...}, "CameraMinPosition": {"ref": ...}}

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
}

namespace engine {
class SettingsStore;
}

namespace game {

class Playersc;

class CameraShake : public engine::Component {
  public:
    std::string_view typeName() const override { return "CameraShake"; }
    void sceneStart() override;
    void afterFrame() override;

    engine::Vec3 originPos{};
    engine::Vec3 offset{};
    bool Shaked = false;
    engine::ObjectRef CameraMaxPosition, CameraMinPosition;
    engine::ObjectRef Player;  // the knight's body, tagged "Player"

    // Shake in all directions by up to _amount world units.
    engine::Routine Shake(float _amount, float _duration);
    // Shake along x only.
    engine::Routine XShake(float _amount, float _duration);
    void startShake(float amount, float duration) { startRoutine(Shake(amount, duration)); }
    void startXShake(float amount, float duration) { startRoutine(XShake(amount, duration)); }
    void SetOrigin(engine::Vec3 v) { originPos = v; }

    static const engine::FieldTable<CameraShake>& fieldTable();

  private:
    engine::GameObject* holder() const;
    bool knightAlive() const;
    Playersc* knight_ = nullptr;
    engine::SettingsStore* settings_ = nullptr;  // the player's shake setting
    engine::Vec2 randomInCircle();
    // The player's "reduce screen shake": 1 draws the shake as designed, 0 none; the draws stay the same.
    float drawnScale() const;
};

void registerCameraShake(engine::Registry& registry);

}  // namespace game
