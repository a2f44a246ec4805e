/*
 * Scales the circle into a ColliderShape: radius 0.5 under scale (-2, 1) becomes 1, with the
 * centre mirrored in x.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ColliderShape CircleCollider::shape(Vec2 s) const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Circle;
    out.center = {offset.x * s.x, offset.y * s.y};
    out.radius = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return out;
}

}  // namespace engine
