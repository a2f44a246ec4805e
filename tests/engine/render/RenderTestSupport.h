#pragma once
// A world with the render module registered and a headless renderer attached.

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIRect.h"

namespace rendertest {

// A folder of test sprites, removed with the fixture.
struct SpriteFolder {
    std::filesystem::path dir;
    SpriteFolder() {
        dir = std::filesystem::temp_directory_path() /
              ("brasswick_render_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" +
               std::to_string(SDL_GetTicks64()));
        std::filesystem::create_directories(dir);
    }
    ~SpriteFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A w x h PNG filled with one colour, at "<name>.png".
    void add(const std::string& name, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        std::filesystem::create_directories((dir / name).parent_path());
        IMG_SavePNG(s, (dir / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }
    // Left half `left`, right half `right`: shows which way a sprite is drawn.
    void addSplit(const std::string& name, int w, int h, SDL_Color left, SDL_Color right) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        std::filesystem::create_directories((dir / name).parent_path());
        IMG_SavePNG(s, (dir / (name + ".png")).string().c_str());
        SDL_FreeSurface(s);
    }
};

struct Fixture {
    SpriteFolder sprites;
    engine::Registry registry;
    engine::Templates templates;
    engine::World world{registry, templates};
    std::unique_ptr<engine::Renderer> renderer;

    Fixture() {
        engine::registerRender(registry);
        engine::RendererOptions o;
        o.resolver = engine::SpriteCache::folderResolver({sprites.dir.string()});
        renderer = std::make_unique<engine::Renderer>(o);
        renderer->attach(world);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    // A canvas of the default 1280 x 720 with nothing in it.
    engine::GameObject& canvas(int order = 0) {
        auto& o = world.create("Canvas");
        o.add<engine::Canvas>().sortingOrder = order;
        return o;
    }
    // A UI element at canvas pixels (x, y) (bottom-left) of size w x h, anchored bottom-left.
    engine::GameObject& element(engine::GameObject& parent, const std::string& name, float x, float y,
                                float w, float h) {
        auto& o = world.create(name, &parent);
        auto& r = o.add<engine::UIRect>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return o;
    }
};

}  // namespace rendertest
