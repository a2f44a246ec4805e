#pragma once
// Position, rotation and scale relative to the parent; world values are composed through the parent
// chain. Units are world units. Rotation is Euler angles in degrees: z turns in the plane
// (counter-clockwise); y and x tilt out of it and are seen flat, so a y of 180 mirrors left-right (an
// object turned around faces the other way: its right() points left).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p; }
    float localRotation() const { return euler_.z; }
    void setLocalRotation(float degrees) { euler_.z = degrees; }
    Vec3 localEuler() const { return euler_; }
    void setLocalEuler(Vec3 degrees) { euler_ = degrees; }
    // Turns about the vertical axis (y) by `degrees`.
    void rotateY(float degrees) { euler_.y += degrees; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }

    Vec3 position() const;         // world position
    void setPosition(Vec3 world);  // keeps the parent, changes the local position
    float rotation() const;        // world rotation in degrees
    void setRotation(float degrees);
    Vec3 lossyScale() const;  // product of the scales up the chain
    void translate(Vec3 d) { setPosition(position() + d); }
    // The facing direction: local +x turned by the rotations up the chain (scale ignored), unit length.
    Vec2 right() const;
    // True when the tilts along the parent chain turn the object around left-right (an odd number of
    // y rotations near 180) or upside down (x rotations): sprites are drawn mirrored.
    bool mirroredX() const;
    bool mirroredY() const;

    // Maps a point from this transform's local space to world space and back.
    Vec2 localToWorld(Vec2 p) const;
    Vec2 worldToLocal(Vec2 p) const;

    Transform* parent() const { return parent_; }
    // Re-parents. With keepWorld the object stays where it is on screen.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    // Moves this to the end of its parent's children: drawn over its siblings and hit first.
    void setAsLastSibling();
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    size_t childCount() const { return children_.size(); }

    GameObject& gameObject() const { return owner_; }

  private:
    // One walk up the chain each: a local point of this transform in world space, and a world point in
    // this transform's local space; z is this transform's world depth (position().z) in both.
    Vec3 worldPoint(Vec2 local) const;
    Vec3 localPoint(Vec2 world) const;

    GameObject& owner_;
    Vec3 pos_{};
    Vec3 euler_{};
    Vec3 scale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
