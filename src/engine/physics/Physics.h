#pragma once
// Spatial queries over the colliders of one world, on a Box2D world that is never stepped: every
// collider is a static body placed where its object is. Before each query the bodies are brought up to
// date with their objects (moved, resized, added when enabled or activated, removed when disabled,
// deactivated or destroyed), so a query always sees the objects as they are at that moment.
//
// Queries see trigger colliders too. Units are world units; directions need not be normalised.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

class b2World;
class b2Body;

namespace engine {

class World;
class GameObject;
class Registry;

struct RayHit {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    Vec2 point{};        // where the ray enters the collider (the origin when it starts inside)
    Vec2 normal{};       // surface normal at `point` (minus the direction when the ray starts inside)
    float distance = 0;  // from the origin to `point`
};

class Physics {
  public:
    // Rays longer than this (including unbounded ones) are cut to it.
    static constexpr float kMaxRayLength = 100000.0f;

    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    // Registers this service with `world` and adopts the colliders it already holds. The service must
    // outlive the world's frames.
    void attach(World& world);

    // First collider along the ray from `origin` in `direction` within `distance`, among the layers in
    // `mask`. A ray that starts inside a collider reports that collider at distance 0 (point = origin),
    // as the knight's look-ahead ray expects of an enemy it already touches; when several contain the
    // origin, the earliest registered wins. A zero or non-finite direction hits nothing.
    std::optional<RayHit> raycast(Vec2 origin, Vec2 direction,
                                  float distance = std::numeric_limits<float>::infinity(),
                                  LayerMask mask = LayerMask::all());

    // Collider containing `p` (edges included) among the layers in `mask`; when several do, the one
    // nearest the camera (smallest world z), then the earliest registered. nullptr when none.
    Collider* overlapPoint(Vec2 p, LayerMask mask = LayerMask::all());

    // Number of colliders that currently have a body (enabled, active, not destroyed).
    size_t bodyCount();

    // Called by Collider; games do not need them.
    void add(Collider& c);
    void remove(Collider& c);

  private:
    struct Entry {
        Collider* collider;
        uint64_t serial;  // registration order, for deterministic ties
        b2Body* body = nullptr;
        Vec2 position{};
        float z = 0;
        float rotation = 0;
        ColliderShape shape{};
    };
    void sync();
    void syncEntry(Entry& e);
    void destroyBody(Entry& e);
    void createFixture(Entry& e);
    const Entry& entryOf(const Collider& c) const { return entries_[c.slot_]; }

    std::unique_ptr<b2World> b2_;
    std::vector<Entry> entries_;
    uint64_t nextSerial_ = 0;
};

// Registers BoxCollider and CircleCollider with their fields:
//   BoxCollider    "size": [w, h] (1, 1), "offset": [x, y] (0, 0), "isTrigger" (false), "enabled" (true)
//   CircleCollider "radius" (0.5),        "offset", "isTrigger", "enabled"
void registerPhysics(Registry& registry);

}  // namespace engine
