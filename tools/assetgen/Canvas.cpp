/*
 * Implements the pixel operations of a float raster whose colours are not premultiplied by alpha.
 * Shapes and other canvases are composited through blend, while outline and glow first derive a
 * mask from the current alpha and then put colour beneath the existing picture. These effects work
 * on whatever has been drawn so far, so their order matters: an outline added before a glow
 * becomes part of the shape that glows. toRgba8 is the last step, where values are clamped and
 * rounded to bytes.
 */
#include "Canvas.h"

#include <cmath>

namespace assetgen {

Canvas::Canvas(int width, int height) : width_(width), height_(height), px_(width * height) {}

void Canvas::blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = c.a * coverage;
    if (sa <= 0) return;
    Color& d = px_[y * width_ + x];
    float oa = sa + d.a * (1 - sa);
    if (oa <= 0) return;
    // Dividing by the resulting alpha keeps colour independent of coverage. White at coverage 0.5
    // on an empty pixel stays pure white with alpha 0.5; on opaque black it gives grey 0.5 with
    // alpha 1.
    d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
    d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
    d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
    d.a = oa;
}

void Canvas::clear(Color c) {
    std::fill(px_.begin(), px_.end(), c);
}

void Canvas::draw(const Canvas& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x) blend(x + dx, y + dy, src.get(x, y), opacity);
}

void Canvas::mirrorX() {
    // Stops at half the width, as going further would swap the pixels back. With an odd width the
    // middle column stays put.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_ / 2; ++x) std::swap(px_[y * width_ + x], px_[y * width_ + width_ - 1 - x]);
}

void Canvas::outline(Color c, float radius) {
    // The rim is gathered in its own buffer before any pixel changes; otherwise new rim pixels
    // would count as shape and the outline would keep spreading.
    std::vector<float> rim(px_.size(), 0.0f);
    int r = static_cast<int>(std::ceil(radius));
    struct Tap {
        int dx, dy;
        float w;
    };
    std::vector<Tap> taps;
    for (int oy = -r; oy <= r; ++oy)
        for (int ox = -r; ox <= r; ++ox) {
            // Full weight up to radius - 0.5, then fading to zero one pixel further out. With
            // radius 2, an offset of length 2 weighs 0.5.
            float w = std::clamp(radius + 0.5f - std::sqrt(float(ox * ox + oy * oy)), 0.0f, 1.0f);
            if (w > 0) taps.push_back({ox, oy, w});
        }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (px_[y * width_ + x].a >= 1) continue;  // an opaque pixel hides its rim
            float best = 0;
            for (const Tap& t : taps) {
                int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
                best = std::max(best, px_[sy * width_ + sx].a * t.w);
            }
            rim[y * width_ + x] = best;
        }
    for (std::size_t i = 0; i < px_.size(); ++i) {
        Color top = px_[i];
        Color under = withAlpha(c, rim[i] * c.a);
        // top over under
        float oa = top.a + under.a * (1 - top.a);
        if (oa <= 0) {
            px_[i] = {};
            continue;
        }
        px_[i] = {(top.r * top.a + under.r * under.a * (1 - top.a)) / oa,
                  (top.g * top.a + under.g * under.a * (1 - top.a)) / oa,
                  (top.b * top.a + under.b * under.a * (1 - top.a)) / oa, oa};
    }
}

void Canvas::tint(Color c, float amount) {
    for (Color& p : px_) {
        float a = p.a;
        p = mix(p, c, amount);
        p.a = a;
    }
}

void Canvas::greyscale(float brightness) {
    for (Color& p : px_) {
        // The weights sum to 1, so brightness 1 keeps white at 1. Larger values may exceed 1 until
        // toRgba8 clamps them.
        float l = (0.3f * p.r + 0.59f * p.g + 0.11f * p.b) * brightness;
        p.r = p.g = p.b = l;
    }
}

void Canvas::multiplyAlpha(float f) {
    for (Color& p : px_) p.a *= f;
}

void Canvas::glow(Color c, int radius, float strength) {
    // Two separable box passes of the alpha give a cheap soft halo.
    std::vector<float> a(px_.size()), t(px_.size());
    for (std::size_t i = 0; i < px_.size(); ++i) a[i] = px_[i].a;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    // Past the edge the border pixel is repeated, so the divisor 2 * radius + 1
                    // holds everywhere.
                    int sx = std::clamp(x + k, 0, width_ - 1);
                    s += a[y * width_ + sx];
                }
                t[y * width_ + x] = s / (2 * radius + 1);
            }
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    int sy = std::clamp(y + k, 0, height_ - 1);
                    s += t[sy * width_ + x];
                }
                a[y * width_ + x] = s / (2 * radius + 1);
            }
    }
    Canvas halo(width_, height_);
    for (std::size_t i = 0; i < px_.size(); ++i)
        halo.px_[i] = withAlpha(c, std::min(1.0f, a[i] * strength) * c.a);
    // The halo goes beneath the shape.
    halo.draw(*this, 0, 0);
    px_.swap(halo.px_);
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> out(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Color& p = px_[i];
        auto q = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        // Alpha is rounded first because the rounded byte decides whether colour is kept: 0.001
        // becomes 0, and its colour is dropped.
        std::uint8_t a = q(p.a);
        // Fully transparent pixels are zeroed so they compress to nothing and never bleed when filtered.
        out[i * 4 + 0] = a ? q(p.r) : 0;
        out[i * 4 + 1] = a ? q(p.g) : 0;
        out[i * 4 + 2] = a ? q(p.b) : 0;
        out[i * 4 + 3] = a;
    }
    return out;
}

}  // namespace assetgen
