#pragma once
// Drawing primitives on one SDL_Renderer in screen points (origin bottom-left, y up); converts to SDL's
// top-left, y-down coordinates in one place. The Renderer draws everything through it and hands it to
// overlays as their Painter.

#include <map>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SpriteCache;

class SdlPainter : public Painter {
  public:
    SdlPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, int screenHeight);
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;
    ~SdlPainter() override;

    void fillRect(Rect r, Color c) override;
    void drawText(const std::string& utf8, Vec2 pos, int pixelSize, Color c, int align) override;
    void drawSprite(const std::string& resourcePath, Rect r, Color c) override;

    void clear(Color c);
    // A sprite (or, for an empty path, a plain quad) of size w x h centred on `centre`, rotated
    // counter-clockwise by `degrees`.
    void drawQuad(const std::string& sprite, Vec2 centre, float w, float h, float degrees, bool flipX,
                  bool flipY, Color c);
    // Part of a sprite (or plain colour): the left `fill` fraction of both the texture and `r`.
    void drawFilled(const std::string& sprite, Rect r, float fill, Color c);
    // A strip through `points` with per-point widths and colours (all three the same length).
    void drawStrip(const std::vector<Vec2>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors);
    // Text laid out inside `box`: align/valign -1, 0, 1 for left/bottom, centre, right/top. `stretchX`
    // widens (or narrows) the glyphs and their spacing.
    void drawBlock(const TextCache::Block& b, Rect box, int align, int valign, Color base,
                   float stretchX = 1);

    TextCache& texts() { return texts_; }

  private:
    SDL_Texture* white();
    // Software rendering only: a copy of `src` scaled to w x h pixels, made once, so large sprites drawn
    // at a fixed size (backgrounds, panels) are copied instead of rescaled every frame. Null when not
    // worth it or not possible.
    SDL_Texture* prescaled(SDL_Texture* src, int w, int h);
    struct ScaledKey {
        SDL_Texture* src;
        int w, h;
        bool operator<(const ScaledKey& o) const {
            return src != o.src ? src < o.src : w != o.w ? w < o.w : h < o.h;
        }
    };
    bool software_ = false;
    std::map<ScaledKey, SDL_Texture*> scaled_;
    SDL_Renderer* sdl_;
    SpriteCache& sprites_;
    TextCache& texts_;
    float screenH_;
    SDL_Texture* white_ = nullptr;
};

}  // namespace engine
