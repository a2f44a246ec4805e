/*
 * Answers ray and point queries by keeping one static Box2D body per registered collider in step
 * with its object. Registration only adds a table entry; the body appears at the first sync that
 * finds the collider enabled and its object active. Queries call sync before touching Box2D, then
 * collect fixtures through the callbacks below, which lead back to colliders through the fixture's
 * user data. Each collider stores its index in the table, while a serial that never changes
 * settles ties.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

bool seenBy(const Collider& c, const LayerMask& mask) {
    return mask.contains(c.gameObject().layer());
}

// Box2D offers every fixture whose bounding box overlaps the query, so TestPoint makes the exact
// check. Returning true keeps the query going, because the caller chooses among all hits.
class PointQuery : public b2QueryCallback {
  public:
    PointQuery(b2Vec2 p, const LayerMask& mask) : p_(p), mask_(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f->TestPoint(p_) && seenBy(*colliderOf(f), mask_)) hits.push_back(colliderOf(f));
        return true;
    }
    std::vector<Collider*> hits;

  private:
    b2Vec2 p_;
    // Held by reference: the mask must outlive the query.
    const LayerMask& mask_;
};

// Keeps the nearest accepted hit. Box2D reports fixtures in no useful order, so each hit clips the
// ray to its own fraction and later reports can only be as near or nearer.
class FirstHit : public b2RayCastCallback {
  public:
    explicit FirstHit(const LayerMask& mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider* c = colliderOf(f);
        if (!seenBy(*c, mask_)) return -1;  // filtered out: keep looking, do not clip
        // `hit` is tested first because `fraction` starts at 0, which no real hit could undercut.
        if (!hit || fraction < this->fraction) {
            hit = c;
            this->point = point;
            this->normal = normal;
            this->fraction = fraction;
        } else if (fraction == this->fraction && tieBreak && tieBreak(c, hit)) {
            hit = c;
            this->point = point;
            this->normal = normal;
        }
        return fraction;
    }
    Collider* hit = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
    float fraction = 0;
    std::function<bool(Collider*, Collider*)> tieBreak;

  private:
    const LayerMask& mask_;
};

}  // namespace

Physics::Physics() : b2_(std::make_unique<b2World>(b2Vec2(0, 0))) {}

Physics::~Physics() {
    // Colliders can outlive the service, so none may keep a pointer to it.
    for (Entry& e : entries_) e.collider->physics_ = nullptr;
}

void Physics::attach(World& world) {
    world.setService<Physics>(this);
    for (GameObject* o : world.objects())
        for (auto& comp : o->components())
            if (auto* c = dynamic_cast<Collider*>(comp.get())) add(*c);
}

void Physics::add(Collider& c) {
    // An already registered collider keeps its slot and serial, so adopting it again in attach
    // makes no second entry.
    if (c.physics_) return;
    c.physics_ = this;
    c.slot_ = entries_.size();
    entries_.push_back({&c, nextSerial_++});
}

// Fills the gap with the last entry, so removal needs no shifting. With four entries, removing
// slot 1 moves slot 3 there and sets that collider's slot_ to 1. Its serial moves along, so ties
// still follow registration order, not table order.
void Physics::remove(Collider& c) {
    if (c.physics_ != this) return;
    size_t i = c.slot_;
    // Must come before the entry is overwritten, or the pointer to its body would be lost.
    destroyBody(entries_[i]);
    if (i + 1 != entries_.size()) {
        entries_[i] = entries_.back();
        entries_[i].collider->slot_ = i;
    }
    entries_.pop_back();
    c.physics_ = nullptr;
}

void Physics::destroyBody(Entry& e) {
    if (!e.body) return;
    b2_->DestroyBody(e.body);
    e.body = nullptr;
}

// Builds the fixture in the body's frame: the centre is relative to the pivot and the box angle is
// 0, since the body carries the rotation. CreateFixture copies the shape, so locals suffice.
void Physics::createFixture(Entry& e) {
    const ColliderShape& s = e.shape;
    b2FixtureDef def;
    def.isSensor = e.collider->isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.collider);
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.kind == ColliderShape::Kind::Box) {
        // A box without area would be a degenerate polygon; it simply has no shape to hit.
        if (!(s.halfExtents.x > 0 && s.halfExtents.y > 0)) return;
        box.SetAsBox(s.halfExtents.x, s.halfExtents.y, b2Vec2(s.center.x, s.center.y), 0);
        def.shape = &box;
    } else {
        // Written as a negation so that NaN is rejected too; the body then stays without a
        // fixture.
        if (!(s.radius > 0)) return;
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = s.radius;
        def.shape = &circle;
    }
    e.body->CreateFixture(&def);
}

// Brings one body up to date, comparing with the values last applied so that an unmoved collider
// costs no Box2D call.
void Physics::syncEntry(Entry& e) {
    Collider& c = *e.collider;
    GameObject& o = c.gameObject();
    if (!c.enabled() || o.destroyed() || !o.activeInHierarchy()) {
        destroyBody(e);
        return;
    }
    const Transform& t = o.transform();
    Vec3 p = t.position();
    float rot = t.rotation();
    Vec3 scale = t.lossyScale();
    ColliderShape shape = c.shape({scale.x, scale.y});
    Vec2 pos = p.xy();
    // Box2D has no depth, so z is kept here for overlapPoint and refreshed even when nothing else
    // changed.
    e.z = p.z;
    if (!e.body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(pos.x, pos.y);
        def.angle = rot * kDegToRad;
        e.body = b2_->CreateBody(&def);
        e.position = pos;
        e.rotation = rot;
        e.shape = shape;
        createFixture(e);
        return;
    }
    // The scale is baked into the shape, so a resize needs a new fixture, while a move only needs
    // SetTransform.
    if (!(shape == e.shape)) {
        while (b2Fixture* f = e.body->GetFixtureList()) e.body->DestroyFixture(f);
        e.shape = shape;
        createFixture(e);
    }
    if (!(pos == e.position) || rot != e.rotation) {
        e.body->SetTransform(b2Vec2(pos.x, pos.y), rot * kDegToRad);
        e.position = pos;
        e.rotation = rot;
    }
}

void Physics::sync() {
    for (Entry& e : entries_) syncEntry(e);
    // The world is only queried, never stepped, and only a step empties the broad phase's list of
    // moved shapes: left alone it grows with every move, and each removed shape searches it. All bodies
    // are static, so this makes no contacts; it only empties that list.
    const_cast<b2ContactManager&>(b2_->GetContactManager()).FindNewContacts();
}

size_t Physics::bodyCount() {
    sync();
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.body; }));
}

std::optional<RayHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    float len = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The negated comparisons also catch NaN. An infinite distance passes and is cut to
    // kMaxRayLength below.
    if (!(len > 0) || !std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !(distance >= 0))
        return std::nullopt;
    // Unit length makes fractions convert to world units: direction (3, 4) becomes (0.6, 0.8), and
    // with distance 10 a hit at fraction 0.25 lies 2.5 away.
    Vec2 d{direction.x / len, direction.y / len};
    sync();

    auto earlier = [this](Collider* a, Collider* b) { return entryOf(*a).serial < entryOf(*b).serial; };

    // Box2D's ray cast skips shapes that contain the start point; the game wants those first.
    PointQuery inside(b2Vec2(origin.x, origin.y), mask);
    b2AABB box;
    box.lowerBound = box.upperBound = b2Vec2(origin.x, origin.y);
    b2_->QueryAABB(&inside, box);
    if (!inside.hits.empty()) {
        Collider* c = *std::min_element(inside.hits.begin(), inside.hits.end(), earlier);
        return RayHit{c, &c->gameObject(), origin, {-d.x, -d.y}, 0};
    }

    float length = std::min(distance, kMaxRayLength);
    // A zero distance gets this far so that a collider containing the origin is still found.
    if (!(length > 0)) return std::nullopt;
    Vec2 end = origin + d * length;
    FirstHit first(mask);
    first.tieBreak = earlier;
    b2_->RayCast(&first, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!first.hit) return std::nullopt;
    return RayHit{first.hit,
                  &first.hit->gameObject(),
                  {first.point.x, first.point.y},
                  {first.normal.x, first.normal.y},
                  first.fraction * length};
}

Collider* Physics::overlapPoint(Vec2 p, LayerMask mask) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
    sync();
    PointQuery q(b2Vec2(p.x, p.y), mask);
    b2AABB box;
    box.lowerBound = box.upperBound = b2Vec2(p.x, p.y);
    b2_->QueryAABB(&q, box);
    if (q.hits.empty()) return nullptr;
    // Smaller z wins: with z -1 and 2, the collider at -1 is returned even if it registered later.
    return *std::min_element(q.hits.begin(), q.hits.end(), [this](Collider* a, Collider* b) {
        const Entry& ea = entryOf(*a);
        const Entry& eb = entryOf(*b);
        return ea.z != eb.z ? ea.z < eb.z : ea.serial < eb.serial;
    });
}

// Fields absent from the data get the same defaults as the members' own initialisers.
void registerPhysics(Registry& registry) {
    registry.component<BoxCollider>("BoxCollider", [](BoxCollider& c, Fields& f) {
        c.size = f.vec2("size", {1, 1});
        c.offset = f.vec2("offset", {0, 0});
        c.isTrigger = f.boolean("isTrigger", false);
        c.setEnabled(f.boolean("enabled", true));
    });
    registry.component<CircleCollider>("CircleCollider", [](CircleCollider& c, Fields& f) {
        c.radius = f.number("radius", 0.5f);
        c.offset = f.vec2("offset", {0, 0});
        c.isTrigger = f.boolean("isTrigger", false);
        c.setEnabled(f.boolean("enabled", true));
    });
}

}  // namespace engine
