#pragma once
// The boss round's camera shake. It moves the object that carries it (the scene's camera) around a rest
// position, originPos, taken when the scene starts.
//
// A shake requested while another runs keeps the rest position and restarts the timer: taking the shaken
// position as the new rest would let overlapping shakes walk the camera away for good.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class SettingsStore;
}

namespace game {

class BossCameraScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "BossCameraScript"; }

    engine::Vec3 originPos{};
    bool Shaked = false;
    float timer = 0;  // seconds the current shake has run
    float _duration = 0;
    float _amount = 0;

    void sceneStart() override;
    // Shakes in all directions by up to _amount world units for _duration seconds.
    void Shake(float _amount, float _duration);
    // Shakes along x only, one step per frame (a routine; nothing in the round starts it).
    engine::Routine XShake(float _amount, float _duration);
    void startXShake(float amount, float duration) { startRoutine(XShake(amount, duration)); }
    void afterFrame() override;

    static const engine::FieldTable<BossCameraScript>& fieldTable();

  private:
    // A point inside the unit circle.
    engine::Vec2 randomInCircle();
    // The player's "reduce screen shake": 1 draws the shake as designed, 0 none; the draws stay the same.
    float drawnScale() const;
    engine::SettingsStore* settings_ = nullptr;  // the player's shake setting
};

}  // namespace game
