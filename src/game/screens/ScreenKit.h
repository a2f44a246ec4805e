#pragma once
// Small pieces the shop, the inventory and attribute training share: writing a text element and its
// colour, choosing one of a background's triggers, the touch star and the back key. Texts and triggers
// go to the components the screen holds from the build on (a missing one does not load).

#include <initializer_list>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/text/Composed.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class Input;
class Template;
class UIText;
class World;
}  // namespace engine

namespace game::screen_kit {

// The button text colours: the current state, an available action, an unavailable one.
inline constexpr engine::Color kCurrent{0.5f, 0.5f, 1, 1};
inline constexpr engine::Color kAvailable{0.5f, 1, 0.5f, 1};
inline constexpr engine::Color kUnavailable{1, 0.5f, 0.5f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// The UIText on the object itself, else the first one among its children (a button's label): what a
// screen's field table holds for each of its text references, `kText` naming it in a load error.
engine::UIText* textOn(engine::GameObject& obj);
inline constexpr const char* kText = "a UIText (on the object or a child)";

// Resets every trigger in `all`, then sets `one` (a button's look, held by its screen).
void setOnlyTrigger(engine::Animator& anim, std::initializer_list<const char*> all, const char* one);

// The touch star of every screen: the star template 10 units along the camera's ray through a screen
// point, its particles played, destroyed after 1.5 s; `dummy` keeps the last one created.
void starAt(engine::World& world, const engine::Camera& camera, const engine::Template& star,
            engine::Vec2 screen, engine::ObjectRef& dummy);

// A touch that went down on the screen's touch area (not on a button) makes the touch star there.
void touchStar(engine::World& world, const engine::Input& input, const engine::Camera& camera,
               const engine::Template& star, engine::ObjectRef& dummy);

}  // namespace game::screen_kit
