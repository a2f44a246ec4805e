#pragma once
// Draws the world: in Phase::Render, the scene through the camera tagged "MainCamera" (sprites and
// lines by sortingOrder, then creation order), particle bursts, every Canvas (by its sortingOrder) and
// then the overlays (by their order). The scene part is the frame's DrawList (see DrawList.h), built
// from the drawables registered with it and painted by the SdlPainter. One class, two back ends:
//   window   - an accelerated, vsynced SDL_Renderer on the caller's SDL_Window, letterboxed to the
//              virtual canvas with SDL_RenderSetLogicalSize; every frame is drawn and presented.
//   headless - SDL's software renderer on a surface of the canvas size; no display is needed. Frames
//              are drawn only when asked for (render(), screenshot()) unless setRenderEveryFrame(true).
// Coordinates given to and read from the renderer are screen points: origin bottom-left, y up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextFit.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class World;
class TextCache;
class SdlPainter;
class Camera;

struct RendererOptions {
    SDL_Window* window = nullptr;  // null: headless software rendering
    int width = 1280;              // virtual canvas size in screen points
    int height = 720;
    ResourceResolver resolver;  // empty: SpriteCache::defaultResolver()
    std::string fontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
};

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Pixel, Pixel) = default;
};

class Renderer {
  public:
    // Throws std::runtime_error when SDL cannot create the renderer or load the font.
    explicit Renderer(RendererOptions options = {});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Adds the Phase::Render system and registers this renderer as the world's service. The renderer
    // must outlive the world's frames (or be attached to a new world).
    void attach(World& world);

    bool headless() const { return headless_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Headless: draw every frame in Phase::Render (benchmarks of the full loop). Off by default.
    void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
    // Window: skip drawing in Phase::Render while on (a replay played faster draws only its last frame
    // of each pass).
    void setSkipFrames(bool on) { skipFrames_ = on; }

    // Draws the attached world now (window: and presents it).
    void render();
    // Draws the attached world and writes the frame as a PNG; false (and a log line) on failure.
    bool screenshot(const std::string& path, std::string* reason = nullptr);
    // Draws the attached world into `dst` (any size; the frame is scaled to it). False on failure.
    bool renderTo(SDL_Surface* dst);
    // Colour of a screen point (origin bottom-left) in the last frame drawn headless (or by
    // screenshot()); zero outside the frame or before the first frame.
    Pixel pixel(int x, int y) const;
    // Window: keep what each presented frame shows in the whole window, bars included (tests).
    void setCaptureWindow(bool on) { captureWindow_ = on; }
    // A pixel of the last window frame kept, in output pixels from the top-left; zero without one.
    Pixel windowPixel(int x, int y) const;

    // Immediate-mode drawing after the canvases; lower order draws first. Returns an id for removal.
    int addOverlay(int order, std::function<void(Painter&)> draw);
    void removeOverlay(int id);

    // The camera used for the world (the active "MainCamera"), or nullptr.
    Camera* mainCamera() const;

    // The last frame's commands, in drawing order.
    const DrawList& drawList() const { return drawList_; }

    // Keeps every text of each frame drawn from now on as the painter drew it (null: stop). Tests.
    void recordTexts(std::vector<ShownText>* into);

    SpriteCache& sprites() { return *sprites_; }
    TextCache& texts() { return *texts_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }

  private:
    struct Overlay {
        int id;
        int order;
        std::function<void(Painter&)> draw;
    };
    void drawFrame();
    void drawOverlays();
    void captureLastFrame();
    // Window: the canvas texture letterboxed into the window between black bars, then shown.
    void present();

    World* world_ = nullptr;
    bool headless_ = true;
    bool renderEveryFrame_ = false;
    bool skipFrames_ = false;
    int width_, height_;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* target_ = nullptr;     // headless drawing surface
    SDL_Surface* lastFrame_ = nullptr;  // window: pixels read back by screenshot()
    SDL_Texture* canvas_ = nullptr;
    SDL_Surface* windowFrame_ = nullptr;  // window: the last presented frame, when captured
    bool captureWindow_ = false;          // window: the frame at canvas size, before letterboxing
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SdlPainter> painter_;
    DrawList drawList_;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    uint64_t framesDrawn_ = 0;
};

}  // namespace engine
