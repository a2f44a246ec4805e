#pragma once
// A polyline with a width and a colour that change linearly from its first point to its last (by
// length along the line). Positions are world points, or local to the transform when !worldSpace.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class LineRenderer : public Drawable {
  public:
    LineRenderer() : Drawable(Kind::Line) {}
    std::string_view typeName() const override { return "LineRenderer"; }

    std::vector<Vec3> positions;
    Color startColor, endColor;
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    bool worldSpace = true;
    int sortingOrder = 0;

    void setPositionCount(size_t n) { positions.resize(n); }
    void setPosition(size_t i, Vec3 p) {
        if (i < positions.size()) positions[i] = p;
    }
    // The points in world space.
    std::vector<Vec2> worldPoints() const;
};

}  // namespace engine
