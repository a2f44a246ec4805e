#pragma once
// A scene object: name, tag, layer, active flag, transform hierarchy and components. Objects are owned
// by the World; hold them through ObjectRef / Ref<T> across frames.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject {
  public:
    GameObject(World& world, ObjectId id, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    // Physics layer name ("default" unless set).
    const std::string& layer() const { return layer_; }
    void setLayer(std::string l) { layer_ = std::move(l); }

    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and re-parenting, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the routines of this object's (and its children's) components.
    void setActive(bool on);

    bool destroyed() const { return destroyed_; }
    // Marked by World::makeLongLived: survives scene loads (root objects only).
    bool longLived() const { return longLived_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    World& world() const { return world_; }
    ObjectId id() const { return id_; }
    // Creation order: a later object has a larger number (never reused).
    uint64_t creationIndex() const { return seq_; }
    ObjectRef ref() const { return ObjectRef(&world_, id_); }

    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = Component::hooksOf<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    void attach(std::unique_ptr<Component> c);

    // First component of type T (or derived from it) on this object; nullptr when none.
    template <class T>
    T* get() const {
        // Components are only ever added, so an answer stays right until the next attach; game code asks
        // for the same few types every step, and a failed dynamic_cast is far dearer than this scan.
        const void* key = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        if (lookups_.size() < kMaxLookups) lookups_.push_back({key, found});
        return found;
    }
    // First such component on this object or any descendant (active or not).
    template <class T>
    T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject().getInChildren<T>()) return t;
        return nullptr;
    }
    // First such component on this object or an ancestor.
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent())
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    // Component whose typeName() is `type`, or nullptr.
    Component* getByTypeName(std::string_view type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Direct child by name, or nullptr.
    GameObject* findChild(std::string_view name) const;

  private:
    friend class World;
    friend class Transform;
    // Recomputes the kept active-in-hierarchy state here and below after this object's flag or parent
    // changed.
    void refreshActive();
    World& world_;
    ObjectId id_;
    uint64_t seq_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string layer_ = "default";
    bool active_ = true;
    bool activeInHierarchy_ = true;
    uint8_t hooks_ = 0;  // union of the per-frame hooks of the components
    bool destroyed_ = false;
    bool longLived_ = false;
    bool pending_ = false;  // queued for created/start hooks
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const void* type;  // &typeid(T)
        void* found;       // the T*, or null
    };
    static constexpr size_t kMaxLookups = 8;
    mutable std::vector<Lookup> lookups_;  // answers of get<T>, dropped on attach
};

template <class T>
Ref<T>::Ref(T* c) : obj_(c ? c->gameObject().ref() : ObjectRef()), ptr_(c) {}

}  // namespace engine
