/*
 * Describes each shape as a signed distance in pixels, negative inside, and hands it to
 * Canvas::fillSdf with a box around the shape. Some shapes lean on others: an arc becomes a
 * polyline and a rect is a roundRect without rounding. star and transformed draw nothing; they
 * make point lists for polygon.
 */
#include "Shapes.h"

namespace assetgen::shapes {
namespace {

float segmentDistance(Vec2 p, Vec2 a, Vec2 b, float& t) {
    Vec2 ab = b - a;
    float dd = dot(ab, ab);
    // t tells how far along the segment the nearest point lies, 0 at a and 1 at b. When both ends
    // coincide it is 0, which avoids dividing by zero and measures to a.
    t = dd > 0 ? std::clamp(dot(p - a, ab) / dd, 0.0f, 1.0f) : 0;
    return length(p - (a + ab * t));
}

// Leaves the distance squared so that polygon needs one square root per evaluated point instead of
// one per edge.
float segmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float dd = dot(ab, ab);
    float t = dd > 0 ? std::clamp(dot(ap, ab) / dd, 0.0f, 1.0f) : 0;
    Vec2 q = ap - ab * t;
    return dot(q, q);
}

}  // namespace

void circle(Canvas& c, Vec2 o, float r, const Paint& paint) {
    c.fillSdf(
        o.x - r, o.y - r, o.x + r, o.y + r, [&](Vec2 p) { return length(p - o) - r; }, paint);
}

void ring(Canvas& c, Vec2 o, float r, float w, const Paint& paint) {
    // The stroke lies half inside and half outside r, so the box must reach the outer edge.
    float R = r + w * 0.5f;
    c.fillSdf(
        o.x - R, o.y - R, o.x + R, o.y + R, [&](Vec2 p) { return std::fabs(length(p - o) - r) - w * 0.5f; },
        paint);
}

void arc(Canvas& c, Vec2 o, float r, float a0, float a1, float w, const Paint& paint) {
    std::vector<Vec2> pts;
    // About one segment per 6 degrees, with at least 4: a sweep of 140 degrees gets 23.
    int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 6));
    for (int i = 0; i <= n; ++i) pts.push_back(o + polar(a0 + (a1 - a0) * i / n, r));
    polyline(c, pts, w, paint);
}

void ellipse(Canvas& c, Vec2 o, float rx, float ry, float angleDeg, const Paint& paint) {
    // A square on the larger radius holds the ellipse at any angle.
    float R = std::max(rx, ry);
    Xf inv = Xf::rotate(-angleDeg);
    c.fillSdf(
        o.x - R, o.y - R, o.x + R, o.y + R,
        [&](Vec2 p) {
            Vec2 q = inv(p - o);
            // k0 is 1 on the edge, and k1 scales the result to approximate pixels. For a circle
            // this gives exactly length - r. Both radii must be above zero.
            float k0 = length(Vec2{q.x / rx, q.y / ry});
            float k1 = length(Vec2{q.x / (rx * rx), q.y / (ry * ry)});
            // At the centre the formula would be 0 / 0, so the depth to the nearest edge is
            // returned instead.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1) / k1;
        },
        paint);
}

void capsule(Canvas& c, Vec2 a, Vec2 b, float ra, float rb, const Paint& paint) {
    float R = std::max(ra, rb);
    c.fillSdf(
        std::min(a.x, b.x) - R, std::min(a.y, b.y) - R, std::max(a.x, b.x) + R, std::max(a.y, b.y) + R,
        [&](Vec2 p) {
            float t;
            float d = segmentDistance(p, a, b, t);
            // The radius is blended at the nearest point: from 25 to 27 it is 26 halfway.
            return d - (ra + (rb - ra) * t);
        },
        paint);
}

void polyline(Canvas& c, const std::vector<Vec2>& pts, float w, const Paint& paint) {
    if (pts.size() < 2) return;
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    float h = w * 0.5f;
    c.fillSdf(
        x0 - h, y0 - h, x1 + h, y1 + h,
        [&](Vec2 p) {
            float best = 1e9f, t;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i)
                best = std::min(best, segmentDistance(p, pts[i], pts[i + 1], t));
            // The width is taken off only after the nearest segment is known, so the whole line is
            // one fill and translucent strokes do not darken at the joints.
            return best - h;
        },
        paint);
}

void polygon(Canvas& c, const std::vector<Vec2>& v, const Paint& paint, float grow) {
    if (v.size() < 3) return;
    float x0 = v[0].x, y0 = v[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    float g = std::max(grow, 0.0f);
    c.fillSdf(
        x0 - g, y0 - g, x1 + g, y1 + g,
        [&](Vec2 p) {
            float d2 = 1e18f;
            bool inside = false;
            // j trails i and starts at the last vertex, so the outline closes without repeating
            // the first point.
            for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                d2 = std::min(d2, segmentDistanceSq(p, v[j], v[i]));
                // Counts the edges crossed to the right of p; an odd number means inside. The
                // first test skips horizontal edges, so the division below it cannot hit zero.
                if ((v[i].y > p.y) != (v[j].y > p.y) &&
                    p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                    inside = !inside;
            }
            float d = std::sqrt(d2);
            return (inside ? -d : d) - grow;
        },
        paint);
}

void roundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, const Paint& paint) {
    Vec2 center{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Half the size of the core left after taking r off each side; r should not exceed half the
    // shorter side.
    Vec2 half{(x1 - x0) * 0.5f - r, (y1 - y0) * 0.5f - r};
    c.fillSdf(
        x0, y0, x1, y1,
        [&](Vec2 p) {
            Vec2 q{std::fabs(p.x - center.x) - half.x, std::fabs(p.y - center.y) - half.y};
            Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return length(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        paint);
}

void rect(Canvas& c, float x0, float y0, float x1, float y1, const Paint& paint) {
    roundRect(c, x0, y0, x1, y1, 0.0f, paint);
}

std::vector<Vec2> star(Vec2 o, int n, float outer, float inner, float rot) {
    std::vector<Vec2> pts;
    // Even steps use the outer radius and odd ones the inner: five points give ten vertices 36
    // degrees apart.
    for (int i = 0; i < n * 2; ++i) pts.push_back(o + polar(rot + i * 180.0f / n, (i % 2) ? inner : outer));
    return pts;
}

std::vector<Vec2> transformed(const Xf& xf, std::vector<Vec2> pts) {
    for (Vec2& p : pts) p = xf(p);
    return pts;
}

}  // namespace assetgen::shapes
