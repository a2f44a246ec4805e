#pragma once
// Immediate-mode drawing for overlays that are not scene objects (the desktop advertising overlay, the
// banner strip). The Renderer hands a Painter to each overlay callback after the canvases are drawn.
// All coordinates are screen points of the virtual canvas: origin bottom-left, y up.

#include <string>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

// A rectangle in screen points; (x, y) is its bottom-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    friend bool operator==(Rect, Rect) = default;
};

class Painter {
  public:
    virtual ~Painter();
    // Alpha-blended solid rectangle (alpha clamped to 0..1).
    virtual void fillRect(Rect r, Color c) = 0;
    // One line of text with rich colour tags; `pos` is the baseline-free anchor: the text box's
    // vertical centre, and its left edge / centre / right edge for align -1 / 0 / 1. A text wider than
    // `maxWidth` (> 0) is shrunk and, at its floor, cut as a UI text is (see TextFit.h).
    virtual void drawText(const std::string& utf8, Vec2 pos, int pixelSize, Color c, int align,
                          float maxWidth = 0) = 0;
    // Sprite by resource path ("item/w_001"), stretched to `r` and tinted by `c`.
    virtual void drawSprite(const std::string& resourcePath, Rect r, Color c) = 0;
};

class DrawList;

// The back end of whole frames: the renderer clears through it, hands it the frame's DrawList, then
// lets the overlays draw on it.
class FramePainter : public Painter {
  public:
    virtual void clear(Color c) = 0;
    virtual void paint(const DrawList& list) = 0;
    // Pixel size of a sprite (0 x 0 when unknown), which sizes sprites drawn at their image's size.
    virtual std::pair<int, int> spriteSize(const std::string& resourcePath) = 0;
};

}  // namespace engine
