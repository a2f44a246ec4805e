/*
 * Draws a world into a fixed-size canvas and, with a window, shows that canvas scaled between
 * black bars. Without a window the canvas is a surface in memory; with one it is a target texture,
 * read back into a surface when pixels are wanted. drawFrame() builds and paints the draw list and
 * the overlays, captureLastFrame() does the read-back and present() fills the window, and they
 * must run in that order. render(), renderTo() and screenshot() are built from these steps. The
 * SDL render target is shared state that these steps switch, so each sets the one it needs.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/render/ScreenMapping.h"
#include "engine/render/PngFile.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/TextCache.h"
#include "engine/text/Translator.h"

namespace engine {

// The absence of a window selects the headless back end for the renderer's whole life. A failure
// throws, after releasing the SDL objects made up to the check for a renderer.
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
        // Without its canvas the window renderer is useless, so it is dropped and the null sdl_
        // sends both kinds of failure to the one check below.
        if (sdl_ && !canvas_) {
            SDL_DestroyRenderer(sdl_);
            sdl_ = nullptr;
        }
    }
    if (!sdl_) {
        // Only the headless branch has made a surface by now. As the constructor throws, the
        // destructor will not run to free it.
        if (target_) SDL_FreeSurface(target_);
        throw std::runtime_error(std::string("Renderer: no SDL renderer: ") + SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG);
    sprites_ = std::make_unique<SpriteCache>(sdl_, std::move(o.resolver));
    texts_ = std::make_unique<TextCache>(sdl_, o.fontPath, o.boldFontPath);
    painter_ = std::make_unique<SdlPainter>(sdl_, *sprites_, *texts_, height_);
    // Headless, the painter is also handed the surface that the software renderer draws on, and
    // the text cache is told to keep its pixels.
    if (headless_) {
        painter_->setDirectTarget(target_);
        texts_->keepPixels(true);
    }
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer: release them before it.
    painter_.reset();
    // The painter was built on both caches, so it is reset ahead of them.
    texts_.reset();
    sprites_.reset();
    if (canvas_) SDL_DestroyTexture(canvas_);
    SDL_DestroyRenderer(sdl_);
    if (target_) SDL_FreeSurface(target_);
    if (lastFrame_) SDL_FreeSurface(lastFrame_);
    if (windowFrame_) SDL_FreeSurface(windowFrame_);
}

// May be called again with another world. The system added to the earlier world stays there, but
// its test of world_ against its own world stops it drawing from then on.
void Renderer::attach(World& world) {
    world_ = &world;
    world.setService<Renderer>(this);
    drawList_.attach(world);
    sprites_->setLog(&world.log());
    texts_->setLog(&world.log());
    World* w = &world;
    world.addSystem(Phase::Render, [this, w] {
        // The flags are read on each run, so the setters take effect from the next frame. Skipping
        // applies headless too, even with renderEveryFrame_ on.
        if (world_ == w && (!headless_ || renderEveryFrame_) && !skipFrames_) render();
    });
}

// Ids count up from 1 and are not reused. The stable sort keeps overlays of equal order in the
// order they were added: orders 5, 0, 5 with ids 1, 2, 3 draw as 2, 1, 3.
int Renderer::addOverlay(int order, std::function<void(Painter&)> draw) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

// An id that is not in the list changes nothing, so removing twice is harmless.
void Renderer::removeOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

Camera* Renderer::mainCamera() const {
    return drawList_.mainCamera();
}

void Renderer::render() {
    drawFrame();
    present();
}

// Headless there is nothing to show, which lets callers run this without asking which back end is
// in use.
void Renderer::present() {
    if (headless_) return;
    // A null target means the window; drawFrame() left the canvas texture selected.
    SDL_SetRenderTarget(sdl_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    ScreenMapping m = ScreenMapping::letterbox(float(ow), float(oh), float(width_), float(height_));
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);  // the bars
    SDL_RenderClear(sdl_);
    // With a scale of 1.5, a 1280x720 canvas covers 1920x1080 output pixels, starting at the
    // offsets.
    SDL_FRect dst{m.offsetX, m.offsetY, float(width_) * m.scale, float(height_) * m.scale};
    // Copies the canvas as it is; blending would darken pixels with alpha below 255 against the
    // black just cleared.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, canvas_, nullptr, &dst);
    if (captureWindow_) {
        // The output size follows the window, so a resize makes the kept surface the wrong size
        // and it is made anew.
        if (windowFrame_ && (windowFrame_->w != ow || windowFrame_->h != oh)) {
            SDL_FreeSurface(windowFrame_);
            windowFrame_ = nullptr;
        }
        if (!windowFrame_)
            windowFrame_ = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
        // Must come before SDL_RenderPresent, after which the back buffer's contents are no longer
        // defined.
        if (windowFrame_)
            SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, windowFrame_->pixels,
                                 windowFrame_->pitch);
    }
    SDL_RenderPresent(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

// Draws one frame into the canvas without showing it. Works with no world attached, in which case
// there is no translator.
void Renderer::drawFrame() {
    // Needed on each frame, because present() leaves the window as the target.
    if (!headless_) SDL_SetRenderTarget(sdl_, canvas_);
    Translator* translator = world_ ? world_->service<Translator>() : nullptr;
    if (translator) translator->beginFrame();
    painter_->setTranslator(translator);
    // The list is built before the clear because the background colour comes from it. The callback
    // lets it ask the painter for sprite sizes.
    drawList_.build(static_cast<float>(width_), static_cast<float>(height_),
                    [this](const std::string& sprite) { return painter_->spriteSize(sprite); });
    painter_->clear(drawList_.background());
    painter_->paint(drawList_);
    drawOverlays();
    // Comes after the overlays, since they draw through the same painter and their texts belong to
    // this frame too.
    texts_->endFrame();
    ++framesDrawn_;
}

void Renderer::recordTexts(std::vector<ShownText>* into) { painter_->recordTexts(into); }

void Renderer::drawOverlays() {
    // Copy: an overlay may remove itself (the ad overlay closes when its video ends).
    std::vector<Overlay> list = overlays_;
    // Because the list is a copy, an overlay added while drawing first shows in the next frame,
    // and one removed by an earlier overlay is still drawn this once.
    for (const Overlay& o : list)
        if (o.draw) o.draw(*painter_);
}

// Call between drawFrame() and present(). Headless needs no copy, as target_ already holds the
// frame. The surface is kept and reused by later calls; if it cannot be made, lastFrame_ stays
// null.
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

// A null dst returns before anything is drawn. With a window the frame is also presented, so it
// appears on screen as well as in dst.
bool Renderer::renderTo(SDL_Surface* dst) {
    if (!dst) return false;
    drawFrame();
    captureLastFrame();
    present();
    SDL_Surface* src = headless_ ? target_ : lastFrame_;
    if (!src) return false;
    // Makes the copy replace dst, alpha included, rather than blend over what dst held.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    // Equal sizes take the plain blit; otherwise, say 1280x720 into 640x360, the frame is
    // stretched to fill dst, whatever its proportions.
    int rc = (src->w == dst->w && src->h == dst->h) ? SDL_BlitSurface(src, nullptr, dst, nullptr)
                                                    : SDL_BlitScaled(src, nullptr, dst, nullptr);
    return rc == 0;
}

bool Renderer::screenshot(const std::string& path, std::string* reason) {
    drawFrame();
    captureLastFrame();
    present();
    SDL_Surface* src = headless_ ? target_ : lastFrame_;
    std::string why;
    if (savePngFile(src, path, why)) return true;
    // The caller gets the bare reason, while the log line carries the prefix. Without a world the
    // line goes to SDL's log.
    if (reason) *reason = why;
    std::string line = "screenshot failed: " + why;
    if (world_)
        world_->log().write(line);
    else
        SDL_Log("%s", line.c_str());
    return false;
}

Pixel Renderer::windowPixel(int x, int y) const {
    if (!windowFrame_ || x < 0 || y < 0 || x >= windowFrame_->w || y >= windowFrame_->h) return {};
    // The pitch counts bytes, so the row is found with a byte pointer and only then read as 32-bit
    // pixels.
    const auto* row =
        static_cast<const uint8_t*>(windowFrame_->pixels) + static_cast<size_t>(y) * windowFrame_->pitch;
    Pixel p;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], windowFrame_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

Pixel Renderer::pixel(int x, int y) const {
    SDL_Surface* s = headless_ ? target_ : lastFrame_;
    // The headless surface exists from construction, so the frame count is what tells an undrawn
    // surface from a drawn one.
    if (!s || framesDrawn_ == 0) return {};
    // Flips y, as surface rows run from the top: at height 720, y = 0 reads row 719 and y = 719
    // reads row 0.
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
