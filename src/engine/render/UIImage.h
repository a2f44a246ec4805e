#pragma once
// A sprite or a plain colour filling its UIRect. fillAmount (0..1) shows only the left part of the
// image (the bottom part with fillVertical), cutting the sprite rather than squeezing it (gauges). raycastTarget makes the image swallow
// touches, so buttons beneath it (behind a panel) cannot be pressed. A sliced image (slice > 0, a frame
// or a panel) keeps its corners and rims unstretched: `slice` source pixels at each edge are drawn at
// sliceScale screen points per pixel, and only the middle stretches.

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class UIImage : public Drawable {
  public:
    UIImage() : Drawable(Kind::Image) {}
    std::string_view typeName() const override { return "UIImage"; }

    std::string sprite;  // resource path; empty: plain colour
    Color color;         // tint and opacity, stored as written, clamped when drawn
    bool raycastTarget = false;
    float slice = 0;       // source pixels of each edge kept whole; 0: the whole image stretches
    float sliceScale = 1;  // screen points per source pixel of those edges
    bool fillVertical = false;  // the fill rises from the bottom instead of growing from the left

    float fillAmount() const { return fill_; }
    // Clamped to 0..1 (NaN: 0).
    void setFillAmount(float f) { fill_ = f >= 0 ? std::min(f, 1.0f) : 0.0f; }

  private:
    float fill_ = 1;
};

}  // namespace engine
