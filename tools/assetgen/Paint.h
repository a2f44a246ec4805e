#pragma once
// What a shape is filled with: a flat colour, or a linear or radial gradient in canvas pixels.
#include "Geometry.h"

namespace assetgen {

class Paint {
  public:
    Paint(Color c) : c0_(c), c1_(c) {}  // NOLINT: a colour is a paint
    static Paint linear(Vec2 p0, Color c0, Vec2 p1, Color c1) {
        Paint p(c0);
        p.kind_ = Kind::Linear;
        p.p0_ = p0;
        p.p1_ = p1;
        p.c1_ = c1;
        return p;
    }
    static Paint radial(Vec2 center, float radius, Color inner, Color outer) {
        Paint p(inner);
        p.kind_ = Kind::Radial;
        p.p0_ = center;
        p.radius_ = radius;
        p.c1_ = outer;
        return p;
    }
    Color at(Vec2 q) const {
        if (kind_ == Kind::Flat) return c0_;
        float t;
        if (kind_ == Kind::Linear) {
            Vec2 d = p1_ - p0_;
            float dd = dot(d, d);
            t = dd > 0 ? dot(q - p0_, d) / dd : 0;
        } else {
            t = length(q - p0_) / std::max(radius_, 1e-3f);
        }
        return mix(c0_, c1_, std::clamp(t, 0.0f, 1.0f));
    }

  private:
    enum class Kind { Flat, Linear, Radial };
    Kind kind_ = Kind::Flat;
    Color c0_, c1_;
    Vec2 p0_, p1_;
    float radius_ = 1;
};

}  // namespace assetgen
