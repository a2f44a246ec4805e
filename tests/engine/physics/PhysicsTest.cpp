/*
 * Ray casts and point queries run here against colliders in a real world, with no window or
 * simulation. The fixture wires a registry, a world and the physics service together, and its
 * helper places one collider at a time and flushes it in so that the next query sees it. Most
 * tests are tables of a query and the object name it should find, where an empty name stands for
 * no hit. The rest change layers, transforms or the enabled state between queries to show that
 * results follow at once. The last test leaves the fixture aside because it controls which of
 * world and physics is destroyed first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"

namespace {

using engine::BoxCollider;
using engine::CircleCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Vec2;
using engine::Vec3;

// Member order matters: the world is built from references to the registry and the templates, so
// both are declared before it and outlive it. Physics is declared last and is therefore destroyed
// first, while colliders still exist in the world.
struct PhysicsWorld : ::testing::Test {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    Physics physics;

    PhysicsWorld() {
        registry.layer("blade");
        // Colliders added in code do not depend on this call, as PhysicsLifetime shows with a bare
        // registry.
        engine::registerPhysics(registry);
        // Attaching comes before any object is created, so the tests never have to deal with
        // colliders that predate the service.
        physics.attach(world);
    }
    // Position is local to the parent, so under a scaled parent the world position and size differ
    // from the arguments. The returned reference belongs to the world and must not be used once
    // the object has been destroyed and a step has removed it.
    GameObject& box(const std::string& name, Vec3 pos, Vec2 size = {1, 1}, std::string layer = "default",
                    GameObject* parent = nullptr) {
        GameObject& o = world.create(name, parent);
        o.setLayer(std::move(layer));
        o.transform().setLocalPosition(pos);
        o.add<BoxCollider>().size = size;
        // New objects wait as pending; flushing brings the collider in without running a frame, so
        // a query or bodyCount() right after box() already includes it.
        world.flushPending();
        return o;
    }
    // No mask is passed, so layers play no part. An object with an empty name would be
    // indistinguishable from no hit, which is why the boxes here are named.
    std::string nameAt(Vec2 p) {
        engine::Collider* c = physics.overlapPoint(p);
        return c ? c->gameObject().name() : "";
    }
};

// A road: the blade at x 2, an enemy at x 4, a chest at x 6 (unit boxes on the x axis).
struct Road : PhysicsWorld {
    // With half a unit on either side of each centre, the faces lie at 1.5 to 2.5, 3.5 to 4.5 and
    // 5.5 to 6.5. The gaps of one unit keep each expected distance unambiguous.
    Road() {
        box("Blade", {2, 0, 0}, {1, 1}, "blade");
        box("Enemy", {4, 0, 0});
        box("Chest", {6, 0, 0});
    }
};

TEST_F(Road, RaycastReportsTheFirstHitTheMaskLetsThrough) {
    struct Case {
        const char* what;
        Vec2 origin, dir;
        float distance;
        LayerMask mask;
        const char* hit;  // "" for none
        float at;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Distances are in world units whatever the length of the direction: the blade is 1.5 away
    // even with direction (3, 0). From x 9 going left, the chest's right face at 6.5 gives 2.5. A
    // limit of 3.4 stops just short of the enemy's face at 3.5, and a ray at y 0.6 clears boxes
    // that reach up to 0.5. An origin exactly on a face counts as inside, hence distance 0.
    const Case cases[] = {
        {"all layers", {0, 0}, {1, 0}, inf, LayerMask::all(), "Blade", 1.5f},
        {"blade left out", {0, 0}, {1, 0}, inf, LayerMask::allExcept({"blade"}), "Enemy", 3.5f},
        {"blade only", {0, 0}, {3, 0}, inf, LayerMask::of({"blade"}), "Blade", 1.5f},
        {"direction not normalised", {0, 0.2f}, {0.5f, 0}, inf, LayerMask::of({"default"}), "Enemy", 3.5f},
        {"too short", {0, 0}, {1, 0}, 3.4f, LayerMask::allExcept({"blade"}), "", 0},
        {"from behind", {9, 0}, {-1, 0}, inf, LayerMask::all(), "Chest", 2.5f},
        {"pointing away", {0, 0}, {-1, 0}, inf, LayerMask::all(), "", 0},
        {"passes above", {0, 0.6f}, {1, 0}, inf, LayerMask::all(), "", 0},
        {"zero direction", {0, 0}, {0, 0}, inf, LayerMask::all(), "", 0},
        // Starting inside a collider reports it at once, before anything along the way.
        {"inside the enemy", {4.2f, 0.1f}, {1, 0}, inf, LayerMask::all(), "Enemy", 0},
        {"inside, enemy masked", {4.2f, 0}, {1, 0}, inf, LayerMask::of({"blade"}), "", 0},
        {"on the enemy's edge", {3.5f, 0}, {1, 0}, inf, LayerMask::all(), "Enemy", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto hit = physics.raycast(c.origin, c.dir, c.distance, c.mask);
        if (std::string(c.hit).empty()) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        // The checks below dereference the hit, so a missing one has to end the test here instead
        // of letting the loop go on.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->name(), c.hit);
        // Looking up the base class Collider finds the BoxCollider, so both sides name the same
        // component.
        EXPECT_EQ(hit->collider, hit->object->get<engine::Collider>());
        EXPECT_NEAR(hit->distance, c.at, 1e-5f);
        // The zero direction expects no hit and has already left through the continue, so this
        // length is never 0 in the division below.
        float len = std::hypot(c.dir.x, c.dir.y);
        EXPECT_NEAR(hit->point.x, c.origin.x + c.dir.x / len * c.at, 1e-5f);
        // Comparing with the origin's y is enough because each direction in the table is
        // horizontal.
        EXPECT_NEAR(hit->point.y, c.origin.y, 1e-5f);
    }
}

// The origin lies inside the enemy and past the blade. Once the enemy leaves the mask, the ray
// must neither stop at distance 0 nor give up, but go on to the chest's left face: 5.5 - 4.2 =
// 1.3.
TEST_F(Road, RayFromInsideSeesTheNextColliderWhenTheMaskExcludesTheFirst) {
    auto hit = physics.raycast({4.2f, 0}, {1, 0}, std::numeric_limits<float>::infinity(),
                               LayerMask::of({"default"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Enemy");
    EXPECT_EQ(hit->distance, 0.0f);
    // The layer change applies to the next query with no flush or step in between.
    world.find("Enemy")->setLayer("blade");
    hit = physics.raycast({4.2f, 0}, {1, 0}, std::numeric_limits<float>::infinity(),
                          LayerMask::of({"default"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Chest");
    EXPECT_NEAR(hit->distance, 1.3f, 1e-5f);
}

TEST_F(PhysicsWorld, OverlapPointFollowsScaleRotationOffsetAndParents) {
    GameObject& wide = box("Wide", {10, 0, 0});
    wide.transform().setLocalScale({2, 1, 1});
    // The offset is scaled together with the size: 10 + 0.5 * 2 = 11, so the box covers x 10 to
    // 12.
    wide.get<BoxCollider>()->offset = {0.5f, 0};  // centre at x 11, half width 1

    GameObject& parent = world.create("Parent");
    parent.transform().setLocalPosition({0, 10, 0});
    parent.transform().setLocalScale({-2, 2, 1});  // mirrored: the child's +x offset lands at -x
    GameObject& child = box("Child", {1, 0, 0}, {1, 1}, "default", &parent);  // world (-2, 10), 2 x 2

    GameObject& turned = box("Turned", {0, -10, 0}, {2, 0.5f});
    // The angle is in degrees. Around (0, -10) the box now covers x -0.25 to 0.25 and y -11 to -9,
    // which is why (0.2, -10.9) hits and (0.9, -10) no longer does.
    turned.transform().setLocalRotation(90);  // now 0.5 wide and 2 tall

    GameObject& ball = world.create("Ball");
    ball.transform().setLocalPosition({20, 0, 0});
    ball.transform().setLocalScale({1, 3, 1});
    // A circle stays a circle under uneven scale. The point (21.1, 1.1) is about 1.56 from the
    // centre, so it misses although it lies inside the circle's bounding square.
    ball.add<CircleCollider>().radius = 0.5f;  // the larger scale: radius 1.5
    // Ball was put together by hand and not through box(), so it needs its own flush.
    world.flushPending();

    struct Case {
        Vec2 p;
        const char* name;
    };
    const Case cases[] = {
        {{11.9f, 0.4f}, "Wide"},    {{12.1f, 0}, ""},         {{10.05f, 0}, "Wide"}, {{9.9f, 0}, ""},
        {{-2.9f, 10.9f}, "Child"},  {{-1.1f, 9.1f}, "Child"}, {{2, 10}, ""},         {{-3.1f, 10}, ""},
        {{0.2f, -10.9f}, "Turned"}, {{0.3f, -10}, ""},        {{0.9f, -10}, ""},     {{21.4f, 0}, "Ball"},
        {{20, 1.45f}, "Ball"},      {{21.1f, 1.1f}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(nameAt(c.p), c.name) << c.p.x << ", " << c.p.y;

    // Moving, rescaling and resizing are seen by the next query.
    wide.transform().setLocalPosition({30, 0, 0});
    // The parent's scale of 2 cancels this 0.5, leaving a 1 x 1 box around (-2, 10): (-2.4, 10.4)
    // is still inside and (-2.9, 10.9) is not.
    child.transform().setLocalScale({0.5f, 0.5f, 1});
    // Scaled by 3, the radius becomes 0.3, so the ball ends at x 20.3.
    ball.get<CircleCollider>()->radius = 0.1f;
    EXPECT_EQ(nameAt({11, 0}), "");
    EXPECT_EQ(nameAt({31.9f, 0}), "Wide");
    EXPECT_EQ(nameAt({-2.9f, 10.9f}), "");
    EXPECT_EQ(nameAt({-2.4f, 10.4f}), "Child");
    EXPECT_EQ(nameAt({21.4f, 0}), "");
    EXPECT_EQ(nameAt({20.29f, 0}), "Ball");
}

// All three boxes contain the probed point, and the smallest z wins. Front and SecondFront tie at
// z -1; the one created first is chosen, although the other's centre is closer to the point.
TEST_F(PhysicsWorld, OverlapPointPrefersTheColliderNearestTheCamera) {
    box("Back", {0, 0, 5});
    box("Front", {0.3f, 0, -1});
    box("SecondFront", {0.2f, 0, -1});
    EXPECT_EQ(nameAt({0.1f, 0}), "Front");
    EXPECT_EQ(physics.overlapPoint({0.1f, 0}, LayerMask::allExcept({"default"})), nullptr);
    // With Front out of the mask, SecondFront at z -1 still has to beat Back at z 5.
    world.find("Front")->setLayer("blade");
    EXPECT_EQ(physics.overlapPoint({0.1f, 0}, LayerMask::of({"default"}))->gameObject().name(),
              "SecondFront");
}

TEST_F(PhysicsWorld, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    GameObject& a = box("A", {0, 0, 0});
    GameObject& holder = world.create("Holder");
    box("B", {5, 0, 0}, {1, 1}, "default", &holder);
    // Holder has no collider of its own and is not counted.
    EXPECT_EQ(physics.bodyCount(), 2u);

    // Two different ways of switching off: A's component is disabled itself, while B only loses
    // its active parent.
    a.get<BoxCollider>()->setEnabled(false);
    holder.setActive(false);
    EXPECT_EQ(nameAt({0, 0}), "");
    EXPECT_EQ(nameAt({5, 0}), "");
    EXPECT_FALSE(physics.raycast({-5, 0}, {1, 0}));
    // The count covers colliders that can currently be found, not the ones that exist, and it
    // drops without a step.
    EXPECT_EQ(physics.bodyCount(), 0u);

    a.get<BoxCollider>()->setEnabled(true);
    holder.setActive(true);
    EXPECT_EQ(nameAt({0, 0}), "A");
    EXPECT_EQ(nameAt({5, 0}), "B");

    // Gone at once, before the object is removed at the end of the frame; its memory is then freed.
    world.destroy(holder);
    EXPECT_EQ(nameAt({5, 0}), "");
    world.step(1.0 / 60.0);
    // The lookup includes inactive objects, so this proves B was removed with its parent and not
    // merely hidden.
    EXPECT_EQ(world.findIncludingInactive("B"), nullptr);
    EXPECT_EQ(physics.bodyCount(), 1u);
    // The ray crosses B's old place at x 4.5 to 5.5 before it reaches A, so a leftover entry would
    // be reported first.
    EXPECT_EQ(physics.raycast({10, 0}, {-1, 0})->object, &a);
}

TEST_F(PhysicsWorld, ScenesDescribeCollidersAndTheirLayer) {
    // The circle's centre ends up at (3, 1) with radius 0.25, so (3, 1.2) is inside it. If the
    // child's 4 x 4 box were enabled, it would cover both probed points.
    templates.add("blade", "blade.json", engine::Json::parse(R"({
        "name": "Blade", "layer": "blade", "position": [3, 0, 0],
        "components": [{"type": "CircleCollider", "radius": 0.25, "offset": [0, 1], "isTrigger": true}],
        "children": [{"name": "Off", "components": [{"type": "BoxCollider", "size": [4, 4], "enabled": false}]}]
    })"));
    world.instantiate("blade");
    world.flushPending();
    engine::Collider* c = physics.overlapPoint({3, 1.2f}, LayerMask::of({"blade"}));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger);
    EXPECT_EQ(physics.overlapPoint({3, 1.2f}, LayerMask::allExcept({"blade"})), nullptr);
    EXPECT_EQ(nameAt({3, 0}), "");  // offset moved it up; the disabled box does not count
}

// The world is held by pointer so that each half of the test can pick the moment it dies. First
// the service goes while a collider still lives, then the world goes while the service still
// lives.
TEST(PhysicsLifetime, EitherSideMayGoFirst) {
    engine::Registry registry;
    engine::Templates templates;
    auto world = std::make_unique<engine::World>(registry, templates);
    {
        Physics early;
        early.attach(*world);
        world->create("A").add<BoxCollider>();
        world->flushPending();
        EXPECT_EQ(early.bodyCount(), 1u);
    }
    // The closing brace above has destroyed the service, so the world's pointer to it is cleared
    // before the collider is torn down.
    world->setService<Physics>(nullptr);
    world.reset();  // the collider outlived its service: must not reach back into it

    world = std::make_unique<engine::World>(registry, templates);
    Physics late;
    late.attach(*world);
    world->create("B").add<BoxCollider>();
    world->flushPending();
    // Scope exit would destroy the service before the world, so the opposite order has to be
    // forced here. Colliders dying with their world must take themselves off the service's count.
    world.reset();
    EXPECT_EQ(late.bodyCount(), 0u);
}

}  // namespace
