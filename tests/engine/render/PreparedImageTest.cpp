#include "engine/render/PreparedImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/UIText.h"

namespace {

using engine::Color;
using engine::PreparedImage;

// Advances the caller's seed in place and returns it. Unsigned arithmetic wraps at 2^32, so the
// sequence is well defined.
uint32_t next(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// An ARGB image whose rows mix clear, opaque and half-clear stretches, as sprite outlines do.
std::vector<uint32_t> patterned(int w, int h, uint32_t seed) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t r = next(seed);
            // Bands are 5 pixels wide and 3 rows high and shift with y, so rows start in different
            // bands. For x = 12, y = 4 the sum is 2 + 1 = 3, which gives an alpha from 128 to 255.
            const int band = (x / 5 + y / 3) % 4;
            const uint32_t a = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? (r >> 24) : (r >> 24) | 0x80;
            // Clear pixels keep random colour bits under their zero alpha, so one copied by
            // mistake would show.
            px[size_t(y) * w + x] = a << 24 | (r & 0xFFFFFFu);
        }
    return px;
}

TEST(PreparedImage, RowsSplitIntoOpaqueAndPartRunsLeavingClearPixelsOut) {
    // Pixels 0, 1 and 6 have alpha 0 and belong to no run. Pixels 4 and 5 differ in alpha, 0x80
    // and 0x01, yet share one run: runs split by kind of pixel, not by alpha value.
    const uint32_t row[] = {0, 0, 0xFF112233u, 0xFF445566u, 0x80FFFFFFu, 0x01000000u, 0, 0xFF000000u};
    PreparedImage img(row, 8, 1, 8);
    ASSERT_EQ(img.runCount(), 3u);
    const PreparedImage::Run* r = img.rowBegin(0);
    // x1 is one past the last pixel, so this run from 2 to 4 covers two pixels.
    EXPECT_EQ(r[0].x0, 2);
    EXPECT_EQ(r[0].x1, 4);
    EXPECT_TRUE(r[0].opaque);
    EXPECT_EQ(r[1].x0, 4);
    EXPECT_EQ(r[1].x1, 6);
    EXPECT_FALSE(r[1].opaque);
    EXPECT_EQ(r[2].x0, 7);
    EXPECT_EQ(r[2].x1, 8);
    EXPECT_TRUE(r[2].opaque);
    EXPECT_EQ(img.rowEnd(0), r + 3);
}

// Our drawing against SDL's blended blit, placed inside, across each edge and with part of the
// image, plain, tinted and faded: every pixel, alpha included, must be the same.
TEST(PreparedImage, DrawsExactlyWhatSdlsBlendedBlitDraws) {
    constexpr int W = 37, H = 23, DW = 64, DH = 48;
    const std::vector<uint32_t> src = patterned(W, H, 7);
    const PreparedImage img(src.data(), W, H, W);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, DW, DH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s && d);
    // SDL may pad its rows, so pitch can exceed W * 4 bytes; the tightly packed source has to be
    // copied row by row.
    for (int y = 0; y < H; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, &src[size_t(y) * W], W * 4);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    struct Case {
        int x, y, srcW;
        // Red sits in the top byte and alpha in the lowest, unlike the ARGB pixels: 0x80C0FF7F
        // means red 128, green 192, blue 255, alpha 127.
        uint32_t modulation;
    };
    // {50, 40} passes the right and bottom edges, as 50 + 37 = 87 > 64 and 40 + 23 = 63 > 48. {70,
    // 0} lies wholly outside, so the background must stay untouched.
    const Case cases[] = {
        {10, 10, W, 0xFFFFFFFFu}, {-9, -5, W, 0xFFFFFFFFu}, {50, 40, W, 0xFFFFFFFFu},
        {3, 30, 20, 0xFFFFFFFFu}, {5, 5, W, 0xFF4020FFu},   {-4, 33, W, 0x80C0FF7Fu},
        {40, -8, W, 0xFFFFFF40u}, {0, 0, 9, 0x102030FFu},   {70, 0, W, 0xFFFFFFFFu},
    };
    uint32_t seed = 99;
    for (const Case& c : cases) {
        std::vector<uint32_t> back(size_t(DW) * DH);
        // An odd x gets an opaque background and an even x one of random alpha, so blending onto
        // both kinds is compared. For x = -9 the remainder is -1, which still counts as odd here.
        for (uint32_t& p : back) p = next(seed) | (c.x % 2 ? 0xFF000000u : 0);
        std::vector<uint32_t> ours = back;
        for (int y = 0; y < DH; ++y)
            std::memcpy(static_cast<char*>(d->pixels) + y * d->pitch, &back[size_t(y) * DW], DW * 4);
        SDL_SetSurfaceColorMod(s, c.modulation >> 24, (c.modulation >> 16) & 255, (c.modulation >> 8) & 255);
        SDL_SetSurfaceAlphaMod(s, c.modulation & 255);
        // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so both
        // rectangles are made anew for each case.
        SDL_Rect from{0, 0, c.srcW, H}, to{c.x, c.y, c.srcW, H};
        SDL_BlitSurface(s, &from, d, &to);
        img.blendOnto(ours.data(), DW, DH, DW, c.x, c.y, c.srcW, c.modulation);
        // Counting the mismatches gives one message per case instead of one per pixel.
        int differ = 0;
        for (int y = 0; y < DH; ++y)
            for (int x = 0; x < DW; ++x)
                differ += ours[size_t(y) * DW + x] !=
                          reinterpret_cast<const uint32_t*>(static_cast<char*>(d->pixels) + y * d->pitch)[x];
        EXPECT_EQ(differ, 0) << "at " << c.x << "," << c.y << " width " << c.srcW << " modulation "
                             << std::hex << c.modulation;
    }
    SDL_FreeSurface(s);
    SDL_FreeSurface(d);
}

