#pragma once
// Axis-aligned box in the object's local frame (turns with the object).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
  public:
    std::string_view typeName() const override { return "BoxCollider"; }

    Vec2 size{1, 1};  // local units, before scaling

    ColliderShape shape(Vec2 lossyScale) const override;
};

}  // namespace engine
