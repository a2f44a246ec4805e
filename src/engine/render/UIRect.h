#pragma once
// Layout of a UI element inside its parent's rect (the nearest ancestor UIRect, or the Canvas), in
// canvas pixels, after the model of a simple rect transform:
//   the anchors span  [parent.min + anchorMin * parent.size, parent.min + anchorMax * parent.size];
//   size            = anchor span + sizeDelta;
//   pivot point     = anchor span min + anchor span * pivot + anchoredPosition;
//   the rect is placed so that its pivot sits on the pivot point.
// The transform's local scale (x, y) scales the element and its children about its pivot, and so does
// the scale of any plain object (one without a UIRect) between the element and its UI parent; images
// and text (font size included) are drawn at that combined scale. A Canvas object's own scale is not
// used: the canvas is fitted to the screen.
//
// anchoredPosition is the element's only position. The transform's position (world units) is not used
// by UI layout, so code that moves UI must set anchoredPosition; an Animator's position track on a UI
// element offsets anchoredPosition, in canvas pixels.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas;

class UIRect : public Component {
  public:
    std::string_view typeName() const override { return "UIRect"; }

    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Nearest Canvas on this object or above; nullptr when the element is not under one.
    Canvas* canvas() const;
    // The element's rect in canvas pixels, scales applied.
    Rect canvasRect() const;
    // The element's rect in screen points (what is drawn and hit).
    Rect screenRect() const;
    // Combined scale of the element and of the UI above it, as applied to canvasRect(); negative
    // components mirror the layout (images and text themselves are not mirrored).
    Vec2 scale() const;

    // Layout without any canvas or scale: the rect inside `parent` (both in the same units).
    Rect layoutIn(Rect parent) const;
};

}  // namespace engine