// One software painter on its own surface, drawing prepared copies itself or through SDL.
struct SoftwareCanvas {
    // Members are initialised in order of declaration, so surface has to stand before sdl, which
    // draws into it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::SpriteCache> sprites;
    std::unique_ptr<engine::TextCache> texts;
    std::unique_ptr<engine::SdlPainter> painter;
    SoftwareCanvas(const std::string& folder, bool direct) {
        sprites = std::make_unique<engine::SpriteCache>(sdl, engine::SpriteCache::folderResolver({folder}));
        engine::RendererOptions o;
        texts = std::make_unique<engine::TextCache>(sdl, o.fontPath, o.boldFontPath);
        painter = std::make_unique<engine::SdlPainter>(sdl, *sprites, *texts, 200);
        // Direct drawing takes both switches: the painter gets the surface to write to, and the
        // text cache is told to keep pixels.
        if (direct) {
            painter->setDirectTarget(surface);
            texts->keepPixels(true);
        }
    }
    ~SoftwareCanvas() {
        // Tear down in reverse order of construction: the painter was built on the caches and the
        // caches on the renderer. Left to the members' own destructors, these three would go after
        // the renderer and the surface were already freed.
        painter.reset();
        texts.reset();
        sprites.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    const uint32_t* row(int y) const {
        // pitch counts bytes, so the offset is added to a char pointer before the cast to pixels.
        return reinterpret_cast<const uint32_t*>(static_cast<const char*>(surface->pixels) +
                                                 y * surface->pitch);
    }
};

// Saves `px` (w x h) as "<name>.png" in `folder`.
void savePng(const rendertest::SpriteFolder& folder, const std::string& name, const std::vector<uint32_t>& px, int w,
             int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<char*>(s->pixels) + y * s->pitch, &px[size_t(y) * w], size_t(w) * 4);
    std::filesystem::create_directories((folder.dir / name).parent_path());
    IMG_SavePNG(s, (folder.dir / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
}

int differing(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    int n = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) n += a.row(y)[x] != b.row(y)[x];
    return n;
}

// Frames drawn by the painter itself match SDL's, pixel for pixel, while copies are made, reused
// and dropped: sprites scaled, tinted, faded, flipped, cut by the screen's edge and partly filled,
// a nine-slice frame tinted, and text that changes and whose pieces the text cache frees.
TEST(PreparedImage, PainterDrawingItselfMatchesSdlWhileCopiesComeAndGo) {
    rendertest::SpriteFolder folder;
    savePng(folder, "knight", patterned(40, 30, 3), 40, 30);
    folder.add("ui/frame", 24, 24, {200, 180, 120, 200});
    SoftwareCanvas direct(folder.dir.string(), true), viaSdl(folder.dir.string(), false);
    std::string number = "12";
    auto frame = [&](SoftwareCanvas& c, int i) {
        engine::SdlPainter& p = *c.painter;
        p.clear({0.1f, 0.2f, 0.3f, 1});
        p.drawQuad("knight", {60, 60}, 80, 60, 0, false, false, {1, 1, 1, 1});
        p.drawQuad("knight", {150, 100}, 80, 60, 0, true, false, {1, 0.5f, 0.5f, 1});
        p.drawQuad("knight", {10 + float(i), 190}, 120, 90, 0, false, true, {1, 1, 1, 0.5f});
        p.drawFilled("knight", {200, 20, 100, 50}, 0.6f, {0.8f, 1, 0.8f, 1});
        p.drawSliced("ui/frame", {180, 120, 120, 60}, 6, 1, {1, 0.9f, 0.7f, 1});
        p.drawText(number, {100, 30}, 22, {1, 0.3f, 0.2f, 1}, 0);
        p.drawText(number, {300, 150}, 18, {1, 1, 1, 0.7f}, 1);
        c.texts->endFrame();
    };
    for (int i = 0; i < 3; ++i) {
        frame(direct, i);
        frame(viaSdl, i);
        EXPECT_EQ(differing(direct, viaSdl), 0) << "frame " << i;
    }
    number = "345";  // a new text: new pieces
    frame(direct, 3);
    frame(viaSdl, 3);
    EXPECT_EQ(differing(direct, viaSdl), 0) << "after the text changed";
    // Long enough unused, "12"'s pieces are freed; drawn again, they are made anew.
    for (uint64_t i = 0; i <= engine::TextCache::kKeepFrames; ++i) {
        frame(direct, 4);
        frame(viaSdl, 4);
    }
    number = "12";
    frame(direct, 5);
    frame(viaSdl, 5);
    EXPECT_EQ(differing(direct, viaSdl), 0) << "after the old text was freed";
    EXPECT_GT(direct.painter->bakedCopies(), 0u);
}

// A sprite growing a step a frame (a title zooming in) makes a copy a frame, the same on the frame as
// drawn through SDL; those copies, never drawn again, push out none drawn every frame.
TEST(PreparedImage, CopiesDrawnOnceDoNotPushOutThoseDrawnEveryFrame) {
    rendertest::SpriteFolder folder;
    savePng(folder, "knight", patterned(40, 30, 3), 40, 30);
    savePng(folder, "sky", patterned(32, 32, 5), 32, 32);
    SoftwareCanvas direct(folder.dir.string(), true), viaSdl(folder.dir.string(), false);
    for (int step = 0; step <= 120; ++step) {
        for (SoftwareCanvas* c : {&direct, &viaSdl}) {
            c->painter->clear({0.1f, 0.2f, 0.3f, 1});
            c->painter->drawQuad("sky", {160, 100}, 300, 180, 0, false, false, {1, 1, 1, 1});
            c->painter->drawQuad("knight", {160, 100}, 100 + 8.0f * float(step), 75 + 6.0f * float(step), 0, false,
                                 false, {1, 0.8f, 0.6f, 0.9f});
        }
        EXPECT_EQ(differing(direct, viaSdl), 0) << "step " << step;
    }
    // The growing copies came to well over their budget: a few are left, and the backdrop.
    EXPECT_LT(direct.painter->bakedCopies(), 10u);
    EXPECT_LT(viaSdl.painter->bakedCopies(), 10u);
    const size_t before = direct.painter->bakedCopies();
    direct.painter->clear({0.1f, 0.2f, 0.3f, 1});
    direct.painter->drawQuad("sky", {160, 100}, 300, 180, 0, false, false, {1, 1, 1, 1});
    EXPECT_EQ(direct.painter->bakedCopies(), before) << "the backdrop's copy was kept";
}

// A frame painted from a draw list: rows that opaque sprites drawn later cover from edge to edge (a
// backdrop larger than the screen, a ground of two overlapping tiles, one tinted) are neither cleared
// nor drawn under them by the painter itself, and the frame matches SDL's pixel for pixel; an opaque
// strip narrower than the screen covers no row, and without the backdrop the clear shows between.
TEST(PreparedImage, RowsHiddenByOpaqueSpritesDrawnLaterLookAsDrawnThroughSdl) {
    rendertest::SpriteFolder folder;
    std::vector<uint32_t> sky = patterned(40, 30, 5), ground = patterned(32, 8, 9);
    for (uint32_t& p : sky) p |= 0xFF000000u;
    for (uint32_t& p : ground) p |= 0xFF000000u;
    savePng(folder, "sky", sky, 40, 30);
    savePng(folder, "ground", ground, 32, 8);
    savePng(folder, "knight", patterned(40, 30, 3), 40, 30);
    savePng(folder, "native", patterned(21, 13, 4), 21, 13);
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    engine::DrawList list;
    list.attach(world);
    auto& cam = world.create("Main Camera");
    cam.setTag("MainCamera");
    cam.add<engine::Camera>().size = 1;  // 100 points per unit on 320 x 200
    auto sprite = [&](const std::string& path, engine::Vec2 at, engine::Vec2 size, int order, Color c) -> auto& {
        auto& o = world.create(path);
        o.transform().setPosition({at.x, at.y, 0});
        auto& s = o.add<engine::SpriteRenderer>();
        s.sprite = path;
        s.size = size;
        s.sortingOrder = order;
        s.color = c;
        return s;
    };
    auto& backdrop = sprite("sky", {0.05f, 0.1f}, {3.5f, 2.3f}, 0, {1, 1, 1, 1});
    auto& knight = sprite("knight", {-0.5f, -0.6f}, {0.8f, 0.6f}, 1, {1, 1, 1, 1});
    sprite("knight", {0.6f, -0.7f}, {0.8f, 0.6f}, 1, {1, 0.5f, 0.5f, 0.7f});
    // At their own size on whole pixels.
    sprite("native", {0.375f, -0.375f}, {0.21f, 0.13f}, 1, {1, 1, 1, 1});
    sprite("ground", {0.25f, -0.25f}, {0.32f, 0.08f}, 1, {1, 1, 1, 1});
    sprite("ground", {-0.8f, -0.75f}, {1.7f, 0.5f}, 2, {1, 1, 1, 1});
    sprite("ground", {0.85f, -0.75f}, {1.7f, 0.5f}, 2, {0.8f, 0.8f, 1, 1});
    sprite("ground", {0.1f, 0.8f}, {3.2f, 0.3f}, 3, {1, 1, 1, 1});  // all but the first 10 columns
    SoftwareCanvas direct(folder.dir.string(), true), viaSdl(folder.dir.string(), false);
    for (int i = 0; i < 4; ++i) {
        backdrop.visible = i % 2 == 0;
        knight.gameObject().transform().setPosition({-0.5f + 0.07f * float(i), -0.6f, 0});
        list.build(320, 200, [&](const std::string& s) { return direct.painter->spriteSize(s); });
        for (SoftwareCanvas* c : {&direct, &viaSdl}) {
            c->painter->clear({0.3f, 0.2f, 0.1f, 1});
            c->painter->paint(list);
        }
        EXPECT_EQ(differing(direct, viaSdl), 0) << "frame " << i;
        // The ground's 50 rows; with the backdrop every row.
        EXPECT_EQ(direct.painter->coveredRows(), i % 2 == 0 ? 200 : 50) << "frame " << i;
    }
}

// A one-colour image stretched over much of the screen (a fade, a backdrop) and drawn from a strip of
// it: the same pixels as blending a copy made at its full drawn size, as SDL gives them, whether the
// painter draws itself or through SDL; tinted, faded, partly filled and cut by the screen's edge.
TEST(PreparedImage, OneColourImagesDrawnFromAStripMatchAFullSizeCopy) {
    rendertest::SpriteFolder folder;
    folder.add("ui/flat", 4, 4, {200, 180, 120, 200});
    folder.add("ui/solid", 4, 4, {30, 60, 90, 255});
    struct Case {
        const char* sprite;
        engine::Rect r;
        float fill;
        Color c;
    };
    const Case cases[] = {
        {"ui/flat", {0, 0, 320, 200}, 1, {1, 1, 1, 1}},
        {"ui/solid", {0, 0, 320, 200}, 1, {0, 0, 0, 0.6f}},
        {"ui/solid", {-30.4f, 20.6f, 300, 210}, 1, {1, 0.5f, 0.2f, 1}},
        {"ui/flat", {12.5f, 7, 250.2f, 97}, 0.6f, {0.3f, 1, 1, 0.8f}},
        {"ui/solid", {40, 30, 200, 100}, 1, {1, 1, 1, 1}},
    };
    SoftwareCanvas direct(folder.dir.string(), true), viaSdl(folder.dir.string(), false),
        reference(folder.dir.string(), false);
    for (const Case& k : cases) {
        for (SoftwareCanvas* c : {&direct, &viaSdl}) {
            c->painter->clear({0.3f, 0.2f, 0.1f, 1});
            c->painter->drawFilled(k.sprite, k.r, k.fill, k.c);
            SDL_RenderFlush(c->sdl);
        }
        // The copy at the drawn size, tinted, blended onto the cleared screen.
        SDL_Renderer* sdl = reference.sdl;
        const engine::SpriteCache::Sprite& s = reference.sprites->get(k.sprite);
        const int iw = int(std::lround(k.r.w)), ih = int(std::lround(k.r.h));
        const auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        SDL_Texture* copy = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, iw, ih);
        SDL_SetTextureColorMod(s.texture, byte(k.c.r), byte(k.c.g), byte(k.c.b));
        SDL_SetTextureAlphaMod(s.texture, byte(k.c.a));
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(sdl, copy);
        SDL_RenderCopy(sdl, s.texture, nullptr, nullptr);
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, byte(0.3f), byte(0.2f), byte(0.1f), 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        const int drawW = std::max(1, int(std::lround(float(iw) * k.fill)));
        const SDL_Rect from{0, 0, drawW, ih};
        const SDL_FRect to{std::round(k.r.x), std::round(200 - k.r.y - k.r.h), float(drawW), float(ih)};
        SDL_RenderCopyF(sdl, copy, &from, &to);
        SDL_RenderFlush(sdl);
        SDL_DestroyTexture(copy);
        EXPECT_EQ(differing(direct, reference), 0) << k.sprite << " " << k.r.w << "x" << k.r.h;
        EXPECT_EQ(differing(viaSdl, reference), 0) << k.sprite << " " << k.r.w << "x" << k.r.h;
    }
}

