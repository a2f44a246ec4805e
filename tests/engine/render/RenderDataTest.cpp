/*
 * Checks how render components are filled from JSON templates, and that bad values are refused.
 * Both tests go through build, which parses the text and builds the objects in the fixture's
 * world. The first reads the finished components back, and the second expects an AssetError whose
 * message contains the field at fault.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/core/AssetError.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::Json;

// The returned object lives in fx.world, so the reference is good only as long as the fixture.
// Errors from parsing or building pass straight through to the caller, which the second test
// relies on.
engine::GameObject& build(rendertest::Fixture& fx, const char* text) {
    engine::Template t("panel", "panel.json", Json::parse(text));
    return engine::ObjectBuilder::buildTemplate(fx.world, fx.registry, fx.templates, t, nullptr);
}

TEST(RenderData, ComponentsReadTheirFields) {
    rendertest::Fixture fx;
    auto& root = build(fx, R"({
        "name": "Root",
        "components": [{"type": "Canvas", "resolution": [640, 360], "sortingOrder": 3}],
        "children": [
            {"name": "Hero", "components": [{"type": "SpriteRenderer", "sprite": "knight/u0/idle_0",
                "color": "#FF000080", "flipX": true, "sortingOrder": 2, "size": [2, 3], "visible": false}]},
            {"name": "Path", "components": [{"type": "LineRenderer", "positions": [[0, 1], [2, 3, 4]],
                "startWidth": 0.5, "worldSpace": false}]},
            {"name": "Gauge", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 0],
                "sizeDelta": [0, 30]}, {"type": "UIImage", "fillAmount": 0.25, "raycastTarget": true},
                {"type": "UIText", "text": "<#FFD700>OWNED", "align": "left", "valign": "top", "bold": true},
                {"type": "UIButton", "interactable": false,
                 "onClick": [{"op": "ParticleBurst.Play"}]}]}
        ]})");
    EXPECT_EQ(root.get<engine::Canvas>()->resolution, (engine::Vec2{640, 360}));
    auto* s = root.findChild("Hero")->get<engine::SpriteRenderer>();
    EXPECT_EQ(s->sprite, "knight/u0/idle_0");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(s->color.a, 128 / 255.0f, 1e-6f);
    EXPECT_TRUE(s->flipX);
    EXPECT_FALSE(s->visible);
    EXPECT_EQ(s->size, (engine::Vec2{2, 3}));
    auto* l = root.findChild("Path")->get<engine::LineRenderer>();
    // A point of two numbers gets z = 0, so [0, 1] reads as {0, 1, 0}.
    EXPECT_EQ(l->positions, (std::vector<engine::Vec3>{{0, 1, 0}, {2, 3, 4}}));
    EXPECT_FALSE(l->worldSpace);
    auto* gauge = root.findChild("Gauge");
    EXPECT_EQ(gauge->get<engine::UIImage>()->fillAmount(), 0.25f);
    EXPECT_EQ(gauge->get<engine::UIText>()->align, engine::UIText::Align::Left);
    EXPECT_EQ(gauge->get<engine::UIText>()->valign, engine::UIText::VAlign::Top);
    auto* b = gauge->get<engine::UIButton>();
    EXPECT_FALSE(b->interactable);
    // Stops the test here if the list is empty, before onClick[0] is read.
    ASSERT_EQ(b->onClick.size(), 1u);
    EXPECT_EQ(b->onClick[0].name, "ParticleBurst.Play");
}

TEST(RenderData, BadValuesAreErrorsNamingTheField) {
    struct Row {
        const char* component;
        const char* field;
    };
    // The rows cover an unknown word, a fraction above 1, a camera size of 0, a point with a
    // single number, and a key the component does not know. For the last, the misspelt key itself
    // must appear in the message.
    for (Row r : {Row{R"({"type": "UIText", "align": "middle"})", "align"},
                  Row{R"({"type": "UIImage", "fillAmount": 1.5})", "fillAmount"},
                  Row{R"({"type": "Camera", "size": 0})", "size"},
                  Row{R"({"type": "LineRenderer", "positions": [[0]]})", "positions"},
                  Row{R"({"type": "SpriteRenderer", "colour": "#FFFFFF"})", "colour"}}) {
        // A new world for each row, so objects left half built by one error cannot affect the
        // next.
        rendertest::Fixture fx;
        std::string text = std::string(R"({"name": "X", "components": [)") + r.component + "]}";
        try {
            build(fx, text.c_str());
            // Reached only if the build did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << r.component;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(r.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
