#pragma once
// Draws shapes given in a figure's local units through one similarity transform, inking each part.
#include <vector>

#include "Shapes.h"

namespace assetgen {

// Everything goes through one similarity transform so a figure can be scaled and tipped over.
class Pen {
  public:
    Pen(Canvas& c, Xf xf) : c_(c), xf_(xf), s_(xf.scaleFactor()) {}
    Canvas& canvas() { return c_; }
    Vec2 at(Vec2 p) const { return xf_(p); }
    float s() const { return s_; }
    float angle() const { return xf_.angle(); }

    // Each part gets a darker rim of its own colour first, so overlapping parts stay readable.
    void limb(Vec2 a, Vec2 b, float ra, float rb, Color col, bool ink = true) {
        Vec2 A = at(a), B = at(b);
        if (ink) shapes::capsule(c_, A, B, ra * s_ + 1.0f, rb * s_ + 1.0f, shade(col, 0.4f));
        shapes::capsule(c_, A, B, ra * s_, rb * s_, col);
        Vec2 d = B - A;
        float len = length(d);
        if (len > 0.5f && ra * s_ > 1.8f) {
            Vec2 n{d.y / len, -d.x / len};
            float hs = ra * s_ * 0.45f;
            shapes::capsule(c_, A + n * hs, B + n * (rb * s_ * 0.45f), ra * s_ * 0.28f, rb * s_ * 0.28f,
                            withAlpha(shade(col, 1.35f), 0.55f));
        }
    }
    void poly(const std::vector<Vec2>& pts, const Paint& paint, Color inkCol) {
        auto P = shapes::transformed(xf_, pts);
        shapes::polygon(c_, P, inkCol, 1.0f);
        shapes::polygon(c_, P, paint);
    }
    void poly(const std::vector<Vec2>& pts, Color col) { poly(pts, col, shade(col, 0.4f)); }
    void disc(Vec2 o, float r, const Paint& paint, Color inkCol) {
        shapes::circle(c_, at(o), r * s_ + 1.0f, inkCol);
        shapes::circle(c_, at(o), r * s_, paint);
    }
    void disc(Vec2 o, float r, Color col) { disc(o, r, col, shade(col, 0.4f)); }
    void oval(Vec2 o, float rx, float ry, float ang, Color col, bool ink = true) {
        if (ink) shapes::ellipse(c_, at(o), rx * s_ + 1.0f, ry * s_ + 1.0f, ang + angle(), shade(col, 0.4f));
        shapes::ellipse(c_, at(o), rx * s_, ry * s_, ang + angle(), col);
    }
    void stroke(const std::vector<Vec2>& pts, float w, Color col) {
        shapes::polyline(c_, shapes::transformed(xf_, pts), w * s_, col);
    }
    Paint lin(Vec2 a, Color ca, Vec2 b, Color cb) const { return Paint::linear(at(a), ca, at(b), cb); }

  private:
    Canvas& c_;
    Xf xf_;
    float s_;
};

}  // namespace assetgen
