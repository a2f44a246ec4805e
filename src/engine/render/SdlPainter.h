#pragma once
// Drawing primitives on one SDL_Renderer in screen points (origin bottom-left, y up); converts to SDL's
// top-left, y-down coordinates in one place. The Renderer draws everything through it and hands it to
// overlays as their Painter.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/PreparedImage.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextFit.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;

namespace engine {

class SpriteCache;
class Translator;
struct DrawCommand;

class SdlPainter : public FramePainter {
  public:
    // Texts are drawn as `translator` shows them (none: as they are).
    void setTranslator(Translator* translator) { translator_ = translator; }
    SdlPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, int screenHeight);
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;
    ~SdlPainter() override;

    void fillRect(Rect r, Color c) override;
    void drawText(const std::string& utf8, Vec2 pos, int pixelSize, Color c, int align,
                  float maxWidth = 0) override;
    void drawSprite(const std::string& resourcePath, Rect r, Color c) override;

    void clear(Color c) override;
    // Draws the frame's commands in order.
    void paint(const DrawList& list) override;
    std::pair<int, int> spriteSize(const std::string& resourcePath) override;
    // A sprite (or, for an empty path, a plain quad) of size w x h centred on `centre`, rotated
    // counter-clockwise by `degrees`.
    void drawQuad(const std::string& sprite, Vec2 centre, float w, float h, float degrees, bool flipX,
                  bool flipY, Color c);
    // Part of a sprite (or plain colour): the left `fill` fraction of both the texture and `r`.
    void drawFilled(const std::string& sprite, Rect r, float fill, Color c);
    // The bottom `fill` fraction of both the texture and `r` (a gauge that rises).
    void drawRising(const std::string& sprite, Rect r, float fill, Color c);
    // A nine-slice image filling `r`: `border` source pixels at each edge drawn at `borderScale` points
    // per pixel (less when `r` is too small for them), the middle stretched. Filtered as the sprite is.
    void drawSliced(const std::string& sprite, Rect r, float border, float borderScale, Color c);
    // A strip through `points` with per-point widths and colours (all three the same length).
    void drawStrip(const std::vector<Vec2>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors);
    // Text laid out inside `box`: align/valign -1, 0, 1 for left/bottom, centre, right/top. `stretchX`
    // widens (or narrows) the glyphs and their spacing.
    void drawBlock(const TextCache::Block& b, Rect box, int align, int valign, Color base,
                   float stretchX = 1);

    TextCache& texts() { return texts_; }
    // Keeps every text of each frame painted from now on, as drawn (null: stop). Layout checks.
    void recordTexts(std::vector<ShownText>* into) { record_ = into; }
    // Software rendering onto `surface` (ARGB8888, the renderer's own target; null: none): prepared
    // copies are then also kept as pixels and drawn onto it directly, copying their opaque runs and
    // blending the rest as SDL's blitter would, with the same result and far less work per pixel.
    void setDirectTarget(SDL_Surface* surface);
    // Prepared copies held (tests: what is kept and what is dropped).
    size_t bakedCopies() const { return baked_.size(); }
    // Rows of the last painted frame that were neither cleared nor drawn under the opaque sprites that
    // covered them (tests).
    int coveredRows() const;

  private:
    struct BakedCopy;
    // A UI text that overflows its box, as TextFit draws it; remembered between frames.
    const TextFit::Result& fitted(const std::string& text, int pixelSize, bool bold, bool rich, int wrap, float boxW,
                                  float boxH);
    SDL_Texture* white();
    // Runs draw(pixels, w, h, pitch) on the direct target. False when it cannot be drawn that way (no
    // target, another render target, a clip, nothing to draw).
    template <class Draw>
    bool onDirectTarget(bool empty, Draw draw);
    // Draws `copy` tinted by 0xRRGGBBAA with its top-left at SDL's (x, y), its left `srcW` columns, onto
    // the direct target, as drawing a copy made with that tint would; `times` copies, one under the other.
    bool drawDirect(const BakedCopy& copy, float x, float y, int srcW, uint32_t tint, int times = 1);
    // A sprite of one colour at w x h pixels, tinted, its left `whole.w` columns with their top-left at
    // (whole.x, whole.y), as drawing its copy at that size would draw it. False when it cannot be.
    bool drawUniform(const SpriteCache::Sprite& s, const SDL_FRect& whole, int w, int h, Color c);
    static constexpr int kMinArea = 24 * 24;  // smaller plain copies are cheap enough as they are
    // The same for any kept pixels, modulated by 0xRRGGBBAA.
    bool drawDirect(const PreparedImage& image, float x, float y, int srcW, uint32_t modulation);
    // Draws a baked copy (w x h, its top-left at SDL's x, y) of `s` blended, leaving out the rows and columns
    // the sprite leaves fully transparent and copying its fully opaque rows unblended when `solid` allows it.
    void drawBakedTrimmed(SDL_Texture* copy, const SpriteCache::Sprite& s, int w, int h, int flip, float x,
                          float y, bool solid);
    // The nine pieces of `t` (w x h pixels) into `dst` (SDL coordinates).
    void slicePieces(SDL_Texture* t, int w, int h, int border, float drawn,
                     Rect dst);  // dst: SDL coordinates
    // A nine-slice image at its drawn size with `tint` (0xRRGGBBAA) applied, made once (software rendering
    // only); kept as pixels alone with a direct target.
    BakedCopy* bakedSliced(SDL_Texture* src, int sw, int sh, int border, float drawn, int w, int h, uint32_t tint);
    // Software rendering only: a copy of `src` at w x h pixels with the colour and alpha modulation
    // (and flip) already applied, made once. SDL's software blitter rescales and modulates pixel by
    // pixel on every draw (a modulated blend is about ten times slower than a plain one), so large or
    // tinted sprites are drawn from these copies. With a direct target copies are kept as pixels only,
    // and a changing tint is applied while an untinted copy is blended. Null when not worth it or not
    // possible.
    // `forTint`: the untinted copy a tint is applied to, made whatever its size. `unscaled`: drawn at its
    // own size on whole pixels where SDL's blit gives what a copy gives (then worth a copy when drawn by
    // us, whatever its size).
    BakedCopy* baked(SDL_Texture* src, int w, int h, uint32_t modulation, int flip, bool forTint = false,
                     bool unscaled = false);

