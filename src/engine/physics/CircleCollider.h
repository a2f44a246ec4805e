#pragma once
// Circle; a non-uniform scale keeps it round, sized by the larger of the two scale factors.

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider final : public Collider {
  public:
    std::string_view typeName() const override { return "CircleCollider"; }

    float radius = 0.5f;  // local units, before scaling

    ColliderShape shape(Vec2 lossyScale) const override;
};

}  // namespace engine
