#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/input/ScreenMapping.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/UIButton.h"
#include "engine/render/UIImage.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "engine/render/UITree.h"

namespace engine {
namespace {

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float lengthOf(Vec2 d) {
    return std::sqrt(d.x * d.x + d.y * d.y);
}

Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Renderer::Renderer(RendererOptions o) : headless_(o.window == nullptr), width_(o.width), height_(o.height) {
    if (width_ <= 0 || height_ <= 0) throw std::runtime_error("Renderer: canvas size must be positive");
    if (headless_) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target_) throw std::runtime_error(std::string("Renderer: no surface: ") + SDL_GetError());
        sdl_ = SDL_CreateSoftwareRenderer(target_);
    } else {
        sdl_ = SDL_CreateRenderer(o.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl_) sdl_ = SDL_CreateRenderer(o.window, -1, 0);  // no GPU: still show the game
        // The frame is drawn into a canvas-sized texture and letterboxed by us, not by SDL's logical
        // size: SDL would also rescale mouse events, and input maps them once, through ScreenMapping.
        if (sdl_) {
            canvas_ =
                SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
            if (canvas_) SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
        }
        if (sdl_ && !canvas_) {
            SDL_DestroyRenderer(sdl_);
            sdl_ = nullptr;
        }
    }
    if (!sdl_) {
        if (target_) SDL_FreeSurface(target_);
        throw std::runtime_error(std::string("Renderer: no SDL renderer: ") + SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    sprites_ = std::make_unique<SpriteCache>(sdl_, std::move(o.resolver));
    texts_ = std::make_unique<TextCache>(sdl_, o.fontPath, o.boldFontPath);
    painter_ = std::make_unique<SdlPainter>(sdl_, *sprites_, *texts_, height_);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer: release them before it.
    painter_.reset();
    texts_.reset();
    sprites_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    if (windowFrame_) SDL_FreeSurface(windowFrame_);
}

void Renderer::attach(World& world) {
    world_ = &world;
    world.setService<Renderer>(this);
    sprites_->setLog(&world.log());
    texts_->setLog(&world.log());
    World* w = &world;
    world.addSystem(Phase::Render, [this, w] {
        if (world_ == w && (!headless_ || renderEveryFrame_)) render();
    });
}

int Renderer::addOverlay(int order, std::function<void(Painter&)> draw) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

Camera* Renderer::mainCamera() const {
    if (!world_) return nullptr;
    for (GameObject* o : world_->findAllWithTag("MainCamera"))
        if (Camera* c = o->get<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

void Renderer::render() {
    drawFrame();
    present();
}

void Renderer::present() {
    if (headless_) return;
    SDL_SetRenderTarget(sdl_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    ScreenMapping m = ScreenMapping::letterbox(float(ow), float(oh), float(width_), float(height_));
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(sdl_);
    SDL_FRect dst{m.offsetX, m.offsetY, float(width_) * m.scale, float(height_) * m.scale};
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, canvas_, nullptr, &dst);
    if (captureWindow_) {
        if (windowFrame_ && (windowFrame_->w != ow || windowFrame_->h != oh)) {
            SDL_FreeSurface(windowFrame_);
            windowFrame_ = nullptr;
        }
        if (!windowFrame_)
            windowFrame_ = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
        if (windowFrame_)
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, windowFrame_->pixels,
                                 windowFrame_->pitch);
    }
    SDL_RenderPresent(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::drawFrame() {
    if (!headless_) SDL_SetRenderTarget(sdl_, canvas_);
    Camera* cam = mainCamera();
    painter_->clear(cam ? cam->background : Color{0, 0, 0, 1});
    if (world_) {
        drawWorld();
        drawCanvases();
    }
    drawOverlays();
    texts_->endFrame();
    ++framesDrawn_;
}

void Renderer::drawWorld() {
    Camera* cam = mainCamera();
    if (!cam) return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    cam->setScreenSize(w, h);
    const float ppu = cam->pixelsPerUnit();

    struct Item {
        int order;
        Component* c;
    };
    std::vector<Item> items;
    std::vector<ParticleBurst*> bursts;
    for (GameObject* o : world_->objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (const auto& comp : o->components()) {
            if (!comp->enabled()) continue;
            if (auto* s = dynamic_cast<SpriteRenderer*>(comp.get()))
                items.push_back({s->sortingOrder, s});
            else if (auto* l = dynamic_cast<LineRenderer*>(comp.get()))
                items.push_back({l->sortingOrder, l});
            else if (auto* p = dynamic_cast<ParticleBurst*>(comp.get()))
                bursts.push_back(p);
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });

    for (const Item& it : items) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(it.c)) {
            if (!s->visible || !(s->color.a > 0)) continue;
            const Transform& t = s->transform();
            Vec3 scale = t.lossyScale();
            int pw = 0, ph = 0;
            if (!s->sprite.empty()) {
                const SpriteCache::Sprite& sp = sprites_->get(s->sprite);
                pw = sp.width;
                ph = sp.height;
            }
            Vec2 size = s->drawSize(pw, ph);
            float sw = size.x * std::abs(scale.x) * ppu, sh = size.y * std::abs(scale.y) * ppu;
            Vec2 centre = cam->worldToScreen(t.position());
            float reach = (sw + sh) * 0.75f;  // covers any rotation
            if (centre.x + reach < 0 || centre.x - reach > w || centre.y + reach < 0 || centre.y - reach > h)
                continue;
            painter_->drawQuad(s->sprite, centre, sw, sh, t.rotation(),
                               (s->flipX != (scale.x < 0)) != t.mirroredX(),
                               (s->flipY != (scale.y < 0)) != t.mirroredY(), s->color);
        } else if (auto* l = static_cast<LineRenderer*>(it.c)) {
            std::vector<Vec2> pts = l->worldPoints();
            if (pts.size() < 2) continue;
            std::vector<float> along(pts.size(), 0.0f);
            for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + lengthOf(pts[i] - pts[i - 1]);
            float total = along.back();
            std::vector<Vec2> screen;
            std::vector<float> widths;
            std::vector<Color> colors;
            for (size_t i = 0; i < pts.size(); ++i) {
                float k =
                    total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(pts.size() - 1);
                screen.push_back(cam->worldToScreen({pts[i].x, pts[i].y, 0}));
                widths.push_back((l->startWidth + (l->endWidth - l->startWidth) * k) * ppu);
                colors.push_back(lerp(l->startColor, l->endColor, k));
            }
            painter_->drawStrip(screen, widths, colors);
        }
    }

    std::stable_sort(bursts.begin(), bursts.end(),
                     [](ParticleBurst* a, ParticleBurst* b) { return a->sortingOrder < b->sortingOrder; });
    for (ParticleBurst* b : bursts) {
        float px = b->size * ppu;
        for (const ParticleBurst::Particle& p : b->liveParticles())
            painter_->drawQuad(b->sprite, cam->worldToScreen({p.pos.x, p.pos.y, 0}), px, px, 0, false, false,
                               p.color);
    }
}

void Renderer::drawCanvases() {
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (Canvas* canvas : ui::canvasesInOrder(*world_)) {
        canvas->setScreenSize(w, h);
        const float scale = canvas->scale();
        ui::walk(canvas->gameObject(), [&](GameObject& o) {
            UIRect* rect = o.get<UIRect>();
            if (!rect || !rect->enabled()) return;
            UIImage* img = o.get<UIImage>();
            UIText* text = o.get<UIText>();
            if ((!img || !img->enabled()) && (!text || !text->enabled())) return;
            Rect r = rect->screenRect();
            if (r.x > w || r.y > h || r.x + r.w < 0 || r.y + r.h < 0) return;
            UIButton* button = o.get<UIButton>();
            Color tint = (button && button->enabled()) ? button->tint() : Color{};
            if (img && img->enabled()) {
                if (img->slice > 0 && !img->sprite.empty() && img->fillAmount() >= 1)
                    painter_->drawSliced(img->sprite, r, img->slice, img->sliceScale * scale,
                                         times(img->color, tint));
                else
                    painter_->drawFilled(img->sprite, r, img->fillAmount(), times(img->color, tint));
            }
            if (text && text->enabled() && !text->text.empty()) {
                // Glyphs are rendered at the element's height scale and stretched to its width scale.
                Vec2 k = rect->scale();
                float ky = std::abs(k.y), kx = std::abs(k.x);
                int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale * ky));
                if (px < 1 || !(kx > 0)) return;
                float stretch = kx / ky;
                int wrap = text->wrap ? std::max(1, static_cast<int>(r.w / stretch)) : 0;
                const TextCache::Block& b = texts_->layout(text->text, px, text->bold, text->richText, wrap);
                painter_->drawBlock(b, r, static_cast<int>(text->align), static_cast<int>(text->valign),
                                    times(text->color, tint), stretch);
            }
        });
    }
}

void Renderer::drawOverlays() {
    // Copy: an overlay may remove itself (the ad overlay closes when its video ends).
    std::vector<Overlay> list = overlays_;
    for (const Overlay& o : list)
        if (o.draw) o.draw(*painter_);
}

void Renderer::captureLastFrame() {
    if (headless_) return;
    // Read back from the canvas texture: the same size and picture as a headless frame.
    SDL_SetRenderTarget(sdl_, canvas_);
    const int ow = width_, oh = height_;
    if (lastFrame_ && (lastFrame_->w != ow || lastFrame_->h != oh)) {
        SDL_FreeSurface(lastFrame_);
        lastFrame_ = nullptr;
    }
    if (!lastFrame_) lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (lastFrame_)
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, lastFrame_->pixels, lastFrame_->pitch);
}

