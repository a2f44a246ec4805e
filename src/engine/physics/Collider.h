#pragma once
// Base of the 2D colliders. A collider is a shape fixed to its object: it follows the object's world
// position and rotation and is scaled by the transform's lossy scale. Its layer is the object's layer.
// The Physics service finds it only while the component is enabled and its object active; the game
// moves objects, never the physics (no simulation is stepped).
//
// The collider joins the world's Physics service in its created hook and leaves it when it is
// destroyed (or deleted). Without a Physics service a collider is inert.

#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics;

// The world-space size of a collider's shape, relative to its object's pivot (in the object's rotated
// frame, so only the centre turns with the object).
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center{};       // offset x lossy scale
    Vec2 halfExtents{};  // box: half of |size x lossy scale|
    float radius = 0;    // circle: radius x the larger of |scale.x|, |scale.y|
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
  public:
    Collider() = default;
    ~Collider() override;

    Vec2 offset{0, 0};  // centre relative to the object's pivot, local units
    // Kept for scenes that mark sensors; queries see triggers like any other collider.
    bool isTrigger = false;

    virtual ColliderShape shape(Vec2 lossyScale) const = 0;

    void created() override;
    void destroyed() override;

  private:
    friend class Physics;
    Physics* physics_ = nullptr;  // set while registered
    size_t slot_ = 0;             // index in the service's table
};

}  // namespace engine
