#pragma once
// Anti-aliased primitives on a Canvas; geometry is in canvas pixels.
#include <vector>

#include "Canvas.h"

namespace assetgen::shapes {

void circle(Canvas& c, Vec2 center, float r, const Paint& paint);
void ring(Canvas& c, Vec2 center, float r, float width, const Paint& paint);
// Arc of a ring from angle a0 to a1 (degrees, clockwise on screen), with round ends.
void arc(Canvas& c, Vec2 center, float r, float a0, float a1, float width, const Paint& paint);
void ellipse(Canvas& c, Vec2 center, float rx, float ry, float angleDeg, const Paint& paint);
// A segment with round ends whose radius goes from ra at a to rb at b.
void capsule(Canvas& c, Vec2 a, Vec2 b, float ra, float rb, const Paint& paint);
inline void line(Canvas& c, Vec2 a, Vec2 b, float width, const Paint& paint) {
    capsule(c, a, b, width * 0.5f, width * 0.5f, paint);
}
void polyline(Canvas& c, const std::vector<Vec2>& pts, float width, const Paint& paint);
// Any simple polygon (even-odd); `grow` expands (positive) or shrinks it by that many pixels.
void polygon(Canvas& c, const std::vector<Vec2>& pts, const Paint& paint, float grow = 0);
void roundRect(Canvas& c, float x0, float y0, float x1, float y1, float radius, const Paint& paint);
void rect(Canvas& c, float x0, float y0, float x1, float y1, const Paint& paint);
// Star with n points between inner and outer radius.
std::vector<Vec2> star(Vec2 center, int points, float outer, float inner, float rotationDeg);
std::vector<Vec2> transformed(const Xf& xf, std::vector<Vec2> pts);

}  // namespace assetgen::shapes
