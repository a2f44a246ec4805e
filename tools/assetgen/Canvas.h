#pragma once
// A floating-point RGBA raster with straight alpha and source-over blending.
#include <cstdint>
#include <vector>

#include "Paint.h"

namespace assetgen {

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Color get(int x, int y) const { return px_[y * width_ + x]; }
    void set(int x, int y, Color c) { px_[y * width_ + x] = c; }
    // Source-over of colour c scaled by coverage in [0, 1]; out-of-range pixels are ignored.
    void blend(int x, int y, Color c, float coverage);
    void clear(Color c = {});

    // Fills every pixel whose centre has signed distance sdf(p) < 0 (pixels), anti-aliased over one pixel.
    template <class Sdf>
    void fillSdf(float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& paint) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
        int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1 + 1)));
        int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1 + 1)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float cov = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                if (cov > 0) blend(x, y, paint.at(p), cov);
            }
    }

    // Draws src over this canvas at an offset, scaled by opacity.
    void draw(const Canvas& src, int dx, int dy, float opacity = 1);
    void mirrorX();
    // Adds a solid rim of the given colour around everything opaque (drawn beneath it).
    void outline(Color c, float radius);
    // Blends every pixel's colour toward c, keeping alpha (hit flashes, greyed icons).
    void tint(Color c, float amount);
    void greyscale(float brightness);
    void multiplyAlpha(float f);
    // Additive soft glow of the opaque shape, blurred by a box of the given radius.
    void glow(Color c, int radius, float strength);

    std::vector<std::uint8_t> toRgba8() const;

  private:
    int width_, height_;
    std::vector<Color> px_;
};

}  // namespace assetgen
