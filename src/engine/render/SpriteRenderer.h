#pragma once
// A sprite in the world, centred on its transform, rotated and scaled with it.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class SpriteRenderer : public Drawable {
  public:
    SpriteRenderer() : Drawable(Kind::Sprite) {}
    std::string_view typeName() const override { return "SpriteRenderer"; }

    std::string sprite;  // resource path; empty draws a plain rectangle of `size`
    // Tint and opacity. Stored as written (a fade may push alpha below 0); clamped only when drawn.
    Color color;
    bool flipX = false, flipY = false;
    int sortingOrder = 0;  // higher draws later (on top)
    Vec2 size{0, 0};       // world units; 0 takes the sprite's pixels / pixelsPerUnit
    float pixelsPerUnit = 100;
    bool visible = true;

    // Drawn size in world units before the transform's scale.
    Vec2 drawSize(int spriteW, int spriteH) const;
};

}  // namespace engine
