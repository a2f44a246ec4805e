/*
 * Fits the virtual resolution to the screen by one uniform scale, from which the other mappings
 * follow.
 */
#include "engine/render/Canvas.h"

#include <algorithm>

namespace engine {

float Canvas::scale() const {
    if (resolution.x <= 0 || resolution.y <= 0) return 1;
    return std::min(screenW_ / resolution.x, screenH_ / resolution.y);
}

Rect Canvas::rootRect() const {
    float s = scale();
    float w = screenW_ / s, h = screenH_ / s;
    // 1280 x 720 on a 1280 x 960 screen gives y = -120, h = 960.
    return {(resolution.x - w) * 0.5f, (resolution.y - h) * 0.5f, w, h};
}

Vec2 Canvas::toScreen(Vec2 p) const {
    float s = scale();
    Rect root = rootRect();
    return {(p.x - root.x) * s, (p.y - root.y) * s};
}

}  // namespace engine
