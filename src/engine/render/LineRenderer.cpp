/*
 * Yields the line's points with z dropped, passing them through the transform only when they are
 * local.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<Vec2> LineRenderer::worldPoints() const {
    std::vector<Vec2> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(worldSpace ? p.xy() : transform().localToWorld(p.xy()));
    return out;
}

}  // namespace engine
