#pragma once
// Window pixels to screen points. The virtual canvas (screen points, origin bottom-left, y up) is
// scaled uniformly to fit the window and centred, leaving black bars on two sides, as the Renderer
// presents it. This is the only mapping: the mouse, the fingers and a windowed scenario run all use it. Points in the bars map outside 0..canvas size; they are kept, not clamped, so a swipe may
// leave the canvas and come back.

#include "engine/core/Math.h"

namespace engine {

struct ScreenMapping {
    float windowWidth = 1280, windowHeight = 720;  // window size in SDL window coordinates
    float canvasWidth = 1280, canvasHeight = 720;  // virtual canvas in screen points
    float scale = 1;                               // window pixels per screen point
    float offsetX = 0, offsetY = 0;                // width of the left bar, height of the top bar

    // Non-positive sizes give an identity mapping rather than a division by zero.
    static ScreenMapping letterbox(float windowWidth, float windowHeight, float canvasWidth = 1280,
                                   float canvasHeight = 720);

    // (x, y) in window pixels, origin top-left, y down (SDL mouse coordinates).
    Vec2 windowToScreen(float x, float y) const;
    // The inverse of windowToScreen: where a screen point shows in the window.
    Vec2 screenToWindow(Vec2 screen) const;
    // Finger coordinates normalised to the window, 0..1 from the top-left (SDL finger events).
    Vec2 fingerToScreen(float nx, float ny) const;
};

}  // namespace engine
