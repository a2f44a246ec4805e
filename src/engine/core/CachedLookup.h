#pragma once
// Remembers the component a type lookup found, for code that asks every step ("the round's
// controller", "the knight"): the world is scanned again only once that object is destroyed or
// inactive or the component disabled. Components are never detached from a live object, so the
// remembered pointer is valid while its object is.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace engine {

// T is a component type or an interface that components implement.
template <class T>
class CachedLookup {
  public:
    // As world.findObjectOfType<T>(), remembered while it stays valid.
    T* get(World& world) {
        return get(world, [](World& w) { return w.findObjectOfType<T>(); });
    }
    // As `find(world)`, remembered while it stays valid.
    template <class Find>
    T* get(World& world, Find&& find) {
        if (GameObject* o = object_.get(); o && component_ && o->activeInHierarchy() && component_->enabled())
            return found_;
        found_ = find(world);
        component_ = dynamic_cast<Component*>(found_);
        object_ = component_ ? component_->gameObject().ref() : ObjectRef();
        return found_;
    }

  private:
    ObjectRef object_;
    T* found_ = nullptr;
    Component* component_ = nullptr;
};

}  // namespace engine
