#pragma once
// References a component needs from the world it lives in: a service, a component found by its type
// (the account, the catalogue, the scene's controller), an object found by tag or by name. A component
// type declares them once in its field table (FieldTable.h); the scene builder resolves them after the
// whole file is built and before any created/scene-start hook, so game code holds what it needs from
// its first hook on and never looks anything up while the game runs. A required reference that is
// missing is an AssetError naming the file, the object and what it needed.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class GameObject;
class World;

// Required unless declared optional: an optional reference may stay empty and the code says what it
// does without it.
enum class Need { Required, Optional };

// One declared reference of a component type: how to find it in a world and how to store it.
struct WireSpec {
    std::string what;  // "the service engine::Input", "an object tagged \"MainCamera\""
    Need need = Need::Required;
    std::function<void*(World&)> find;
    std::function<void(Component&, void*)> store;
    // Set for a reference found on the component's own object instead of in the world (`find` unused).
    std::function<void*(Component&)> findBeside = {};
};

// "Canvas/PlayerGauge/Bar": the object's name after its parents', for messages.
std::string objectPath(const GameObject& o);

// "PlayerAccount" for the mangled name of game::PlayerAccount, for messages.
std::string typeLabel(const char* mangled);

// The first live object with this tag / name, inactive ones included: wiring describes the scene as
// built, not which panels happen to be shown.
GameObject* wiredTagged(World& world, std::string_view tag);
GameObject* wiredNamed(World& world, std::string_view name);
// The first live component that is a T (a class or an interface), inactive objects included.
template <class T>
T* wiredComponent(World& world);

// Resolves the references `specs` on `c` (on `owner`, described at `where` inside `file`). Throws
// AssetError for the first required one that is missing.
void wireComponent(World& world, Component& c, const std::vector<WireSpec>& specs, const std::string& file,
                   const std::string& where);
// The required references of `specs` that `world` cannot give ("" when all are there), for checking a
// template before anything creates it. References beside the component are checked when it is wired.
std::string missingIn(World& world, const std::vector<WireSpec>& specs);

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
T* wiredComponent(World& world) {
    // Through the world's list by type: every spawn's references are wired, and a scan of the scene
    // with a cast per component cost more than the rest of the build.
    return world.findAnyObjectOfType<std::remove_const_t<T>>();
}

}  // namespace engine