// Nine-slice frames of a smoothly scaled image with detail in every piece, drawn through SDL and by
// the painter itself: plain, tinted, faded, with a fractional border and cut by the screen's edge.
TEST(PreparedImage, SlicedFramesDrawnThroughSdlMatchThePainterDrawingItself) {
    rendertest::SpriteFolder folder;
    savePng(folder, "ui/pattern", patterned(24, 24, 11), 24, 24);
    struct Case {
        engine::Rect r;
        float border, scale;
        Color c;
    };
    const Case cases[] = {
        {{20, 20, 150, 90}, 8, 1, {1, 1, 1, 1}},
        {{30, 40, 200, 120}, 8, 1.5f, {1, 0.9f, 0.7f, 1}},
        {{10, 10, 300, 180}, 10, 1.25f, {0.12f, 0.05f, 0.05f, 0.88f}},
        {{5, 60, 97, 41}, 9, 2.5f, {0, 0, 0, 0.55f}},
        {{250, -20, 120, 80}, 6, 1, {0.6f, 0.62f, 0.78f, 1}},
    };
    SoftwareCanvas direct(folder.dir.string(), true), viaSdl(folder.dir.string(), false);
    for (const Case& k : cases)
        for (int again = 0; again < 2; ++again) {  // made, then drawn from what was kept
            for (SoftwareCanvas* c : {&direct, &viaSdl}) {
                c->painter->clear({0.3f, 0.2f, 0.1f, 1});
                c->painter->drawSliced("ui/pattern", k.r, k.border, k.scale, k.c);
            }
            EXPECT_EQ(differing(direct, viaSdl), 0) << k.r.w << "x" << k.r.h << " at " << k.r.x << "," << k.r.y;
        }
}

}  // namespace
