/*
 * Places buttons and images on canvases and checks which button a touch at a point reaches, then
 * drives one button by hand through press and release. The fixture registers a recording operation
 * and gives each button it makes a recorder beside it, all of them writing to one list, so a test
 * can compare the order of handlers as plain strings. The hit tests call ui::hitTest directly and
 * read its pointer; the click test calls pointerDown and pointerUp itself, without going through
 * hit testing.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UITree.h"

namespace {

using engine::GameObject;
using engine::UIButton;
namespace ui = engine::ui;

// Say dereferences out unchecked, so out must be set before a bound operation runs;
// InputFixture::button does this.
struct Clicks : engine::Component {
    std::vector<std::string>* out = nullptr;
    std::string_view typeName() const override { return "Clicks"; }
    void Say(std::string s) { out->push_back(gameObject().name() + ":" + s); }
};

struct InputFixture : rendertest::Fixture {
    std::vector<std::string> said;
    InputFixture() { registry.op<Clicks>("Clicks", "Say", &Clicks::Say); }
    UIButton& button(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        auto& o = element(parent, name, x, y, w, h);
        o.add<Clicks>().out = &said;
        return o.add<UIButton>();
    }
    // The binding names no object. The expected "B:down" shows that it runs on the Clicks beside
    // the button that fired it.
    engine::BoundOp say(const std::string& what) { return registry.bind("Clicks.Say", what); }
};

TEST(HitTest, TopmostElementInDrawingOrderGetsTheTouch) {
    InputFixture fx;
    auto& back = fx.canvas(0);
    auto& front = fx.canvas(5);
    // Created first but on the higher canvas: still on top.
    UIButton& onFront = fx.button(front, "OnFront", 0, 0, 100, 100);
    UIButton& onBack = fx.button(back, "OnBack", 0, 0, 300, 300);
    UIButton& first = fx.button(back, "First", 400, 0, 200, 200);
    UIButton& second = fx.button(back, "Second", 450, 50, 200, 200);
    UIButton& child = fx.button(first.gameObject(), "Child", 0, 0, 60, 60);

    EXPECT_EQ(ui::hitTest(fx.world, {50, 50}), &onFront);
    EXPECT_EQ(ui::hitTest(fx.world, {200, 200}), &onBack);
    EXPECT_EQ(ui::hitTest(fx.world, {420, 20}), &child) << "children draw over their parent";
    // First covers x 400 to 600 and Second x 450 to 650, so x 500 lies in both. Child ends at x
    // 460 and plays no part.
    EXPECT_EQ(ui::hitTest(fx.world, {500, 100}), &second) << "later siblings draw on top";
    EXPECT_EQ(ui::hitTest(fx.world, {900, 600}), nullptr);
    EXPECT_EQ(ui::hitTest(fx.world, {299, 50}), &onBack);
    EXPECT_EQ(ui::hitTest(fx.world, {300, 50}), nullptr) << "the right edge is outside";

    // Switching off the canvas takes its buttons out of hit testing, which uncovers OnBack at the
    // same point.
    front.setActive(false);
    EXPECT_EQ(ui::hitTest(fx.world, {50, 50}), &onBack);
    second.gameObject().setActive(false);
    EXPECT_EQ(ui::hitTest(fx.world, {500, 100}), &first);
}

TEST(HitTest, DisabledButtonsAndBlockingImagesShieldWhatIsBeneath) {
    InputFixture fx;
    auto& canvas = fx.canvas();
    UIButton& under = fx.button(canvas, "Under", 0, 0, 400, 400);
    UIButton& disabled = fx.button(canvas, "Disabled", 0, 0, 100, 100);
    disabled.interactable = false;
    auto& panel = fx.element(canvas, "Panel", 200, 200, 200, 200).add<engine::UIImage>();
    fx.element(canvas, "Decoration", 0, 300, 100, 100).add<engine::UIImage>();  // takes no touches

    // Disabled takes the touch and yields no button; the touch does not fall through to Under.
    EXPECT_EQ(ui::hitTest(fx.world, {50, 50}), nullptr);
    EXPECT_EQ(ui::hitTest(fx.world, {250, 250}), &under);
    EXPECT_EQ(ui::hitTest(fx.world, {50, 350}), &under);
    // Until here the panel let touches through to Under, so an image blocks only once this flag is
    // set.
    panel.raycastTarget = true;
    EXPECT_EQ(ui::hitTest(fx.world, {250, 250}), nullptr);
}

TEST(UIButton, ClickIsAPressAndAReleaseInside) {
    InputFixture fx;
    auto& canvas = fx.canvas();
    UIButton& b = fx.button(canvas, "B", 0, 0, 100, 100);
    b.onDown = {fx.say("down")};
    b.onUp = {fx.say("up")};
    b.onClick = {fx.say("click"), fx.say("again")};

    b.pointerDown();
    EXPECT_TRUE(b.pressed());
    b.pointerUp(true);
    b.pointerDown();
    b.pointerUp(false);
    b.pointerUp(true);  // no press in progress
    // The release outside gives "up" without "click", and the release with no press gives nothing.
    EXPECT_EQ(fx.said, (std::vector<std::string>{"B:down", "B:up", "B:click", "B:again", "B:down", "B:up"}));

    fx.said.clear();
    b.interactable = false;
    b.pointerDown();
    EXPECT_FALSE(b.pressed());
    b.pointerUp(true);
    EXPECT_TRUE(fx.said.empty());
}

}  // namespace