    struct BakedKey {
        SDL_Texture* src;
        int w, h;
        uint32_t modulation;
        int flip;
        uint32_t tint = 0xFFFFFFFFu;  // nine-slice copies: the tint in them
        bool operator<(const BakedKey& o) const {
            if (src != o.src) return src < o.src;
            if (w != o.w) return w < o.w;
            if (h != o.h) return h < o.h;
            if (modulation != o.modulation) return modulation < o.modulation;
            if (flip != o.flip) return flip < o.flip;
            return tint < o.tint;
        }
    };
    // Adds a copy to baked_ (sliced_), dropping the least recently drawn ones over the budget.
    BakedCopy* keep(const BakedKey& key, BakedCopy copy, bool sliced = false);
    // At the start of a frame (the clear): copies drawn again since the frame they were made in are
    // young no more.
    void promoteReusedCopies();
    // The oldest young copies over `budget` bytes go.
    void dropYoungCopies(std::map<BakedKey, BakedCopy>& copies, int64_t& bytes, int64_t budget, bool sliced);
    // Destroys a copy's texture (a nine-slice copy: with the copies made from it).
    void dropTexture(SDL_Texture* t, bool sliced);
    // The prepared copy a quad of `s` at `d` (SDL coordinates) is drawn from, and where (`whole`).
    BakedCopy* quadCopy(const SpriteCache::Sprite& s, const SDL_FRect& d, int flip, Color c, SDL_FRect& whole);
    // With a direct target, the frame's clear waits for its commands: rows that opaque sprites drawn by us
    // cover from edge to edge are neither cleared nor drawn before the first of them.
    void findCoveredRows(const DrawList& list);
    void clearUncovered(const DrawList& list);
    // Before `command`: the rows it need not draw.
    void skipCoveredRows(int command);
    // A clear still waiting, done now (drawing outside paint).
    void settleClear();
    bool clearPending_ = false;
    uint8_t clearColor_[3] = {};  // r, g, b
    std::vector<int> coveredFrom_;  // per target row: the first command of those that cover it (none: int max)
    std::vector<uint8_t> skip_;
    const uint8_t* skipRows_ = nullptr;  // what drawing by us leaves out now
    int skipFrom_ = 0;                   // the next command at which skipRows_ changes
    bool software_ = false;
    struct BakedCopy {
        SDL_Texture* texture = nullptr;  // none when drawn from its pixels only
        uint64_t lastUse = 0;
        PreparedImage image;      // its pixels, with a direct target only
        uint32_t tint = 0xFFFFFFFFu;  // the tint in its pixels
        std::array<uint32_t, 4> recentTints{};  // untinted: the last tints it was drawn with
        uint64_t madeFrame = 0, lastFrame = 0;
        bool young = true;  // not drawn again since the frame it was made in
    };
    std::map<BakedKey, BakedCopy> baked_;
    std::map<BakedKey, BakedCopy> sliced_;  // software: nine-slice images at their drawn size
    // Budgets, in bytes: the frames of a fight's animations, a few panels.
    static constexpr int64_t kBakedBytes = 20 << 20, kSlicedBytes = 4 << 20;
    static constexpr int64_t kYoungBakedBytes = 4 << 20, kYoungSlicedBytes = 2 << 20;  // of which young
    int64_t bakedBytes_ = 0;
    int64_t slicedBytes_ = 0;
    uint64_t frame_ = 0;  // frames begun (clears)
    uint64_t useClock_ = 0;
    SDL_Renderer* sdl_;
    SpriteCache& sprites_;
    TextCache& texts_;
    float screenH_;
    SDL_Texture* white_ = nullptr;
    SDL_Surface* direct_ = nullptr;
    Translator* translator_ = nullptr;
    std::unordered_map<std::string, TextFit::Result> fits_;
    std::vector<ShownText>* record_ = nullptr;
};

}  // namespace engine
