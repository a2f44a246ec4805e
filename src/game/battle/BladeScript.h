#pragma once
// The swipe blade: while a finger slides across the screen in combat, the blade follows it with a
// trail and requests a strike at the first moving step of the swipe and at every change of direction
// (1 right, 2 left, 3 up, 4 down; equal motion counts as vertical). Polled once per frame.
//
// A swipe starts only on a touch that goes down in combat (Status not 0) with stamina left, and ends
// when the touch is released, stamina runs out, or the round leaves combat (Playersc calls
// StopCutting). Its trail is drawn from the swipe's first moving step on (never for a press that
// does not slide, such as a button or a key) and fades out over 1 s once the swipe ends.
//
// Data: {"type": "BladeScript", "BladeTrail": {"template": "fx/BladeTrail"}, "minCuttingVelocity": 0.0005}
// on an object with a collider on its own layer.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
class Input;
class Registry;
class Template;
}  // namespace engine

namespace game {

class AudioScript;
class PlayerAccount;
class Playersc;

class BladeScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "BladeScript"; }
    void sceneStart() override;

    bool isCutting = false;
    engine::ObjectRef cam;  // the main camera's object
    engine::ObjectRef currentBladeTrail;
    const engine::Template* BladeTrail = nullptr;
    float minCuttingVelocity = 0.0005f;
    engine::Vec2 previousPosition{};
    int32_t BladeStatus = -1;
    int32_t ExBladeStatus = -1;
    PlayerAccount* PA = nullptr;

    engine::Routine BladeDetect();
    void StartCutting();
    void UpdateCutting();
    void Attack();
    void StopCutting();
    static const engine::FieldTable<BladeScript>& fieldTable();

  private:
    Playersc* knight() const { return knight_; }
    Playersc* knight_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Input* input_ = nullptr;
    AudioScript* audio_ = nullptr;
    bool refused() const;
    bool touchWorld(engine::Vec2& out) const;
    // The finger's own motion since the last step, in world units with the camera at rest: a strike's
    // step or shake moves the camera, and with it the world point under a finger that is not moving.
    engine::Vec2 fingerMotion();
    engine::Vec2 previousScreen_{};
    static constexpr double kTrailLife = 1.0;  // a trail outlives its swipe by this, fading
    bool trailShown_ = false;
    static void showTrail(engine::GameObject& trail, bool on);
    void fadeTrail();
};

// Fades the sprites of a finished swipe's trail to nothing over `duration` seconds.
class BladeTrailFade : public engine::Component {
  public:
    std::string_view typeName() const override { return "BladeTrailFade"; }
    static const engine::FieldTable<BladeTrailFade>& fieldTable();
    void created() override;
    void frame() override;
    float duration = 1;

  private:
    float age_ = 0;
    float alpha_ = 1;  // the sprite's opacity when the swipe ended
};

void registerBladeScript(engine::Registry& registry);

}  // namespace game
