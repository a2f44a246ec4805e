#pragma once
// Points, colours and similarity transforms (rotation, uniform scale, optional mirror, translation).
#include <algorithm>
#include <cmath>

namespace assetgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
// Unit vector at an angle in degrees; 0 points right, positive turns clockwise on screen (y down).
inline Vec2 polar(float degrees, float len = 1) {
    float r = degrees * kPi / 180.0f;
    return {std::cos(r) * len, std::sin(r) * len};
}

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Color rgb(int hex, float alpha = 1) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, alpha};
}
inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color shade(Color c, float f) {  // f < 1 darkens, f > 1 lightens toward white
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1, 1.0f);
    return mix(c, Color{1, 1, 1, c.a}, t);
}
inline Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

// p' = R * s * (mirror ? flipX(p) : p) + t, composed like a scene graph.
struct Xf {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Xf translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Xf rotate(float degrees) {
        float r = degrees * kPi / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, sn, cs, 0, 0};
    }
    static Xf scale(float s) { return {s, 0, 0, s, 0, 0}; }
    static Xf mirrorX() { return {-1, 0, 0, 1, 0, 0}; }

    Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Xf operator*(const Xf& o) const {  // this after o
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    float scaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
    // Rotation of the x axis in degrees, to orient shapes such as ellipses.
    float angle() const { return std::atan2(c, a) * 180.0f / kPi; }
};

}  // namespace assetgen
