/*
 * Stateless helpers that work on the objects passed in. For a touch, touchStar picks the position
 * and starAt creates the star there, plays its particles and schedules its removal; textOn and
 * setOnlyTrigger are independent of that path.
 */
#include "game/screens/ScreenKit.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/UIText.h"

namespace game::screen_kit {

namespace {
constexpr double kStarSeconds = 1.5;
constexpr float kStarDistance = 10;  // along the camera ray through the touch
}  // namespace

engine::UIText* textOn(engine::GameObject& obj) {
    if (auto* t = obj.get<engine::UIText>()) return t;
    return obj.getInChildren<engine::UIText>();
}

void setOnlyTrigger(engine::Animator& anim, std::initializer_list<const char*> all, const char* one) {
    // Clearing comes first so that a trigger still pending from an earlier call cannot compete
    // with the new one.
    for (const char* t : all) anim.resetTrigger(t);
    anim.setTrigger(one);
}

void starAt(engine::World& world, const engine::Camera& camera, const engine::Template& star,
            engine::Vec2 screen, engine::ObjectRef& dummy) {
    engine::GameObject& s =
        world.instantiate(star, nullptr, camera.screenToWorld(screen, kStarDistance), 0.0f);
    dummy = s.ref();
    if (auto* burst = s.getInChildren<engine::ParticleBurst>()) burst->play();
    world.destroy(s, kStarSeconds);
}

void touchStar(engine::World& world, const engine::Input& input, const engine::Camera& camera,
               const engine::Template& star, engine::ObjectRef& dummy) {
    for (const engine::Touch& t : input.touches()) {
        // Held touches and presses on buttons are passed over; the first fresh touch makes the
        // star and ends the search.
        if (!t.wentDown || t.onButton) continue;
        starAt(world, camera, star, t.position, dummy);
        return;
    }
}

}  // namespace game::screen_kit
