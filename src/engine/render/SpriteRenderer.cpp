/*
 * Sizes a sprite axis by axis: a positive `size` wins, else 200 pixels at 100 per unit give 2.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Vec2 SpriteRenderer::drawSize(int spriteW, int spriteH) const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {size.x > 0 ? size.x : static_cast<float>(spriteW) / ppu,
            size.y > 0 ? size.y : static_cast<float>(spriteH) / ppu};
}

}  // namespace engine
