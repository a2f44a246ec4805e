/*
 * Feeds touches straight into the input service and follows them through phases, the single
 * pointer, and on to buttons and colliders in the world. Events given between steps become visible
 * in the next frame, so the tests alternate feeding and stepping. WorldFixture adds a camera,
 * boxes and buttons, whose Clicks components write what reached them into one shared list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "InputTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIRect.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// One row of a touch's life: feed runs before a frame, and the other fields say what that frame
// must show. With a count of 0 they are not looked at.
struct LifeStep {
    const char* what;
    std::function<void(Input&)> feed;
    int count;  // touches in the frame view; the checks below are of the last one
    TouchPhase phase;
    bool wentDown, released;
    Vec2 position;
};

TEST(InputTouches, PhasesAndPositionsOverATouchsLife) {
    inputtest::Fixture fx;
    // Stands for bad coordinates. A single NaN component is enough to drop a whole down or move.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows share one fixture and run in order, each starting from the touches the last one
    // left behind. Moving, adding or removing a row changes what the following ones see.
    const std::vector<LifeStep> steps = {
        {"down",
         [](Input& in) {
             in.touchDown(0, {100, 100});
         },
         1,
         TouchPhase::Began,
         true,
         false,
         {100, 100}},
        {"held still", [](Input&) {}, 1, TouchPhase::Stationary, false, false, {100, 100}},
        {"moved",
         [](Input& in) {
             in.touchMove(0, {110, 90});
         },
         1,
         TouchPhase::Moved,
         false,
         false,
         {110, 90}},
        {"moved onto the same point",
         [](Input& in) {
             // A move to the point where the touch already is does not count as movement.
             in.touchMove(0, {110, 90});
         },
         1,
         TouchPhase::Stationary,
         false,
         false,
         {110, 90}},
        {"a second down of a held id is a move",
         [](Input& in) {
             // The id is still held, so wentDown stays false and just the position changes.
             in.touchDown(0, {120, 90});
         },
         1,
         TouchPhase::Moved,
         false,
         false,
         {120, 90}},
        {"non-finite moves are dropped",
         [nan](Input& in) {
             in.touchMove(0, {nan, 1});
         },
         1,
         TouchPhase::Stationary,
         false,
         false,
         {120, 90}},
        {"up",
         [](Input& in) {
             // The up brings its own position, which becomes the touch's last one.
             in.touchUp(0, {130, 80});
         },
         1,
         TouchPhase::Ended,
         false,
         true,
         {130, 80}},
        {"gone the frame after", [](Input&) {}, 0, {}, false, false, {}},
        {"moves and ups of ids not down are dropped",
         [](Input& in) {
             in.touchMove(3, {1, 1});
             in.touchUp(3, {1, 1});
         },
         0,
         {},
         false,
         false,
         {}},
        {"down and move in one frame stay a beginning",
         [](Input& in) {
             // The phase stays Began although the position is already the moved one, so the
             // beginning is not hidden by the move.
             in.touchDown(1, {5, 5});
             in.touchMove(1, {6, 7});
         },
         1,
         TouchPhase::Began,
         true,
         false,
         {6, 7}},
        {"an up at a non-finite point ends where the touch was",
         [nan](Input& in) {
             // An up cannot be dropped as a bad move is, or the touch would stay held. It ends at
             // the last good position, (6, 7).
             in.touchUp(1, {nan, nan});
         },
         1,
         TouchPhase::Ended,
         false,
         true,
         {6, 7}},
        {"a tap within one frame has ended and went down",
         [](Input& in) {
             // One phase cannot express both edges, so Ended is shown while wentDown and released
             // are both true.
             in.touchDown(2, {50, 60});
             in.touchUp(2, {50, 60});
         },
         1,
         TouchPhase::Ended,
         true,
         true,
         {50, 60}},
        {"non-finite downs are dropped",
         [nan](Input& in) {
             in.touchDown(4, {nan, 0});
         },
         0,
         {},
         false,
         false,
         {}},
    };
    for (const LifeStep& s : steps) {
        SCOPED_TRACE(s.what);
        s.feed(fx.input);
        fx.frames(1);
        // Asserted, because the index below is built from this count.
        ASSERT_EQ(fx.input.touchCount(), s.count);
        if (s.count == 0) continue;
        const engine::Touch& t = fx.input.touch(s.count - 1);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_EQ(t.wentDown, s.wentDown);
        EXPECT_EQ(t.released, s.released);
        EXPECT_EQ(t.position, s.position);
    }
    // The last row left no touches, so index 1 is out of range and must throw.
    EXPECT_THROW(fx.input.touch(1), std::out_of_range);
}

// The pointer belongs to the finger that went down while no pointer was held. Other fingers are
// touches but do not move it, press it or inherit it.
TEST(InputTouches, ASecondFingerNeverTakesOverTheHeldPointer) {
    inputtest::Fixture fx;
    fx.input.touchDown(0, {10, 10});
    fx.input.touchDown(1, {500, 500});
    fx.frames(1);
    EXPECT_EQ(fx.input.touchCount(), 2);
    EXPECT_TRUE(fx.input.pointerWentDown());
    EXPECT_EQ(fx.input.pointerPosition(), (Vec2{10, 10}));

    fx.input.touchMove(1, {600, 600});
    fx.input.touchUp(0, {20, 20});
    fx.frames(1);
    EXPECT_TRUE(fx.input.pointerReleased());
    EXPECT_FALSE(fx.input.pointerHeld()) << "the second finger is not the pointer";
    EXPECT_EQ(fx.input.pointerPosition(), (Vec2{20, 20}));

    // With the pointer released, finger 1 is still down and moving, but the pointer keeps the
    // place of its release at (20, 20).
    fx.input.touchMove(1, {700, 700});
    fx.frames(1);
    EXPECT_FALSE(fx.input.pointerWentDown());
    EXPECT_EQ(fx.input.pointerPosition(), (Vec2{20, 20}));

    // Finger 1 has been down for longer and is still passed over, because it takes a new down to
    // become the pointer.
    fx.input.touchDown(2, {30, 30});  // no pointer held: this one becomes it
    fx.frames(1);
    EXPECT_TRUE(fx.input.pointerWentDown());
    EXPECT_TRUE(fx.input.pointerHeld());
    EXPECT_EQ(fx.input.pointerPosition(), (Vec2{30, 30}));
}

// Writes both kinds of arrival into one list: Say is called by a button's operations, touched by a
// touch that reaches the object's collider.
struct Clicks : engine::Component {
    std::vector<std::string>* out = nullptr;
    std::string_view typeName() const override { return "Clicks"; }
    void Say(std::string s) { out->push_back(s); }
    void touched() override { out->push_back("touched " + gameObject().name()); }
};

struct WorldFixture : inputtest::Fixture {
    std::vector<std::string> said;
    // The operation has to be registered before button() binds it by name.
    WorldFixture() { registry.op<Clicks>("Clicks", "Say", &Clicks::Say); }
    // The size is half the visible height in world units: 5 shows 10 units over 720 points. The
    // input finds the camera by its MainCamera tag.
    engine::GameObject& camera(Vec2 at, float size) {
        auto& o = world.create("Camera");
        o.setTag("MainCamera");
        o.transform().setLocalPosition({at.x, at.y, -10});
        o.add<engine::Camera>().size = size;
        return o;
    }
    // The collider keeps its default size of one unit, which is 72 screen points with a camera of
    // size 5.
    engine::GameObject& box(const std::string& name, Vec2 at) {
        auto& o = world.create(name);
        o.transform().setLocalPosition({at.x, at.y, 0});
        o.add<engine::BoxCollider>();
        o.add<Clicks>().out = &said;
        return o;
    }
    // A 100 x 100 button with its bottom-left corner at screen point (x, y).
    engine::UIButton& button(const std::string& name, float x, float y) {
        auto& canvas = world.create("Canvas");
        canvas.add<engine::Canvas>();
        auto& o = world.create(name, &canvas);
        auto& r = o.add<engine::UIRect>();
        // With the anchors at one point, sizeDelta is the full size, and with the pivot at zero
        // anchoredPosition is the bottom-left corner.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {100, 100};
        o.add<Clicks>().out = &said;
        auto& b = o.add<engine::UIButton>();
        b.onDown = {registry.bind("Clicks.Say", std::string("down"))};
        b.onUp = {registry.bind("Clicks.Say", std::string("up"))};
        b.onClick = {registry.bind("Clicks.Say", std::string("click"))};
        return b;
    }
};

TEST(InputWorld, ScreenPointsMapThroughTheMainCamera) {
    WorldFixture fx;
    // Without a main camera there is no mapping, and the result is empty rather than a default
    // point.
    EXPECT_FALSE(fx.input.screenToWorld({640, 360}).has_value()) << "no camera yet";
    fx.camera({10, 2}, 5);  // 720 points tall over 10 units: 72 points per unit
    fx.world.flushPending();
    struct Row {
        Vec2 screen, world;
    };
    // The screen centre (640, 360) maps to the camera's place. From there (712, 432) is 72 points
    // further each way, so one unit: (11, 3). The left edge is 640 / 72 = 8.89 units from the
    // centre and the bottom edge 360 / 72 = 5, which gives y = 2 - 5 = -3.
    for (const Row& r : {Row{{640, 360}, {10, 2}}, Row{{712, 432}, {11, 3}},
                         Row{{0, 0}, {10 - 640.0f / 72, -3}}, Row{{1280, 720}, {10 + 640.0f / 72, 7}}}) {
        auto w = fx.input.screenToWorld(r.screen);
        ASSERT_TRUE(w.has_value());
        EXPECT_NEAR(w->x, r.world.x, 1e-4) << r.screen.x << "," << r.screen.y;
        EXPECT_NEAR(w->y, r.world.y, 1e-4) << r.screen.x << "," << r.screen.y;
    }
}

TEST(InputWorld, ATouchGoesToTheButtonOnTopElseToTheColliderBeneath) {
    WorldFixture fx;
    fx.camera({0, 0}, 5);
    fx.box("Crate", {0, 0});  // covers screen points 604..676 x 324..396
    // Covers 600 to 700 by 300 to 400, so the whole crate lies beneath the button and the point
    // (640, 360) is on both.
    fx.button("Button", 600, 300);
    fx.world.flushPending();

    fx.input.touchDown(0, {640, 360});
    fx.frames(1);
    EXPECT_TRUE(fx.input.touch(0).onButton);
    fx.input.touchUp(0, {640, 360});
    fx.frames(1);
    // The list has no "touched Crate": the button took the touch and the collider beneath did not
    // get it.
    EXPECT_EQ(fx.said, (std::vector<std::string>{"down", "up", "click"}));

    fx.said.clear();
    fx.input.touchDown(0, {640, 360});
    // Down, move and up come within one frame. The press still counts where the finger went down,
    // and the click is decided by where it went up.
    fx.input.touchMove(0, {900, 100});
    fx.input.touchUp(0, {900, 100});
    fx.frames(1);
    EXPECT_EQ(fx.said, (std::vector<std::string>{"down", "up"})) << "released outside: no click";

    fx.said.clear();
    // An inactive button no longer takes touches, so the same point now reaches the crate.
    fx.world.find("Button")->setActive(false);
    fx.input.touchDown(0, {640, 360});
    fx.input.touchUp(0, {640, 360});
    fx.input.touchDown(1, {100, 100});  // on nothing
    fx.frames(1);
    EXPECT_FALSE(fx.input.touch(0).onButton);
    // The second touch hits neither button nor collider and leaves no line.
    EXPECT_EQ(fx.said, (std::vector<std::string>{"touched Crate"}));
}

// The button stays with the finger that pressed it first. There is no camera here, and the button
// works without one.
TEST(InputWorld, AButtonHeldByOneFingerIsNotPressedAgainByAnother) {
    WorldFixture fx;
    fx.button("Button", 0, 0);
    fx.world.flushPending();
    fx.input.touchDown(0, {50, 50});
    fx.input.touchDown(1, {60, 60});
    fx.input.touchUp(1, {60, 60});
    fx.frames(1);
    // Finger 1 went down and up on the held button without a second "down", and its release gave
    // neither "up" nor "click".
    EXPECT_EQ(fx.said, (std::vector<std::string>{"down"}));
    fx.input.touchUp(0, {50, 50});
    fx.frames(1);
    // Finger 0 is the one whose release completes the press, even though another finger has lifted
    // in between.
    EXPECT_EQ(fx.said, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
