/*
 * Maps between world units and screen points with one shared scale, the camera's position landing
 * at the screen's centre.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

namespace engine {

float Camera::pixelsPerUnit() const {
    // Size 5 on 720 points gives 72 points per unit; a zero or negative size uses a tiny divisor
    // instead.
    return screenH_ / (2.0f * (size > 0 ? size : 1e-6f));
}

Vec3 Camera::screenToWorld(Vec2 screen, float distance) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - screenW_ * 0.5f) / ppu, c.y + (screen.y - screenH_ * 0.5f) / ppu,
            c.z + distance};
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + screenW_ * 0.5f, (world.y - c.y) * ppu + screenH_ * 0.5f};
}

}  // namespace engine
