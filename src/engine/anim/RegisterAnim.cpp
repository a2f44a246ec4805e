/*
 * Lets data files build and drive an Animator: a loader fills the component from its fields, and
 * named operations forward a string or float argument to it. The loader finds the controller by
 * name through the AnimationSystem service, so that service must be attached to the world before
 * an object with an Animator is loaded.
 */
#include "engine/anim/RegisterAnim.h"

#include <cmath>

#include "engine/anim/AnimControllers.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {

void registerAnim(Registry& registry) {
    registry.component<Animator>("Animator", [](Animator& a, Fields& f) {
        std::string name = f.string("controller");
        // The pointers checked here are used right after their checks, so this relies on f.error
        // not returning.
        const AnimationSystem* sys = f.context().world().service<AnimationSystem>();
        if (!sys) f.error("controller", "no animation system is attached to the world");
        auto c = sys->controllers().find(name);
        if (!c) f.error("controller", "no animation controller named \"" + name + "\"");
        a.setController(std::move(c));
        float speed = f.number("speed", 1);
        // NaN < 0 is false, so the sign test alone would let NaN through.
        if (!std::isfinite(speed) || speed < 0) f.error("speed", "expected a number of 0 or more");
        a.setSpeed(speed);
    });
    registry.addOp("Animator", "SetTrigger", [](Component& c, const OpArg& arg) {
        static_cast<Animator&>(c).setTrigger(Registry::asString(arg));
    });
    registry.addOp("Animator", "ResetTrigger", [](Component& c, const OpArg& arg) {
        static_cast<Animator&>(c).resetTrigger(Registry::asString(arg));
    });
    registry.addOp("Animator", "Play", [](Component& c, const OpArg& arg) {
        static_cast<Animator&>(c).play(Registry::asString(arg));
    });
    registry.addOp("Animator", "SetSpeed", [](Component& c, const OpArg& arg) {
        static_cast<Animator&>(c).setSpeed(Registry::asFloat(arg));
    });
}

}  // namespace engine
