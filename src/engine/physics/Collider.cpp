/*
 * Ties registration to the component's life; physics_ is non-null only while registered, so
 * destruction followed by deletion removes it once.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Collider::~Collider() {
    if (physics_) physics_->remove(*this);
}

void Collider::created() {
    if (physics_) return;
    if (Physics* p = world().service<Physics>()) p->add(*this);
}

void Collider::destroyed() {
    if (physics_) physics_->remove(*this);
}

}  // namespace engine
