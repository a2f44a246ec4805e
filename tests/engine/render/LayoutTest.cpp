/*
 * The arithmetic between world, canvas and screen is pinned down here with numbers that can be
 * worked out by hand. Camera conversions are checked in both directions. UI rectangles are first
 * laid out alone in a given parent and then through a hierarchy with scales and a canvas fitted to
 * the screen. Rectangles are written as left, bottom, width and height, with y going up.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/UIImage.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

TEST(Camera, ScreenAndWorldRoundTrip) {
    rendertest::Fixture fx;
    auto& o = fx.world.create("Cam");
    o.transform().setPosition({3, -2, -10});
    auto& cam = o.add<engine::Camera>();
    cam.size = 4;  // 8 units over 720 points: 90 points per unit

    EXPECT_EQ(cam.worldToScreen({3, -2, 0}), (Vec2{640, 360}));
    // One unit right of the camera gives 640 + 90 and two units up give 360 + 2 * 90. The point's
    // z of 5 changes nothing, as the projection has no perspective.
    EXPECT_EQ(cam.worldToScreen({4, 0, 5}), (Vec2{730, 540}));
    // The second argument is the distance in front of the camera: from z -10, a depth of 10 lands
    // on z 0. The bottom-left corner lies 360 / 90 = 4 units below the camera's y of -2.
    Vec3 w = cam.screenToWorld({0, 0}, 10);
    EXPECT_FLOAT_EQ(w.x, 3 - 640.0f / 90);
    EXPECT_FLOAT_EQ(w.y, -6);
    EXPECT_FLOAT_EQ(w.z, 0);
    for (Vec2 s : {Vec2{0, 0}, Vec2{1279, 719}, Vec2{100.5f, 600.25f}}) {
        // The default depth is good enough, since depth does not affect the way back to the
        // screen. The tolerance allows for float rounding in both conversions.
        Vec2 back = cam.worldToScreen(cam.screenToWorld(s));
        EXPECT_NEAR(back.x, s.x, 1e-3f);
        EXPECT_NEAR(back.y, s.y, 1e-3f);
    }
}

// The tables fill these fields by position, so changing their order would silently change the
// cases.
struct LayoutCase {
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
};

class UIRectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UIRectLayout, PlacesTheRectInItsParent) {
    const LayoutCase& c = GetParam();
    // The rect belongs to no object here: layoutIn() needs only its own fields and the parent
    // rectangle.
    engine::UIRect r;
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.position;
    r.sizeDelta = c.sizeDelta;
    // The parent starts away from the origin and is not square, so a lost offset or swapped axes
    // would show up.
    EXPECT_EQ(r.layoutIn({100, 50, 400, 200}), c.expected);
}

// Size is the anchor span times the parent's size plus sizeDelta, and the pivot decides which
// point of the rect lands on the anchor. In the first case the anchor is the parent's centre (300,
// 150), and half of 40 x 20 is taken off to give (280, 140). With full stretch the width is 400 -
// 20 = 380.
INSTANTIATE_TEST_SUITE_P(Anchors, UIRectLayout,
                         ::testing::Values(
                             // centred point anchor, centred pivot
                             LayoutCase{
                                 {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {40, 20}, {280, 140, 40, 20}},
                             // bottom-left anchor and pivot, offset
                             LayoutCase{{0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 55, 40, 20}},
                             // top-right anchor, top-right pivot: hangs inside the corner
                             LayoutCase{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 20}, {460, 230, 40, 20}},
                             // full stretch with a 10-pixel inset on each side
                             LayoutCase{{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},
                             // horizontal stretch along the bottom, 30 high
                             LayoutCase{{0, 0}, {1, 0}, {.5f, 0}, {0, 8}, {0, 30}, {100, 58, 400, 30}}));

TEST(UIRect, NestedRectsAndScaleMapToScreen) {
    rendertest::Fixture fx;
    auto& canvas = fx.canvas();
    auto& panel = fx.element(canvas, "Panel", 100, 100, 400, 200);
    auto& child = fx.world.create("Child", &panel);
    auto& cr = child.add<engine::UIRect>();
    cr.anchorMin = cr.anchorMax = {1, 1};
    cr.pivot = {1, 1};
    cr.sizeDelta = {50, 40};
    // The panel's top-right corner is (500, 300), and the child hangs from it by its own
    // top-right: 500 - 50 and 300 - 40.
    EXPECT_EQ(cr.screenRect(), (Rect{450, 260, 50, 40}));

    // The panel's scale shrinks it and its children about its pivot (bottom-left here).
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(panel.get<engine::UIRect>()->screenRect(), (Rect{100, 100, 200, 100}));
    // The panel's corner has moved to (300, 200) and the child is 25 x 20, which gives (275, 180).
    EXPECT_EQ(cr.screenRect(), (Rect{275, 180, 25, 20}));

    // A canvas of another resolution is fitted to the screen uniformly.
    canvas.get<engine::Canvas>()->resolution = {640, 360};
    // The fit is 1280 / 640 = 720 / 360 = 2, so every canvas unit covers two points.
    canvas.get<engine::Canvas>()->setScreenSize(1280, 720);
    panel.transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(panel.get<engine::UIRect>()->screenRect(), (Rect{200, 200, 800, 400}));
}

// A child of 50 x 40 centred on its pivot, at anchored (60, 30) from the centre of a 400 x 200 panel
// at canvas (100, 100), optionally below a plain object (no UIRect) between the two.
struct ScaleCase {
    // The plain scale is used only when plain is true. The expected scale is the product along the
    // whole chain below the canvas.
    const char* name;
    Vec3 panelScale, plainScale, childScale;
    Vec3 childPosition;  // transform position, world units
    bool plain;
    Rect expected;
    Vec2 expectedScale;
};

class UIRectScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UIRectScale, ScalesComposeAboutEachPivotAndTransformPositionIsIgnored) {
    const ScaleCase& c = GetParam();
    SCOPED_TRACE(c.name);
    rendertest::Fixture fx;
    auto& canvas = fx.canvas();
    auto& panel = fx.element(canvas, "Panel", 100, 100, 400, 200);
    panel.transform().setLocalScale(c.panelScale);
    engine::GameObject* parent = &panel;
    if (c.plain) {
        parent = &fx.world.create("Plain", &panel);
        parent->transform().setLocalScale(c.plainScale);
        // This shift would move an ordinary child, but the expected rect does not contain it.
        parent->transform().setLocalPosition({3, 4, 0});
    }
    auto& child = fx.world.create("Child", parent);
    // Anchors and pivot keep their defaults, the centre. The child's pivot therefore sits at the
    // panel's centre (300, 200) plus (60, 30), that is (360, 230).
    auto& r = child.add<engine::UIRect>();
    r.anchoredPosition = {60, 30};
    r.sizeDelta = {50, 40};
    child.transform().setLocalScale(c.childScale);
    child.transform().setLocalPosition(c.childPosition);
    EXPECT_EQ(r.screenRect(), c.expected);
    EXPECT_EQ(r.scale(), c.expectedScale);
}

// For "scales multiply", the child's centre is (260, 130) from the panel's corner; halved and
// added back it is (230, 165). The child's factor is 0.5 * 2 = 1, so its full 50 x 40 around that
// point starts at (205, 145). The plain object only halves the child's size and leaves the offset
// of (60, 30) as it is. Tests are named by index because the case names contain spaces, which
// GoogleTest does not allow.
INSTANTIATE_TEST_SUITE_P(
    Scales, UIRectScale,
    ::testing::Values(
        // pivot point (360, 230)
        ScaleCase{"plain", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, false, {335, 210, 50, 40}, {1, 1}},
        ScaleCase{"own scale shrinks about the pivot",
                  {1, 1, 1},
                  {1, 1, 1},
                  {0.5f, 0.5f, 1},
                  {0, 0, 0},
                  false,
                  {347.5f, 220, 25, 20},
                  {0.5f, 0.5f}},
        ScaleCase{"non-uniform",
                  {1, 1, 1},
                  {1, 1, 1},
                  {2, 0.5f, 1},
                  {0, 0, 0},
                  false,
                  {310, 220, 100, 20},
                  {2, 0.5f}},
        // the panel's pivot is its bottom-left (100, 100): the child's centre moves to (230, 165)
        ScaleCase{"panel scale moves and shrinks the child",
                  {0.5f, 0.5f, 1},
                  {1, 1, 1},
                  {1, 1, 1},
                  {0, 0, 0},
                  false,
                  {217.5f, 155, 25, 20},
                  {0.5f, 0.5f}},
        ScaleCase{"scales multiply",
                  {0.5f, 0.5f, 1},
                  {1, 1, 1},
                  {2, 2, 1},
                  {0, 0, 0},
                  false,
                  {205, 145, 50, 40},
                  {1, 1}},
        ScaleCase{"a plain object between scales the child",
                  {1, 1, 1},
                  {0.5f, 0.5f, 1},
                  {1, 1, 1},
                  {0, 0, 0},
                  true,
                  {347.5f, 220, 25, 20},
                  {0.5f, 0.5f}},
        ScaleCase{"zero scale leaves an empty rect on the pivot",
                  {1, 1, 1},
                  {1, 1, 1},
                  {0, 0, 1},
                  {0, 0, 0},
                  false,
                  {360, 230, 0, 0},
                  {0, 0}},
        ScaleCase{"the transform's position does not move UI",
                  {1, 1, 1},
                  {1, 1, 1},
                  {1, 1, 1},
                  {7.5f, -3, 0},
                  false,
                  {335, 210, 50, 40},
                  {1, 1}}),
    [](const ::testing::TestParamInfo<ScaleCase>& i) { return std::to_string(i.index); });

TEST(UIRect, CanvasScaleIsNotAppliedToItsElements) {
    rendertest::Fixture fx;
    auto& canvas = fx.canvas();
    // If this scale were passed down, the panel would shrink to 4 x 2.
    canvas.transform().setLocalScale({0.01f, 0.01f, 1});  // a world-sized canvas object
    auto& panel = fx.element(canvas, "Panel", 100, 100, 400, 200);
    EXPECT_EQ(panel.get<engine::UIRect>()->screenRect(), (Rect{100, 100, 400, 200}));
    EXPECT_EQ(panel.get<engine::UIRect>()->scale(), (Vec2{1, 1}));
}

TEST(UIImage, FillAmountIsClampedToUnitRange) {
    struct Row {
        float in, out;
    };
    // NaN compares false with everything, so an ordinary clamp would let it through; it has to be
    // turned into 0 explicitly.
    for (Row r : {Row{0.25f, 0.25f}, Row{-1, 0}, Row{3, 1}, Row{std::nanf(""), 0}, Row{1, 1}}) {
        engine::UIImage img;
        img.setFillAmount(r.in);
        EXPECT_EQ(img.fillAmount(), r.out) << r.in;
    }
}

}  // namespace
