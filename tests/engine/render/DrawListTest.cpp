// The frame's draw list without SDL: a world, a DrawList and the null painter. Order (layers, sorting
// order, creation and component order, canvases and the UI hierarchy), what is left out (disabled,
// inactive, destroyed) and the layout in screen points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullPainter.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"

namespace {

using engine::GameObject;

// A world with a main camera, a draw list attached to it and a painter that records commands
// instead of drawing. The registry and templates are declared before the world that takes them, so
// they outlive it, and the list and painter are destroyed before it.
struct Fixture {
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    engine::DrawList list;
    engine::NullPainter painter;

    Fixture() {
        list.attach(world);
        auto& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        // The size is half the height of the view, so 720 / (2 x 3.6) = 100 points per unit.
        cam.add<engine::Camera>().size = 3.6f;  // 100 points per unit on 1280 x 720
        // The list needs only a sprite's size, so this entry stands in for an image file: 50
        // pixels make half a unit.
        painter.sizes["sq"] = {50, 50};
    }
    // Builds and paints one frame; the names of the drawn objects (plus "/line", "/text"...), in order.
    std::vector<std::string> frame() {
        // The list asks for sprite sizes through this callback and so needs no textures of its
        // own.
        list.build(1280, 720, [this](const std::string& s) { return painter.spriteSize(s); });
        painter.paint(list);
        std::vector<std::string> out;
        for (const engine::DrawCommand& c : painter.painted) {
            // The name is read through the command's source component, so the objects must still
            // exist when the frame is read.
            std::string name = c.source->gameObject().name();
            if (c.kind == engine::DrawCommand::Kind::Strip) name += "/line";
            if (c.kind == engine::DrawCommand::Kind::Text) name += "/text";
            // Only neighbours with the same name merge; an object drawn at two separate places in
            // the order is listed twice.
            if (out.empty() || out.back() != name) out.push_back(name);  // a burst's particles count once
        }
        return out;
    }
    engine::SpriteRenderer& sprite(const std::string& name, int order, GameObject* parent = nullptr) {
        auto& s = world.create(name, parent).add<engine::SpriteRenderer>();
        s.sprite = "sq";
        s.sortingOrder = order;
        return s;
    }
    engine::GameObject& element(GameObject& parent, const std::string& name, float x, float y, float w,
                                float h) {
        auto& o = world.create(name, &parent);
        auto& r = o.add<engine::UIRect>();
        // With both anchors and the pivot on the parent's lower left corner, x and y are the
        // offset from that corner, and the size delta is the element's full size.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return o;
    }
};

using Names = std::vector<std::string>;

TEST(DrawList, WorldBySortingOrderThenCreationAndComponentOrderThenBurstsThenCanvases) {
    Fixture fx;
    // Created before LowCanvas but with the higher order, so creation order alone would give the
    // wrong result.
    auto& topCanvas = fx.world.create("TopCanvas");
    topCanvas.add<engine::Canvas>().sortingOrder = 5;
    auto& lowCanvas = fx.world.create("LowCanvas");
    lowCanvas.add<engine::Canvas>().sortingOrder = -1;
    fx.element(topCanvas, "TopImage", 0, 0, 10, 10).add<engine::UIImage>();
    auto& panel = fx.element(lowCanvas, "Panel", 0, 0, 100, 100);
    panel.add<engine::UIImage>();
    // A child is drawn right after its parent and before the parent's next sibling, so this text
    // must come ahead of LaterSibling.
    fx.element(panel, "PanelChild", 0, 0, 10, 10).add<engine::UIText>().text = "x";
    fx.element(lowCanvas, "LaterSibling", 0, 0, 10, 10).add<engine::UIImage>();

    auto& burst = fx.world.create("Burst").add<engine::ParticleBurst>();
    burst.sortingOrder = -100;  // bursts still come after every sprite and line
    fx.sprite("High", 2);
    fx.sprite("FirstZero", 0);
    auto& line = fx.world.create("Line").add<engine::LineRenderer>();
    line.positions = {{0, 0, 0}, {1, 0, 0}};
    line.sortingOrder = 1;
    fx.sprite("Low", -3);
    auto& two = fx.sprite("SecondZero", 0);
    // One object may hold several sprites, each sorted by itself. This one ties with Low at -3 and
    // follows it because Low was created earlier.
    two.gameObject().add<engine::SpriteRenderer>().sortingOrder = -3;  // its own order decides

    fx.world.step(1.0 / 60);
    // By order: Low and SecondZero's second sprite at -3, FirstZero and SecondZero at 0, the line
    // at 1, High at 2. Then comes the burst in spite of its -100, and last the canvases at -1 and
    // 5.
    EXPECT_EQ(fx.frame(), (Names{"Low", "SecondZero", "FirstZero", "SecondZero", "Line/line", "High", "Burst",
                                 "Panel", "PanelChild/text", "LaterSibling", "TopImage"}));

    // Orders changed at run time are honoured in the next frame.
    two.sortingOrder = 10;
    // From 5 to -5 moves this canvas ahead of LowCanvas at -1, but still behind the burst: canvas
    // orders are compared only among canvases.
    fx.world.find("TopCanvas")->get<engine::Canvas>()->sortingOrder = -5;
    EXPECT_EQ(fx.frame(), (Names{"Low", "SecondZero", "FirstZero", "Line/line", "High", "SecondZero", "Burst",
                                 "TopImage", "Panel", "PanelChild/text", "LaterSibling"}));
}

TEST(DrawList, DisabledInactiveAndDestroyedDrawablesAreLeftOut) {
    Fixture fx;
    auto& parent = fx.world.create("Parent");
    fx.sprite("Child", 0, &parent);
    auto& hidden = fx.sprite("Hidden", 0);
    auto& disabled = fx.sprite("Disabled", 0);
    auto& doomed = fx.sprite("Doomed", 0);
    auto& canvas = fx.world.create("Canvas");
    canvas.add<engine::Canvas>();
    auto& panel = fx.element(canvas, "Panel", 0, 0, 10, 10);
    panel.add<engine::UIImage>();
    fx.element(panel, "UnderPanel", 0, 0, 10, 10).add<engine::UIImage>();
    fx.world.step(1.0 / 60);
    // Taken while everything is present, to tell drawables that are merely hidden from the one
    // that is gone.
    const size_t all = fx.list.registered();

    // Each drawable disappears by another route: an inactive parent, its own inactive object, a
    // disabled component, destruction, and a panel that takes UnderPanel with it.
    parent.setActive(false);
    hidden.gameObject().setActive(false);
    disabled.setEnabled(false);
    fx.world.destroy(doomed.gameObject());
    panel.setActive(false);
    EXPECT_EQ(fx.frame(), (Names{})) << "gone at once, before the end of the frame";
    fx.world.step(1.0 / 60);
    // Down by exactly one: inactive and disabled drawables stay registered, which lets them return
    // without being added again.
    EXPECT_EQ(fx.list.registered(), all - 1) << "the destroyed sprite left the list";

    parent.setActive(true);
    hidden.gameObject().setActive(true);
    disabled.setEnabled(true);
    panel.setActive(true);
    // The order is that of creation, so drawables that come back take their old places.
    EXPECT_EQ(fx.frame(), (Names{"Child", "Hidden", "Disabled", "Panel", "UnderPanel"}));

    // A canvas inside another is drawn as part of it, not again as a root.
    auto& inner = fx.world.create("Inner", &panel);
    inner.add<engine::Canvas>().sortingOrder = 99;
    // Inner was added to the panel after UnderPanel, so its image follows that one.
    fx.element(inner, "InnerImage", 0, 0, 10, 10).add<engine::UIImage>();
    EXPECT_EQ(fx.frame(), (Names{"Child", "Hidden", "Disabled", "Panel", "UnderPanel", "InnerImage"}));

    fx.world.clearScene();
    // No step runs after clearScene, so the list must be empty straight away.
    EXPECT_EQ(fx.frame(), (Names{}));
    EXPECT_EQ(fx.list.registered(), 0u);
}

TEST(DrawList, LaysOutInScreenPointsWithoutSdl) {
    Fixture fx;
    auto& s = fx.sprite("Sprite", 0);
    s.transform().setPosition({1, 2, 0});
    s.flipX = true;
    auto& offscreen = fx.sprite("Offscreen", 0);
    // At 50 points per unit this lies 5000 points right of the centre, far outside a screen 640
    // wide.
    offscreen.transform().setPosition({100, 0, 0});
    auto& canvas = fx.world.create("Canvas");
    canvas.add<engine::Canvas>();
    // At half scale, 100, 50, 200, 40 becomes the box 50, 25, 100, 20. The box keeps its full
    // width, and the fill of 0.25 travels beside it for the painter to apply.
    auto& gauge = fx.element(canvas, "Gauge", 100, 50, 200, 40).add<engine::UIImage>();
    gauge.setFillAmount(0.25f);
    auto& label = fx.element(canvas, "Label", 0, 0, 300, 60).add<engine::UIText>();
    label.text = "HP";
    label.fontSize = 20;
    // Only the width is doubled, so the font size stays 20 x 0.5 = 10 and the factor 2 goes into
    // the stretch.
    label.gameObject().transform().setLocalScale({2, 1, 1});
    auto& frame = fx.element(canvas, "Frame", 0, 100, 200, 200).add<engine::UIImage>();
    frame.sprite = "ui/panel";
    // The border is in pixels of the image and reaches the painter unchanged; only the scale
    // follows the canvas, 2 x 0.5 = 1. A border also turns the command from a plain image into a
    // sliced one.
    frame.slice = 12;
    frame.sliceScale = 2;

    // Half the canvas's resolution: UI is drawn at half size.
    fx.list.build(640, 360, [&](const std::string& sp) { return fx.painter.spriteSize(sp); });
    fx.painter.paint(fx.list);
    ASSERT_EQ(fx.painter.painted.size(), 4u) << "the off-screen sprite is culled";
    // Commands are in drawing order: the world sprite first, then the canvas elements as they were
    // created.
    const engine::DrawCommand& quad = fx.painter.painted[0];
    // 3.6 units high on 360 points: 50 points per unit; the 50-pixel sprite is half a unit.
    EXPECT_FLOAT_EQ(quad.centre.x, 320 + 50);
    EXPECT_FLOAT_EQ(quad.centre.y, 180 + 100);
    EXPECT_FLOAT_EQ(quad.w, 25);
    EXPECT_TRUE(quad.flipX);
    const engine::DrawCommand& img = fx.painter.painted[1];
    EXPECT_EQ(img.box, (engine::Rect{50, 25, 100, 20}));
    EXPECT_FLOAT_EQ(img.fill, 0.25f);
    const engine::DrawCommand& text = fx.painter.painted[2];
    EXPECT_EQ(text.pixelSize, 10) << "the font at the canvas scale";
    EXPECT_FLOAT_EQ(text.stretch, 2) << "glyphs stretched to the width scale";
    EXPECT_EQ(*text.text, "HP");
    const engine::DrawCommand& sliced = fx.painter.painted[3];
    EXPECT_EQ(sliced.kind, engine::DrawCommand::Kind::Sliced);
    EXPECT_FLOAT_EQ(sliced.slice, 12);
    EXPECT_FLOAT_EQ(sliced.sliceScale, 1) << "edge points per pixel at the canvas scale";
}

// The painter translates a composed text piece by piece: its command carries the pieces, and stops
// carrying them once the text is written another way.
TEST(DrawList, AComposedTextCarriesItsPiecesToThePainter) {
    Fixture fx;
    auto& canvas = fx.world.create("Canvas");
    canvas.add<engine::Canvas>();
    auto& text = fx.element(canvas, "Title", 0, 0, 100, 20).add<engine::UIText>();
    // The pieces replace {0} and {1} in the format, giving "<#FFFFFF>[커먼]" as the whole text.
    text.compose({"{0}[{1}]", {"<#FFFFFF>", "커먼"}});
    fx.world.step(1.0 / 60);
    // Builds and paints a new frame on each call, so it shows the text as it stands at that
    // moment.
    auto pieces = [&]() -> const engine::Composed* {
        fx.frame();
        for (const engine::DrawCommand& c : fx.painter.painted)
            if (c.kind == engine::DrawCommand::Kind::Text) return c.pieces;
        return nullptr;
    };
    const engine::Composed* p = pieces();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->format, "{0}[{1}]");
    EXPECT_EQ(*fx.painter.painted.back().text, "<#FFFFFF>[커먼]");
    // The new string has the same shape as the composed one, so this also shows that pieces are
    // not worked out from the text itself.
    text.setText("<#FFFFFF>[레어]");
    EXPECT_EQ(pieces(), nullptr);
}

}  // namespace
