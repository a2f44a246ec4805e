/*
 * Draws small scenes with a headless renderer and compares single pixels, bounding boxes and
 * counters with values worked out by hand. Tests of world sprites rely on a camera whose scale
 * turns units into round pixel numbers, while canvas elements are placed in pixels directly. A
 * test sets up its objects, gets a frame from render(), screenshot() or a step with drawing
 * switched on, and then reads pixels of that last frame. Rows count up from the bottom, as canvas
 * positions do. No fixture is shared between tests, so sprite files, caches and counters start
 * fresh.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIText.h"

namespace {

using engine::Color;
using engine::Pixel;

// A scene of one of each kind of drawing, through a camera of 100 points per unit centred on 0.
struct SceneFixture : rendertest::Fixture {
    SceneFixture() {
        sprites.add("test/red", 100, 100, {255, 0, 0, 255});
        sprites.add("test/green", 100, 100, {0, 255, 0, 255});
        auto& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        auto& c = cam.add<engine::Camera>();
        // Half the height of the view in units: 7.2 units over 720 pixels is 100 pixels per unit.
        // World (x, y) lands on pixel (640 + 100x, 360 + 100y), so a sprite at (-4, 0) is centred
        // on (240, 360). The pixel positions in the sprite tests rest on this number.
        c.size = 3.6f;
        // Blue 0.2 is 51 of 255, which is why an untouched pixel is expected as (0, 0, 51). Green
        // must stay 0, because brightBox tells drawings from background by that channel alone.
        c.background = {0, 0, 0.2f, 1};
    }
    engine::SpriteRenderer& sprite(const std::string& path, float x, float y, int order = 0) {
        auto& o = world.create(path);
        o.transform().setPosition({x, y, 0});
        auto& s = o.add<engine::SpriteRenderer>();
        s.sprite = path;
        s.sortingOrder = order;
        return s;
    }
};

// Each of red, green and blue may be off by up to 8, so a blended 127 passes for 128, while a
// filled 255 is never taken for the background's 51.
bool near(Pixel p, int r, int g, int b) {
    return std::abs(p.r - r) <= 8 && std::abs(p.g - g) <= 8 && std::abs(p.b - b) <= 8;
}

TEST(Renderer, SmallSceneShowsEachKindOfDrawing) {
    SceneFixture fx;
    // Green comes first in creation but has the higher sortingOrder: it covers the red overlap.
    fx.sprite("test/green", -3.5f, 0, 1);
    // Red spans x 190 to 290 and green 240 to 340, so 220 shows red alone, 270 the overlap and 330
    // green alone.
    fx.sprite("test/red", -4, 0);
    auto& line = fx.world.create("Line").add<engine::LineRenderer>();
    line.positions = {{0, -2, 0}, {4, -2, 0}};
    line.startColor = line.endColor = {1, 1, 0, 1};
    line.startWidth = line.endWidth = 0.2f;

    auto& canvas = fx.canvas();
    auto& gauge = fx.element(canvas, "Gauge", 800, 500, 200, 100).add<engine::UIImage>();
    gauge.color = {0, 0, 1, 1};
    gauge.setFillAmount(0.5f);
    auto& label = fx.element(canvas, "Label", 100, 550, 400, 120).add<engine::UIText>();
    label.text = "<#FF0000>가나다 HP";
    label.fontSize = 64;

    fx.frames(1);
    std::string png = (fx.sprites.dir / "shot.png").string();
    // A step alone draws nothing in a headless renderer, so this call is what produces the frame.
    // The pixel reads below need it to come first.
    ASSERT_TRUE(fx.renderer->screenshot(png));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    auto px = [&](int x, int y) { return fx.renderer->pixel(x, y); };
    EXPECT_TRUE(near(px(5, 5), 0, 0, 51)) << "background";
    EXPECT_TRUE(near(px(220, 360), 255, 0, 0)) << "red sprite";
    EXPECT_TRUE(near(px(270, 360), 0, 255, 0)) << "green on top of red";
    EXPECT_TRUE(near(px(330, 360), 0, 255, 0)) << "green sprite";
    EXPECT_TRUE(near(px(840, 160), 255, 255, 0)) << "line";
    EXPECT_TRUE(near(px(840, 175), 0, 0, 51)) << "line is 20 points wide";
    EXPECT_TRUE(near(px(850, 550), 0, 0, 255)) << "filled half of the gauge";
    EXPECT_TRUE(near(px(950, 550), 0, 0, 51)) << "empty half of the gauge";

    // Glyph shapes depend on the font, so red samples are counted over the label's whole box and
    // not at fixed points. Every second pixel of 400 x 120 gives 12000 samples.
    int red = 0;
    for (int y = 550; y < 670; y += 2)
        for (int x = 100; x < 500; x += 2) red += near(px(x, y), 255, 0, 0);
    EXPECT_GT(red, 50) << "tinted text";
}

TEST(Renderer, TurningAboutYMirrorsAndTwoTurnsCancel) {
    struct Case {
        const char* name;
        float parentY, childY;
        bool flipX;
        // Each half turn and the flip reverse the picture once, so an odd number of them mirrors
        // it: 180 and 180 show it plain, and so does 180 with flipX.
        bool mirrored;
    } cases[] = {
        {"plain", 0, 0, false, false},
        {"turned around", 0, 180, false, true},
        {"turned parent", 180, 0, false, true},
        {"parent and child turned", 180, 180, false, false},
        {"turned and flipped", 0, 180, true, false},
    };
    for (const Case& c : cases) {
        SceneFixture fx;
        fx.sprites.addSplit("test/split", 100, 100, {255, 0, 0, 255}, {0, 255, 0, 255});
        auto& parent = fx.world.create("Parent");
        parent.transform().setLocalEuler({0, c.parentY, 0});
        auto& o = fx.world.create("Split", &parent);
        o.transform().setLocalEuler({0, c.childY, 0});
        auto& s = o.add<engine::SpriteRenderer>();
        s.sprite = "test/split";
        s.flipX = c.flipX;
        fx.renderer->render();
        bool leftRed = near(fx.renderer->pixel(615, 360), 255, 0, 0);
        bool rightGreen = near(fx.renderer->pixel(665, 360), 0, 255, 0);
        EXPECT_EQ(leftRed && rightGreen, !c.mirrored) << c.name;
        // The check above cannot tell a mirrored sprite from one that is not drawn at all; green
        // on the left proves that it is there and reversed.
        EXPECT_EQ(near(fx.renderer->pixel(615, 360), 0, 255, 0), c.mirrored) << c.name;
    }
}

TEST(Renderer, TintsAndHalfAlphaBlendTheSameDrawnOnceOrAgain) {
    // Tinted sprites are drawn from prepared copies after their first frame: both frames must agree.
    SceneFixture fx;
    fx.sprites.add("test/white", 100, 100, {255, 255, 255, 255});
    auto& big = fx.sprite("test/white", -2, 0);
    big.size = {2, 2};  // drawn at 200 px: scaled
    // Half red over the background (0, 0, 51) gives 255 x 0.5 = 128 red and 51 x 0.5 = 26 blue,
    // the values expected at (440, 360).
    big.color = {1, 0, 0, 0.5f};
    auto& small = fx.sprite("test/white", 2, 0);
    small.color = {0, 1, 0, 1};
    auto& gauge = fx.element(fx.canvas(), "Gauge", 800, 100, 200, 50).add<engine::UIImage>();
    gauge.sprite = "test/white";
    gauge.color = {1, 1, 0, 1};
    gauge.setFillAmount(0.5f);
    // Both passes must share one fixture: a new renderer would start without the prepared copies,
    // and the second pass would test nothing more than the first.
    for (int frame = 0; frame < 2; ++frame) {
        fx.renderer->render();
        EXPECT_TRUE(near(fx.renderer->pixel(440, 360), 128, 0, 26))
            << "half red over the background, frame " << frame;
        EXPECT_TRUE(near(fx.renderer->pixel(840, 360), 0, 255, 0)) << "green, frame " << frame;
        EXPECT_TRUE(near(fx.renderer->pixel(850, 125), 255, 255, 0)) << "filled half, frame " << frame;
        EXPECT_TRUE(near(fx.renderer->pixel(950, 125), 0, 0, 51)) << "empty half, frame " << frame;
    }
}

TEST(Renderer, AVerticalGaugeRisesFromTheBottom) {
    SceneFixture fx;
    fx.sprites.addSplit("test/split", 40, 100, {255, 0, 0, 255}, {0, 255, 0, 255});
    auto& plain = fx.element(fx.canvas(), "Plain", 200, 100, 40, 200).add<engine::UIImage>();
    plain.color = {0, 0, 1, 1};
    auto& sprite = fx.element(fx.canvas(), "Sprite", 600, 100, 40, 200).add<engine::UIImage>();
    sprite.sprite = "test/split";
    for (engine::UIImage* g : {&plain, &sprite}) {
        g->fillVertical = true;
        // A quarter of 200 is 50, so the fill covers y 100 to 150: row 120 is inside it and row
        // 170 above it.
        g->setFillAmount(0.25f);
    }
    fx.renderer->render();
    auto px = [&](int x, int y) { return fx.renderer->pixel(x, y); };
    EXPECT_TRUE(near(px(220, 120), 0, 0, 255)) << "the bottom quarter filled";
    EXPECT_TRUE(near(px(220, 170), 0, 0, 51)) << "above it empty";
    // The sprite's bottom rows, left and right halves side by side, not squeezed sideways.
    EXPECT_TRUE(near(px(610, 120), 255, 0, 0));
    EXPECT_TRUE(near(px(630, 120), 0, 255, 0));
    EXPECT_TRUE(near(px(610, 170), 0, 0, 51));
    sprite.setFillAmount(1);
    fx.renderer->render();
    EXPECT_TRUE(near(px(610, 280), 255, 0, 0)) << "full: the whole image";
}

TEST(Renderer, AlphaIsClampedWhenDrawnAndMissingSpritesShowMagenta) {
    SceneFixture fx;
    auto& below = fx.sprite("test/red", -4, 0);
    below.color.a = -0.02f;  // where a fade-out ends
    auto& above = fx.sprite("test/green", 4, 0);
    above.color.a = 1.7f;
    fx.sprite("nope/missing", 0, 2).size = {1, 1};
    fx.renderer->render();
    // The second frame asks for the missing sprite again, so a report made per frame would show up
    // as two log lines below.
    fx.renderer->render();

    // The limit applies to the value used for drawing and not to the field, so code that keeps
    // counting a fade from this alpha is not disturbed.
    EXPECT_EQ(below.color.a, -0.02f);
    EXPECT_TRUE(near(fx.renderer->pixel(240, 360), 0, 0, 51));
    EXPECT_TRUE(near(fx.renderer->pixel(1040, 360), 0, 255, 0));
    EXPECT_TRUE(near(fx.renderer->pixel(640, 560), 255, 0, 255));
    int lines = 0;
    for (const auto& l : fx.world.log().lines()) lines += l.find("nope/missing") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(fx.renderer->sprites().missing(), 1u) << "counted once, so a headless run can fail on it";
}

TEST(Renderer, RejectsResourcePathsThatLeaveTheFolder) {
    for (const char* bad : {"../secret", "/etc/passwd", "a/../../b", "a\\b", "C:/x", ""})
        EXPECT_FALSE(engine::SpriteCache::safePath(bad)) << bad;
    // Two dots inside a name are not a step to the parent folder, so a plain search for ".." would
    // wrongly refuse fx..glow/a.
    for (const char* good : {"item/w_001", "knight/u0/idle_0", "fx..glow/a"})
        EXPECT_TRUE(engine::SpriteCache::safePath(good)) << good;
}

TEST(Renderer, UnchangedTextIsNotRenderedAgain) {
    SceneFixture fx;
    auto& canvas = fx.canvas();
    auto& text = fx.element(canvas, "T", 0, 0, 600, 100).add<engine::UIText>();
    text.text = "1234";
    fx.renderer->render();
    uint64_t first = fx.renderer->texts().renders();
    // A change of colour and alpha alone must reuse the stored text, while a change of one digit
    // costs exactly one new render.
    text.color = {0.5f, 0.5f, 0.5f, 0.3f};
    fx.renderer->render();
    EXPECT_EQ(fx.renderer->texts().renders(), first);
    text.text = "1235";
    fx.renderer->render();
    EXPECT_EQ(fx.renderer->texts().renders(), first + 1);
}

// A title growing by one size a frame opens a font per size: only a few stay open, and a size closed
// and opened again draws as it did.
TEST(Renderer, TextGrowingBySizesKeepsFewFontsOpenAndDrawsAsBefore) {
    // Draws one text in a canvas of its own, then destroys the canvas and steps the world, so that
    // the next call's frame holds one text only. The step does not draw, so the pixels from
    // render() can still be read after the call returns.
    auto frame = [](SceneFixture& fx, const std::string& shown, int size) {
        auto& canvas = fx.canvas();
        auto& text = fx.element(canvas, "T", 100, 100, 1000, 300).add<engine::UIText>();
        text.text = shown;
        text.fontSize = size;
        text.bold = true;
        fx.renderer->render();
        fx.world.destroy(canvas);
        fx.frames(1);
    };
    SceneFixture fresh, grown;
    frame(fresh, "가나다 HP", 30);
    frame(grown, "1", 30);
    // Together with 30 this makes 30 different sizes. Reopening is tested only if the cache had to
    // close some of them, so kMaxFonts has to stay below 30 or the loop must go further.
    for (int size = 31; size < 60; ++size) {
        frame(grown, "1", size);
        EXPECT_LE(grown.renderer->texts().openFonts(), engine::TextCache::kMaxFonts) << size;
    }
    frame(grown, "가나다 HP", 30);
    int differ = 0;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            const Pixel a = fresh.renderer->pixel(x, y), b = grown.renderer->pixel(x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differ, 0);
}

// Bounding box of the bright pixels of the last frame (text drawn white on the dark background).
struct Box {
    // Starts inside out, so the first bright pixel replaces all four edges and x1 stays -1 if
    // there is none. The edges are inclusive: pixels 10 to 12 give a width of 3. Check empty()
    // first, as centre and size mean nothing without a pixel.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
    float cx() const { return (x0 + x1) * 0.5f; }
    float cy() const { return (y0 + y1) * 0.5f; }
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};

// Green above 128 catches both white text and green images. Faint pixels at glyph edges fall below
// the limit, so a box can be slightly tighter than the text.
Box brightBox(const engine::Renderer& r) {
    Box b;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (r.pixel(x, y).g > 128) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

TEST(Renderer, ABreakWrittenWithACarriageReturnIsOneBreak) {
    // Texts written "\r\n" (the tutorial's, the item descriptions) break as "\n" does, with no glyph
    // for the carriage return at the end of the first line.
    std::vector<Box> boxes;
    for (const char* t : {"MW\nMW", "MW\r\nMW", "MW\r\n\r\nMW"}) {
        // One fixture per text, because brightBox looks at the whole screen and would join two
        // texts into one box.
        SceneFixture fx;
        auto& text = fx.element(fx.canvas(), "T", 0, 0, 600, 300).add<engine::UIText>();
        text.text = t;
        text.color = {1, 1, 1, 1};
        fx.renderer->render();
        boxes.push_back(brightBox(*fx.renderer));
    }
    ASSERT_FALSE(boxes[0].empty());
    EXPECT_EQ(std::vector<int>({boxes[1].x0, boxes[1].x1, boxes[1].y0, boxes[1].y1}),
              std::vector<int>({boxes[0].x0, boxes[0].x1, boxes[0].y0, boxes[0].y1}));
    EXPECT_EQ(boxes[2].w(), boxes[0].w());
    EXPECT_GT(boxes[2].h(), boxes[0].h()) << "two breaks leave an empty line between";
}

TEST(Renderer, TextAndImagesFollowTheScaleAboutThePivot) {
    struct Case {
        const char* name;
        engine::Vec3 parentScale, ownScale;
        float kx, ky;  // expected size over the unscaled one
    } cases[] = {
        {"own scale", {1, 1, 1}, {0.5f, 0.5f, 1}, 0.5f, 0.5f},
        {"parent's scale", {0.5f, 0.5f, 1}, {1, 1, 1}, 0.5f, 0.5f},
        {"both", {2, 2, 1}, {0.75f, 0.75f, 1}, 1.5f, 1.5f},
        {"wider than high", {1, 1, 1}, {1.5f, 0.75f, 1}, 1.5f, 0.75f},
        {"mirrored", {1, 1, 1}, {-1, 1, 1}, 1, 1},
    };
    // The parent spans the screen centred on (640, 360), so every scale keeps the text's centre there.
    auto draw = [](SceneFixture& fx, engine::Vec3 parentScale, engine::Vec3 ownScale, bool image) {
        auto& canvas = fx.canvas();
        auto& parent = fx.element(canvas, "Parent", 0, 0, 1280, 720);
        // Moving the pivot to the middle and the position to (640, 360) leaves the rectangle where
        // it was but makes the scale work about the screen's centre. With the pivot at the
        // bottom-left corner, a scale of 0.5 would move that centre to (320, 180).
        parent.get<engine::UIRect>()->pivot = {0.5f, 0.5f};
        parent.get<engine::UIRect>()->anchoredPosition = {640, 360};
        parent.transform().setLocalScale(parentScale);
        auto& o = fx.world.create("Label", &parent);
        auto& r = o.add<engine::UIRect>();
        r.sizeDelta = {300, 120};
        o.transform().setLocalScale(ownScale);
        if (image) o.add<engine::UIImage>().color = {0, 1, 0, 1};
        auto& t = o.add<engine::UIText>();
        t.text = image ? "" : "HHHH";
        t.fontSize = 60;
        fx.renderer->render();
        return brightBox(*fx.renderer);
    };
    for (bool image : {false, true}) {
        SceneFixture base;
        Box unscaled = draw(base, {1, 1, 1}, {1, 1, 1}, image);
        ASSERT_FALSE(unscaled.empty());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (image ? " (image)" : " (text)"));
            SceneFixture fx;
            Box b = draw(fx, c.parentScale, c.ownScale, image);
            ASSERT_FALSE(b.empty());
            // The slack is 3 pixels plus 6 percent of the expected size: an unscaled width of 300
            // at a factor of 1.5 may come out between 420 and 480.
            EXPECT_NEAR(b.w(), unscaled.w() * c.kx, 3 + unscaled.w() * c.kx * 0.06f);
            EXPECT_NEAR(b.h(), unscaled.h() * c.ky, 3 + unscaled.h() * c.ky * 0.06f);
            EXPECT_NEAR(b.cx(), unscaled.cx(), 3);
            EXPECT_NEAR(b.cy(), unscaled.cy(), 3);
        }
        SceneFixture gone;
        EXPECT_TRUE(draw(gone, {1, 1, 1}, {0, 0, 1}, image).empty()) << "scale 0 draws nothing";
    }
}

TEST(Renderer, ASlicedImageKeepsItsRimsWholeAtAnySize) {
    // A 30 x 30 frame: a red rim 10 pixels wide around a green middle.
    rendertest::Fixture fx;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect middle{10, 10, 10, 10};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, (fx.sprites.dir / "frame.png").string().c_str());
    SDL_FreeSurface(s);
    struct Case {
        const char* what;
        float w, h, scale;
        // The source rim of 10 times the scale, so 20 at scale 2. Two rims of 10 do not fit into
        // 16 points, so there each gets half the side, 8.
        int rim;  // drawn rim width in points
    } cases[] = {
        {"wide", 400, 200, 1, 10},
        {"tall", 60, 300, 1, 10},
        {"rims drawn larger", 400, 200, 2, 20},
        {"too small for its rims", 16, 16, 1, 8},
    };
    auto& canvas = fx.canvas();
    auto& o = fx.element(canvas, "Frame", 100, 100, 0, 0);
    auto& img = o.add<engine::UIImage>();
    img.sprite = "frame";
    img.slice = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o.get<engine::UIRect>()->sizeDelta = {c.w, c.h};
        img.sliceScale = c.scale;
        fx.renderer->render();
        const int x = 100, y = 100, w = int(c.w), h = int(c.h);
        EXPECT_TRUE(near(fx.renderer->pixel(x + c.rim / 2, y + h / 2), 255, 0, 0)) << "left rim";
        EXPECT_TRUE(near(fx.renderer->pixel(x + w - 1 - c.rim / 2, y + h / 2), 255, 0, 0)) << "right rim";
        EXPECT_TRUE(near(fx.renderer->pixel(x + w / 2, y + c.rim / 2), 255, 0, 0)) << "bottom rim";
        // Leaves out the 16 x 16 case, where two rims of 8 leave no green. The first probe is 2
        // pixels past the rim: if the whole frame were stretched to 400, its rim would be 133 wide
        // and still red there.
        if (w > 2 * c.rim + 4) {
            EXPECT_TRUE(near(fx.renderer->pixel(x + c.rim + 2, y + h / 2), 0, 255, 0))
                << "the rim stays thin";
            EXPECT_TRUE(near(fx.renderer->pixel(x + w / 2, y + h / 2), 0, 255, 0)) << "the middle stretches";
        }
    }
}

TEST(Renderer, HeadlessDrawsOnlyWhenAskedOrEveryFrameWhenSet) {
    SceneFixture fx;
    fx.sprite("test/red", 0, 0);
    fx.frames(1);
    EXPECT_EQ(fx.renderer->pixel(640, 360), Pixel{}) << "no frame drawn yet";
    fx.renderer->setRenderEveryFrame(true);
    fx.frames(1);
    EXPECT_TRUE(near(fx.renderer->pixel(640, 360), 255, 0, 0));
}

TEST(Renderer, OverlaysDrawAfterCanvasesInOrderAndCanBeRemoved) {
    SceneFixture fx;
    // Higher than the orders 5 and 1 of the overlays, which must cover the canvas all the same:
    // their order counts among overlays only.
    auto& canvas = fx.canvas(100);
    fx.element(canvas, "Panel", 0, 0, 1280, 720).add<engine::UIImage>().color = {1, 1, 1, 1};
    int late = fx.renderer->addOverlay(5, [](engine::Painter& p) {
        p.fillRect({0, 0, 100, 100}, {0, 1, 0, 1});
    });
    fx.renderer->addOverlay(1, [](engine::Painter& p) { p.fillRect({0, 0, 200, 200}, {1, 0, 0, 1}); });
    fx.renderer->render();
    EXPECT_TRUE(near(fx.renderer->pixel(50, 50), 0, 255, 0));
    EXPECT_TRUE(near(fx.renderer->pixel(150, 150), 255, 0, 0));
    EXPECT_TRUE(near(fx.renderer->pixel(300, 300), 255, 255, 255));
    fx.renderer->removeOverlay(late);
    fx.renderer->render();
    EXPECT_TRUE(near(fx.renderer->pixel(50, 50), 255, 0, 0));
}

TEST(ParticleBurst, EmitsOnCreationFadesAndDestroysItself) {
    SceneFixture fx;
    auto& o = fx.world.create("Stars");
    auto& p = o.add<engine::ParticleBurst>();
    p.count = 12;
    p.lifetime = 0.5f;
    p.speedMin = p.speedMax = 2;
    p.startColor = {1, 1, 1, 1};
    p.endColor = {1, 1, 1, 0};
    // Taken while the object exists, because o and p dangle once it has destroyed itself; the ref
    // can still be asked and then turns false.
    engine::ObjectRef ref = o.ref();
    fx.frames(2);
    auto live = p.liveParticles();
    ASSERT_EQ(live.size(), 12u);
    EXPECT_LT(live[0].color.a, 1.0f);
    // 42 steps in all make 0.7 s, past the lifetime of 0.5 s, so p must not be used after this.
    fx.frames(40);
    EXPECT_FALSE(ref) << "destroyed after its lifetime";
}

}  // namespace
