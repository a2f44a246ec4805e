#pragma once
// Position, rotation (degrees about z, counter-clockwise) and scale relative to the parent; world values
// are composed through the parent chain. Units are world units.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p; }
    float localRotation() const { return rot_; }
    void setLocalRotation(float degrees) { rot_ = degrees; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }

    Vec3 position() const;           // world position
    void setPosition(Vec3 world);    // keeps the parent, changes the local position
    float rotation() const;          // world rotation in degrees
    void setRotation(float degrees);
    Vec3 lossyScale() const;         // product of the scales up the chain
    void translate(Vec3 d) { setPosition(position() + d); }

    // Maps a point from this transform's local space to world space and back.
    Vec2 localToWorld(Vec2 p) const;
    Vec2 worldToLocal(Vec2 p) const;

    Transform* parent() const { return parent_; }
    // Re-parents. With keepWorld the object stays where it is on screen.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }

    GameObject& gameObject() const { return owner_; }

private:
    GameObject& owner_;
    Vec3 pos_{};
    float rot_ = 0;
    Vec3 scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
