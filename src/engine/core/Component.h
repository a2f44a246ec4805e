#pragma once
// Base of every behaviour attached to a GameObject.
//
// Hooks (all optional; called only while the component is enabled and its object active in hierarchy):
//   created()     once, when the object is first active (after the whole scene, or after the call that
//                 created it at run time, so the creator can fill fields first)
//   sceneStart()  once, before the object's first fixed step or frame handler
//   fixedStep()   every fixed step (0.02 s of game time)
//   frame()       every frame
//   afterFrame()  every frame, after routines and animations
//   touched()     a touch began on one of the object's colliders (or the mouse was pressed on it)
//   destroyed()   the object (or this component) is being destroyed

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class World;
class Transform;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The class name used by scene files and operation names ("Playersc", "SpriteRenderer").
    virtual std::string_view typeName() const = 0;

    virtual void created() {}
    virtual void sceneStart() {}
    virtual void fixedStep() {}
    virtual void frame() {}
    virtual void afterFrame() {}
    virtual void touched() {}
    virtual void destroyed() {}

    GameObject& gameObject() const { return *owner_; }
    // False until the component is attached to an object (stand-alone use in tests and tools).
    bool attached() const { return owner_ != nullptr; }
    World& world() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Enabling a component that never started schedules its created/start hooks.
    void setEnabled(bool on);

    // Runs `r` at once up to its first wait; it then belongs to this component (see Routine.h).
    RoutineHandle startRoutine(Routine r);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool createdRun_ = false;
    bool startRun_ = false;
};

}  // namespace engine
