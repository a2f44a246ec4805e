#pragma once
// Handles to objects that may be destroyed. A handle knows when its object has been removed (the slot's
// generation moved on), so routines and events holding one never touch freed memory.

#include <cstdint>

namespace engine {

class World;
class GameObject;

struct ObjectId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Weak reference to a GameObject. Null after the object is removed at the end of the frame in which it
// was destroyed; until then it still resolves (as in the frame of destruction the object is only marked).
class ObjectRef {
  public:
    ObjectRef() = default;
    ObjectRef(World* world, ObjectId id) : world_(world), id_(id) {}
    explicit ObjectRef(GameObject* obj);

    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True while the object exists and has not been destroyed.
    bool alive() const;
    ObjectId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

  private:
    World* world_ = nullptr;
    ObjectId id_;
};

// Weak reference to a component of type T; null once its object is removed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* c);  // defined in GameObject.h
    T* get() const { return obj_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    const ObjectRef& object() const { return obj_; }

  private:
    ObjectRef obj_;
    T* ptr_ = nullptr;
};

}  // namespace engine
