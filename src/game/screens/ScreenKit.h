#pragma once
// Small pieces the shop, the inventory and attribute training share: writing a text element and its
// colour, choosing one of a background's triggers, the touch star and the back key. The text helpers
// take an object reference that may be gone and then do nothing, as a scene without that element shows
// nothing; the triggers go to an animation its screen holds from the build on.

#include <initializer_list>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/text/Composed.h"

namespace engine {
class Animator;
class Camera;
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

// The UIText on the object itself, else the first one among its children.
engine::UIText* textOf(engine::ObjectRef obj);
std::string textIn(engine::ObjectRef obj);
void setText(engine::ObjectRef obj, std::string text);
// A text built from pieces, shown translated piece by piece (engine/text/Composed.h).
void compose(engine::ObjectRef obj, engine::Composed pieces);
void setTextColor(engine::ObjectRef obj, engine::Color color);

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
