/*
 * Fits the canvas into the window with one scale and two bar offsets, computed in letterbox; the
 * conversions then apply or undo those three numbers and flip y about canvasHeight.
 */
#include "engine/render/ScreenMapping.h"

#include <algorithm>

namespace engine {

ScreenMapping ScreenMapping::letterbox(float windowWidth, float windowHeight, float canvasWidth,
                                       float canvasHeight) {
    ScreenMapping m;
    m.canvasWidth = canvasWidth > 0 ? canvasWidth : 1280;
    m.canvasHeight = canvasHeight > 0 ? canvasHeight : 720;
    // Written as a negation so that a NaN size also lands here, where the scale stays 1.
    if (!(windowWidth > 0 && windowHeight > 0)) {
        m.windowWidth = m.canvasWidth;
        m.windowHeight = m.canvasHeight;
        return m;
    }
    m.windowWidth = windowWidth;
    m.windowHeight = windowHeight;
    // The smaller ratio fits both sides: a 1600x720 window with a 1280x720 canvas gives scale 1
    // and offsetX 160.
    m.scale = std::min(windowWidth / m.canvasWidth, windowHeight / m.canvasHeight);
    m.offsetX = (windowWidth - m.canvasWidth * m.scale) * 0.5f;
    m.offsetY = (windowHeight - m.canvasHeight * m.scale) * 0.5f;
    return m;
}

Vec2 ScreenMapping::windowToScreen(float x, float y) const {
    return {(x - offsetX) / scale, canvasHeight - (y - offsetY) / scale};
}

Vec2 ScreenMapping::screenToWindow(Vec2 p) const {
    return {offsetX + p.x * scale, offsetY + (canvasHeight - p.y) * scale};
}

Vec2 ScreenMapping::fingerToScreen(float nx, float ny) const {
    return windowToScreen(nx * windowWidth, ny * windowHeight);
}

}  // namespace engine