bool Renderer::renderTo(SDL_Surface* dst) {
    if (!dst) return false;
    drawFrame();
    captureLastFrame();
    present();
    SDL_Surface* src = headless_ ? target_ : lastFrame_;
    if (!src) return false;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    int rc = (src->w == dst->w && src->h == dst->h) ? SDL_BlitSurface(src, nullptr, dst, nullptr)
                                                    : SDL_BlitScaled(src, nullptr, dst, nullptr);
    return rc == 0;
}

bool Renderer::screenshot(const std::string& path) {
    drawFrame();
    captureLastFrame();
    present();
    SDL_Surface* src = headless_ ? target_ : lastFrame_;
    if (src && IMG_SavePNG(src, path.c_str()) == 0) return true;
    std::string line = "screenshot failed: \"" + path + "\" (" + IMG_GetError() + ")";
    if (world_)
        world_->log().write(line);
    else
        SDL_Log("%s", line.c_str());
    return false;
}

Pixel Renderer::windowPixel(int x, int y) const {
    if (!windowFrame_ || x < 0 || y < 0 || x >= windowFrame_->w || y >= windowFrame_->h) return {};
    const auto* row =
        static_cast<const uint8_t*>(windowFrame_->pixels) + static_cast<size_t>(y) * windowFrame_->pitch;
    Pixel p;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], windowFrame_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

Pixel Renderer::pixel(int x, int y) const {
    SDL_Surface* s = headless_ ? target_ : lastFrame_;
    if (!s || framesDrawn_ == 0) return {};
    int sx = x, sy = height_ - 1 - y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || sx < 0 || sy < 0 || sx >= s->w || sy >= s->h)
        return {};
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(sy) * s->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[sx];
    Pixel p;
    SDL_GetRGBA(v, s->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

}  // namespace engine
