/*
 * Composes 2D positions, turns, scales and flattened tilts through a chain of parents, and undoes
 * them again. Going up, each level scales, turns about z, tilts and then adds its offset; going
 * down, the root is undone first and each level reverses those steps. Nothing is cached, so every
 * world value is worked out from the chain on each call, and world setters convert back to
 * parent-relative values. Depth is summed separately and is not affected by scale or tilt.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The flat view of the tilts: a turn about y (x) scales x (y) by its cosine, exactly -1 at 180.
float tilt(float degrees) {
    if (degrees == 0) return 1;  // the common case, without the cost of fmod
    // The cosine is even and repeats every 360 degrees, so -540 folds to 180 and gives exactly -1.
    float m = std::fmod(std::fabs(degrees), 360.0f);
    if (m == 0) return 1;
    if (m == 180) return -1;
    return std::cos(degrees * kDegToRad);
}

Vec2 rotate(Vec2 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The steps of worldPoint and localPoint with the turns and tilts of 0 degrees skipped: they change
// nothing (a product with 1 is exact), and most objects have neither while these run hundreds of
// times a frame.
inline Vec2 turnedAndTilted(Vec2 p, Vec3 euler) {
    if (euler.z != 0) p = rotate(p, euler.z);
    if (euler.y != 0) p.x *= tilt(euler.y);
    if (euler.x != 0) p.y *= tilt(euler.x);
    return p;
}

// Undoes turnedAndTilted in reverse order: the tilts are divided out before the z turn is taken
// back.
inline Vec2 untiltedAndUnturned(Vec2 p, Vec3 euler) {
    if (euler.y != 0) {
        const float ty = tilt(euler.y);
        p.x = ty != 0 ? p.x / ty : 0;
    }
    if (euler.x != 0) {
        const float tx = tilt(euler.x);
        p.y = tx != 0 ? p.y / tx : 0;
    }
    if (euler.z != 0) p = rotate(p, -euler.z);
    return p;
}
}  // namespace

// With scale 2, z 90 and position (5, 0), the point (1, 0) becomes (2, 0), then about (0, 2), then
// (5, 2).
Vec2 Transform::localToWorld(Vec2 p) const {
    for (const Transform* t = this; t; t = t->parent_) {
        p = {p.x * t->scale_.x, p.y * t->scale_.y};
        p = rotate(p, t->euler_.z);
        p = {p.x * tilt(t->euler_.y), p.y * tilt(t->euler_.x)};
        p = {p.x + t->pos_.x, p.y + t->pos_.y};
    }
    return p;
}

Vec2 Transform::worldToLocal(Vec2 p) const {
    return localPoint(p).xy();
}

// The root's inverse first, then down the chain to this one.
Vec3 Transform::localPoint(Vec2 p) const {
    float z = pos_.z;
    if (parent_) {
        Vec3 l = parent_->localPoint(p);
        p = l.xy();
        z = pos_.z + l.z;
    }
    // By now p is in the parent's space, so only this level's offset, tilts, turn and scale
    // remain.
    p = untiltedAndUnturned({p.x - pos_.x, p.y - pos_.y}, euler_);
    // An axis with zero scale cannot be inverted, so its coordinate becomes 0.
    return {scale_.x != 0 ? p.x / scale_.x : 0, scale_.y != 0 ? p.y / scale_.y : 0, z};
}

Vec3 Transform::position() const {
    if (!parent_) return pos_;
    Vec3 w = parent_->worldPoint(pos_.xy());
    return {w.x, w.y, pos_.z + w.z};
}

Vec3 Transform::worldPoint(Vec2 p) const {
    p = turnedAndTilted({p.x * scale_.x, p.y * scale_.y}, euler_);
    p = {p.x + pos_.x, p.y + pos_.y};
    if (!parent_) return {p.x, p.y, pos_.z};
    Vec3 w = parent_->worldPoint(p);
    return {w.x, w.y, pos_.z + w.z};
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        pos_ = world;
        return;
    }
    Vec3 l = parent_->localPoint(world.xy());
    // l.z is the parent's world depth, so position() adds it back and returns world.z.
    pos_ = {l.x, l.y, world.z - l.z};
}

float Transform::rotation() const {
    return parent_ ? parent_->rotation() + euler_.z : euler_.z;
}

void Transform::setRotation(float degrees) {
    // Under a parent at 30, a world rotation of 90 is stored as 60.
    euler_.z = parent_ ? degrees - parent_->rotation() : degrees;
}

Vec2 Transform::right() const {
    // Rotation only, as scale does not turn an object around.
    Vec2 d{1, 0};
    for (const Transform* t = this; t; t = t->parent_) {
        d = rotate(d, t->euler_.z);
        d = {d.x * tilt(t->euler_.y), d.y * tilt(t->euler_.x)};
    }
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A vector that collapsed to zero length falls back to +x instead of dividing by 0.
    return len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{1, 0};
}

bool Transform::mirroredX() const {
    bool m = false;
    // Flips m at each level whose tilt is negative, so two mirrored levels cancel out.
    for (const Transform* t = this; t; t = t->parent_) m = m != (tilt(t->euler_.y) < 0);
    return m;
}

bool Transform::mirroredY() const {
    bool m = false;
    for (const Transform* t = this; t; t = t->parent_) m = m != (tilt(t->euler_.x) < 0);
    return m;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = scale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = {s.x * t->scale_.x, s.y * t->scale_.y, s.z * t->scale_.z};
    return s;
}

void Transform::setAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const auto it = std::find(sib.begin(), sib.end(), this);
    // Siblings after this one move down a place and keep their order: moving A in A, B, C gives B,
    // C, A.
    if (it != sib.end()) std::rotate(it, it + 1, sib.end());
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (const Transform* t = parent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // Read before the links change, because these walk the old parent chain.
    Vec3 world = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.refreshActive();
    if (keepWorld) {
        setPosition(world);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 is stored as 3; where the parent's scale is
        // 0, the old world scale is stored as it is.
        scale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                  ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                  ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
}

}  // namespace engine
