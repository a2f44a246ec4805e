#pragma once
// Root of a UI tree. Its virtual resolution is scaled uniformly to fit the screen (centred); UIRect
// sizes and positions below it are in canvas pixels. Canvases draw after the world, lower
// sortingOrder first (ties: creation order).

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas : public Drawable {
  public:
    Canvas() : Drawable(Kind::Canvas) {}
    std::string_view typeName() const override { return "Canvas"; }

    Vec2 resolution{1280, 720};  // canvas pixels
    int sortingOrder = 0;

    // Screen size the canvas is fitted to; the renderer sets it.
    void setScreenSize(float w, float h) {
        screenW_ = w;
        screenH_ = h;
    }
    // Screen points per canvas pixel.
    float scale() const;
    // The canvas's own rect in canvas pixels (its resolution, widened to the screen's aspect).
    Rect rootRect() const;
    // Canvas pixels to screen points.
    Vec2 toScreen(Vec2 canvasPoint) const;

  private:
    float screenW_ = 1280, screenH_ = 720;
};

}  // namespace engine
