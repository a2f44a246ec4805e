/*
 * Implements scene objects, the calls components make through their owner, and the lookup behind
 * ObjectRef. An object keeps its own state and tells its World when tag, activity or components
 * change. ObjectRef stores a world and an id and asks the World again on each get().
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the world too; just unlink so no dangling parent pointers remain.
    if (transform_.parent()) transform_.setParent(nullptr, false);
    // Loops over a copy, so unlinking a child cannot disturb the iteration.
    for (Transform* ch : std::vector<Transform*>(transform_.children())) ch->setParent(nullptr, false);
}

// The new tag is in place before the world is told, and the old one is passed along.
void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    world_.retagged(*this, old);
}

// The parent's state must already be current. Stopping when nothing changed is enough, because
// descendants depend on this object only through that value.
void GameObject::refreshActive() {
    const GameObject* p = parent();
    bool now = active_ && (!p || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* ch : transform_.children()) ch->gameObject().refreshActive();
}

// Under an inactive parent only the flag changes: the effective state stays false and neither
// world call is made.
void GameObject::setActive(bool on) {
    if (on == active_) return;
    bool wasActive = activeInHierarchy_;
    active_ = on;
    refreshActive();
    if (wasActive && !on) world_.onDeactivated(*this);
    if (!wasActive && activeInHierarchy_) world_.enqueuePending(*this, true);
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->gameObject() : nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Only the bits this object lacked: with hooks 01 and a component's 11, gained is 10.
    const uint8_t gained = c->hooks_ & ~hooks_;
    hooks_ |= c->hooks_;
    if (gained) world_.hooksGained(*this, gained);  // a phase's list of objects changes
    // A remembered null may be wrong once this component is added.
    lookups_.clear();
    // Taken before the move below empties `c`.
    Component& added = *c;
    components_.push_back(std::move(c));
    world_.componentAttached(*this, added);
    added.attachedToObject();
    world_.enqueuePending(*this, false);
}

Component* GameObject::getByTypeName(std::string_view type) const {
    for (auto& c : components_)
        if (c->typeName() == type) return c.get();
    return nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (Transform* ch : transform_.children())
        if (ch->gameObject().name() == name) return &ch->gameObject();
    return nullptr;
}

// Usable only after attach() has set owner_.
World& Component::world() const {
    return owner_->world();
}
Transform& Component::transform() const {
    return owner_->transform();
}

RoutineHandle Component::startRoutine(Routine r) {
    return world().startRoutine(*this, std::move(r));
}
void Component::stopRoutine(RoutineHandle h) {
    world().stopRoutine(h);
}
void Component::stopAllRoutines() {
    world().stopRoutines(*this);
}

// A null object leaves the defaults, so get() returns null.
ObjectRef::ObjectRef(GameObject* obj) {
    if (obj) {
        world_ = &obj->world();
        id_ = obj->id();
    }
}

GameObject* ObjectRef::get() const {
    return world_ ? world_->get(id_) : nullptr;
}

// An object marked destroyed can still resolve, hence the second test.
bool ObjectRef::alive() const {
    GameObject* o = get();
    return o && !o->destroyed();
}

}  // namespace engine
