/*
 * Scales the box into a ColliderShape; a negative scale mirrors the centre but leaves the half
 * extents positive.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

ColliderShape BoxCollider::shape(Vec2 s) const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    out.center = {offset.x * s.x, offset.y * s.y};
    out.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return out;
}

}  // namespace engine
