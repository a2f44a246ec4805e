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
//   sceneBuilt()  on long-lived objects: a new scene has been built and wired; its created hooks follow

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class World;
class Transform;
struct WireSpec;

class Component {
  public:
    // The per-frame hooks a component class overrides. The frame loop calls only these, so the many
    // components without a frame() cost nothing per frame.
    enum Hook : uint8_t { kFixedStep = 1, kFrame = 2, kAfterFrame = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t hooksOf() {
        uint8_t m = 0;
        // A hook inherited untouched from Component has Component's member type; one overridden on the
        // way down has the overriding class's. A hook out of reach here (not public) counts as overridden.
        if constexpr (requires { &T::fixedStep; }) {
            if (!std::is_same_v<decltype(&T::fixedStep), void (Component::*)()>) m |= kFixedStep;
        } else {
            m |= kFixedStep;
        }
        if constexpr (requires { &T::frame; }) {
            if (!std::is_same_v<decltype(&T::frame), void (Component::*)()>) m |= kFrame;
        } else {
            m |= kFrame;
        }
        if constexpr (requires { &T::afterFrame; }) {
            if (!std::is_same_v<decltype(&T::afterFrame), void (Component::*)()>) m |= kAfterFrame;
        } else {
            m |= kAfterFrame;
        }
        return m;
    }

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
    virtual void sceneBuilt() {}
    // Called by the object right after this component is attached to it (before any other hook), for
    // engine modules that keep their components in a table from the moment they exist.
    virtual void attachedToObject() {}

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

    // True once the component's declared references were resolved (Wiring.h).
    bool wired() const { return wired_; }

  private:
    friend void wireComponent(World&, Component&, const std::vector<WireSpec>&, const std::string&,
                              const std::string&);
    friend class GameObject;
    friend class World;
    friend class Registry;
    GameObject* owner_ = nullptr;
    uint8_t hooks_ = kAllHooks;  // components attached without their type known keep every hook
    bool enabled_ = true;
    bool createdRun_ = false;
    bool startRun_ = false;
    bool wired_ = false;
};

}  // namespace engine
