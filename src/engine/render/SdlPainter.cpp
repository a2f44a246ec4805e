/*
 * Draws a DrawList, or single shapes, sprites and texts, through an SDL renderer, turning y-up
 * screen points into SDL's y-down pixels with screenH_. On a software renderer with render targets
 * it keeps ready-scaled copies of sprites in two caches, baked_ and sliced_, and with a direct
 * target set it blends their pixels onto that surface itself. clear opens a frame: it advances
 * frame_, by which copies age, and with a direct target it only notes the colour. paint then
 * clears and draws just the rows that later opaque sprites do not hide, while a draw made outside
 * paint settles the pending clear first.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/text/Translator.h"

namespace engine {
namespace {

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The range tests come first because
// converting a float that does not fit the integer type is undefined.
Uint8 byte(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color sdlColor(Color c) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Written as a negation so that a NaN alpha counts as invisible too. It tests the float, so an
// alpha of 0.001 passes although it rounds to byte 0.
bool invisible(Color c) {
    return !(c.a > 0);
}

// Red sits in the top byte and alpha in the lowest; opaque white is 0xFFFFFFFF, which the copies
// use to mean untinted. Working on the rounded bytes lets colours that would draw alike share one
// cached copy.
uint32_t packed(Color c) {
    SDL_Color k = sdlColor(c);
    return uint32_t(k.r) << 24 | uint32_t(k.g) << 16 | uint32_t(k.b) << 8 | k.a;
}

// Drawn by SDL at `d` (a sprite's own size at whole pixels), `s` gives what blending a copy of it gives: when
// it is copied unblended (opaque) or blended from the copy's own pixel layout (SDL's blend from other
// layouts rounds differently).
bool blitsAsCopy(const SpriteCache::Sprite& s, const SDL_FRect& d, bool opaqueDraw) {
    if (d.x != std::floor(d.x) || d.y != std::floor(d.y)) return false;
    if (d.w != static_cast<float>(s.width) || d.h != static_cast<float>(s.height)) return false;
    Uint32 format = 0;
    // The texture's format is queried only for a blended draw, and a failed query counts as no.
    return opaqueDraw || (SDL_QueryTexture(s.texture, &format, nullptr, nullptr, nullptr) == 0 &&
                          format == SDL_PIXELFORMAT_ARGB8888);
}

// SDL keeps the modulation on the texture until it is set again, so code that draws straight from
// a shared texture has to call this before its own draw.
void modulate(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts, int screenHeight)
    : sdl_(renderer), sprites_(sprites), texts_(texts), screenH_(static_cast<float>(screenHeight)) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Both flags are needed, as the copies are rendered into target textures. Without them baked
    // returns null, no direct target is accepted and drawing goes through ordinary SDL copies.
    // info is read only after the query has succeeded.
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

// The copies and the white texture are owned here, the renderer is not. This has to run while the
// renderer still exists, because SDL destroys a renderer's textures along with it. Copies kept as
// pixels alone have a null texture.
SdlPainter::~SdlPainter() {
    if (white_) SDL_DestroyTexture(white_);
    for (auto& [key, copy] : baked_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    for (auto& [key, copy] : sliced_)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
}

void SdlPainter::setDirectTarget(SDL_Surface* surface) {
    // The pixels are written as 32-bit ARGB words, so another format, a null surface or a renderer
    // without software_ turns direct drawing off. The surface is borrowed: it must outlive its use
    // here and be the one the renderer draws on, since both kinds of draw are mixed within a
    // frame.
    direct_ = software_ && surface && surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
}

// Runs draw on the surface's own pixels and tells whether it did; on false the caller falls back
// to SDL. A render target or clip rectangle refuses it, because raw writes would ignore both. The
// pitch is handed over in pixels, not bytes: 5120 bytes become 1280.
template <class Draw>
bool SdlPainter::onDirectTarget(bool empty, Draw draw) {
    if (!direct_ || empty || SDL_GetRenderTarget(sdl_) || SDL_RenderIsClipEnabled(sdl_)) return false;
    SDL_RenderFlush(sdl_);  // what SDL still holds queued lands first
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return false;
    draw(static_cast<uint32_t*>(direct_->pixels), direct_->w, direct_->h, direct_->pitch / 4);
    if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
    return true;
}

// Blends a cached copy onto the direct target. times repeats it downwards, one image height
// further each time, so a one-row strip with times 720 fills 720 rows. skipRows_ carries the mask
// of rows that a later command hides. A copy made with some other tint is refused.
bool SdlPainter::drawDirect(const BakedCopy& copy, float x, float y, int srcW, uint32_t tint, int times) {
    // Pixels with this tint already, or untinted ones to tint now.
    if (copy.tint != tint && copy.tint != 0xFFFFFFFFu) return false;
    // The copy carries the tint already; blending it with white keeps the tint from being applied
    // twice.
    if (copy.tint == tint) tint = 0xFFFFFFFFu;
    // SDL truncates a drawn position to whole pixels; ours are already whole.
    return onDirectTarget(copy.image.empty(), [&](uint32_t* px, int w, int h, int pitch) {
        for (int i = 0; i < times; ++i)
            copy.image.blendTintedOnto(px, w, h, pitch, static_cast<int>(x),
                                       static_cast<int>(y) + i * copy.image.height(), srcW, tint, skipRows_);
    });
}

bool SdlPainter::drawUniform(const SpriteCache::Sprite& s, const SDL_FRect& whole, int iw, int ih, Color c) {
    // What a copy of it at its drawn size would hold is one pixel throughout: a strip of a few rows,
    // drawn down the rectangle, gives the same pixels without a copy the size of the screen.
    const int rows = direct_ ? 1 : std::min(ih, 16);
    // forTint is set so that baked makes the strip even for an untinted draw, which it could
    // otherwise decline as too small to be worth a copy. The strip has the full width iw; a
    // partial fill uses its left drawW columns.
    BakedCopy* strip = baked(s.texture, iw, rows, packed(c), 0, true);
    if (!strip) return false;
    const int drawW = static_cast<int>(whole.w);
    if (direct_ && strip->image.height() == 1 && drawDirect(*strip, whole.x, whole.y, drawW, packed(c), ih))
        return true;
    SDL_Texture* t = strip->texture;
    if (!t) return false;
    SDL_SetTextureBlendMode(t, s.opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The last step takes only the rows left over: a height of 40 with 16-row strips is drawn as
    // 16, 16 and 8.
    for (int y = 0; y < ih; y += rows) {
        const int n = std::min(rows, ih - y);
        const SDL_Rect from{0, 0, drawW, n};
        const SDL_FRect to{whole.x, whole.y + static_cast<float>(y), static_cast<float>(drawW), static_cast<float>(n)};
        SDL_RenderCopyF(sdl_, t, &from, &to);
    }
    return true;
}

// Text pieces come this way. They have no tinted copies to choose from, so the colour goes along
// as modulation and is applied during the blend.
bool SdlPainter::drawDirect(const PreparedImage& image, float x, float y, int srcW, uint32_t modulation) {
    return onDirectTarget(image.empty(), [&](uint32_t* px, int w, int h, int pitch) {
        image.blendOnto(px, w, h, pitch, static_cast<int>(x), static_cast<int>(y), srcW, modulation, skipRows_);
    });
}

// Runs from clear, after frame_ has advanced. A copy made in frame 10 and drawn again in frame 11
// stops being young at the clear that opens frame 12; from then on it no longer counts towards the
// small budget of dropYoungCopies, only towards the full one in keep.
void SdlPainter::promoteReusedCopies() {
    for (auto* copies : {&baked_, &sliced_})
        for (auto& [key, c] : *copies)
            if (c.young && c.lastFrame > c.madeFrame) c.young = false;
}

void SdlPainter::dropYoungCopies(std::map<BakedKey, BakedCopy>& copies, int64_t& bytes, int64_t budget, bool sliced) {
    // Copies not drawn again after the frame they were made in (a step of a fade, of a panel opening,
    // of a growing title) share a small budget of their own, the oldest going first once a frame has
    // passed without them: one-off sizes and tints do not push out the copies drawn every frame.
    for (;;) {
        // The sum is taken afresh on each pass, as the pass before may have erased a copy. A copy
        // counts four bytes a pixel whether it is held as a texture or as pixels: 256x128 counts
        // 131072.
        int64_t young = 0;
        auto oldest = copies.end();
        for (auto i = copies.begin(); i != copies.end(); ++i) {
            if (!i->second.young) continue;
            young += int64_t(i->first.w) * i->first.h * 4;
            // Drawn in this frame or the last, it may yet be drawn again.
            if (i->second.lastFrame + 1 < frame_ &&
                (oldest == copies.end() || i->second.lastUse < oldest->second.lastUse))
                oldest = i;
        }
        // The budget may stay exceeded: when the young copies were all drawn in this frame or the
        // last, there is no candidate and the loop has to end here.
        if (young <= budget || oldest == copies.end()) return;
        bytes -= int64_t(oldest->first.w) * oldest->first.h * 4;
        if (oldest->second.texture) dropTexture(oldest->second.texture, sliced);
        copies.erase(oldest);
    }
}

// Destroys the texture of a copy that is leaving its cache. The caller erases the map entry itself
// and adjusts the byte count of that cache.
void SdlPainter::dropTexture(SDL_Texture* t, bool sliced) {
    if (sliced) {
        // Copies made from this one go with it: a new texture may reuse its address.
        for (auto i = baked_.begin(); i != baked_.end();) {
            // drawSliced hands textures from sliced_ to baked as sources, so baked_ can hold keys
            // with this address. Left in place, such an entry would be found for an unrelated
            // texture created later at the same address, and the wrong picture drawn.
            if (i->first.src != t) {
                ++i;
                continue;
            }
            bakedBytes_ -= int64_t(i->first.w) * i->first.h * 4;
            if (i->second.texture) SDL_DestroyTexture(i->second.texture);
            i = baked_.erase(i);
        }
    }
    SDL_DestroyTexture(t);
}

// Stores a newly made copy after making room for it, and returns a pointer into the map. std::map
// does not move its elements, so the pointer stays good until that entry is erased, which a later
// call may do; callers use it for the draw in hand and do not store it.
SdlPainter::BakedCopy* SdlPainter::keep(const BakedKey& key, BakedCopy copy, bool sliced) {
    std::map<BakedKey, BakedCopy>& copies = sliced ? sliced_ : baked_;
    int64_t& bytes = sliced ? slicedBytes_ : bakedBytes_;
    // Over the budget: the least recently drawn go, never one drawn for the draw in hand.
    const int64_t size = int64_t(key.w) * key.h * 4;
    while (bytes + size > (sliced ? kSlicedBytes : kBakedBytes)) {
        auto oldest = copies.end();
        for (auto i = copies.begin(); i != copies.end(); ++i)
            if (i->second.lastUse < useClock_ && (oldest == copies.end() || i->second.lastUse < oldest->second.lastUse))
                oldest = i;
        // Nothing older is left to drop, so the new copy is kept over the budget rather than
        // refused.
        if (oldest == copies.end()) break;
        bytes -= int64_t(oldest->first.w) * oldest->first.h * 4;
        if (oldest->second.texture) dropTexture(oldest->second.texture, sliced);
        copies.erase(oldest);
    }
    BakedCopy& made = copies[key];
    made = std::move(copy);
    // Equal frames mark the copy as not yet reused. They also protect it from the dropYoungCopies
    // call below, which passes over copies drawn in the current frame; the pointer returned
    // therefore stays valid.
    made.madeFrame = made.lastFrame = frame_;
    bytes += size;
    dropYoungCopies(copies, bytes, sliced ? kYoungSlicedBytes : kYoungBakedBytes, sliced);
    return &made;
}

// Finds or makes the copy of src at w x h with the given tint and flip. Null tells the caller to
// draw src itself through SDL. forTint asks for a copy where a plain draw would do without one;
// unscaled says that the sprite lands at its own size on whole pixels.
SdlPainter::BakedCopy* SdlPainter::baked(SDL_Texture* src, int w, int h, uint32_t modulation, int flip,
                                         bool forTint, bool unscaled) {
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    if (!software_ || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(src, nullptr, nullptr, &tw, &th) != 0) return nullptr;
    const bool plain = modulation == kWhite && flip == 0;
    // Drawn by us, a sprite at its own size on whole pixels is cheaper from its pixels than blitted by
    // SDL, and lands on the same pixels.
    const bool own = direct_ && unscaled && tw == w && th == h;
    // An untinted, unflipped sprite gets no copy when its area is under kMinArea or it is already
    // at the drawn size, as a copy would save little or nothing there.
    if (plain && !forTint && !own && (w * h < kMinArea || (tw == w && th == h))) return nullptr;
    // The clock moves with each request that gets this far, so lastUse orders the copies by
    // recency and keep can tell the ones in use now, whose lastUse equals the clock, from older
    // ones.
    ++useClock_;
    if (auto it = baked_.find({src, w, h, modulation, flip}); it != baked_.end()) {
        it->second.lastUse = useClock_;
        it->second.lastFrame = frame_;
        return &it->second;
    }
    // Drawn onto the frame by us, the scaled copy is kept untinted and a tint applied while it is
    // blended: a fade or a pulsing glow then makes no copies. A tint asked for again among the last
    // few gets a tinted copy of its own, made from the untinted pixels, so a steady one costs no more per draw
    // than a plain sprite.
    if (direct_ && modulation != kWhite) {
        // The inner call asks for white, so it does not come back to this branch. It also sets the
        // base's lastUse to the current clock, which stops the keep below from evicting the base.
        BakedCopy* base = baked(src, w, h, kWhite, flip, true);
        if (!base || base->image.empty()) return base;
        auto& recent = base->recentTints;
        // The first request for a tint is noted and served from the base. The next one, if the
        // tint is still listed, falls through and gets its own copy; a fade, whose tint differs at
        // each step, stays on the base.
        if (std::find(recent.begin(), recent.end(), modulation) == recent.end()) {
            // Moves the entries one place back, losing the oldest, to free the front for the new
            // tint. It copies backwards because source and destination overlap.
            std::copy_backward(recent.begin(), recent.end() - 1, recent.end());
            recent[0] = modulation;
            return base;
        }
        return keep({src, w, h, modulation, flip}, {nullptr, useClock_, base->image.tinted(modulation), modulation});
    }
    SDL_Texture* copy = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // The render target and src's modulation and blend mode are remembered here and put back on
    // success and failure alike, since src is shared with other draws and the caller may be
    // drawing into a target of its own.
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    Uint8 r, g, b, a;
    SDL_BlendMode mode;
    SDL_GetTextureColorMod(src, &r, &g, &b);
    SDL_GetTextureAlphaMod(src, &a);
    SDL_GetTextureBlendMode(src, &mode);
    SDL_SetTextureColorMod(src, Uint8(modulation >> 24), Uint8(modulation >> 16), Uint8(modulation >> 8));
    SDL_SetTextureAlphaMod(src, Uint8(modulation));
    // Unblended, so that the copy receives src's tinted pixels with their alpha as they are
    // instead of a mix with the undefined contents of the new texture.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    bool ok =
        SDL_SetRenderTarget(sdl_, copy) == 0 &&
        SDL_RenderCopyEx(sdl_, src, nullptr, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(flip)) == 0;
    PreparedImage image;
    // SDL_RenderReadPixels reads the current target, so this has to happen before the old target
    // is set again. If reading fails, image stays empty and the texture is kept as the copy.
    if (ok && direct_) {
        std::vector<uint32_t> pixels(size_t(w) * h);
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0)
            image = PreparedImage(std::move(pixels), w, h);
    }
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetTextureColorMod(src, r, g, b);
    SDL_SetTextureAlphaMod(src, a);
    SDL_SetTextureBlendMode(src, mode);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    if (!image.empty()) {  // its pixels are all that is drawn
        SDL_DestroyTexture(copy);
        copy = nullptr;
    }
    // The modulation is stored as the copy's tint too, which is how drawDirect knows what has been
    // applied already.
    return keep({src, w, h, modulation, flip}, {copy, useClock_, std::move(image), modulation});
}

// Blends a copy without its transparent margins and, when solid says the draw has full alpha,
// writes its opaque middle unblended, which is cheaper. The extents in s are in image pixels and
// unflipped, so w, h and flip must be those the copy was made with.
void SdlPainter::drawBakedTrimmed(SDL_Texture* copy, const SpriteCache::Sprite& s, int w, int h, int flip,
                                  float x, float y, bool solid) {
    auto blit = [&](int x0, int y0, int x1, int y1, SDL_BlendMode mode) {
        if (x1 <= x0 || y1 <= y0) return;
        SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
        SDL_FRect dst{x + static_cast<float>(x0), y + static_cast<float>(y0), static_cast<float>(src.w),
                      static_cast<float>(src.h)};
        SDL_SetTextureBlendMode(copy, mode);
        SDL_RenderCopyF(sdl_, copy, &src, &dst);
    };
    // An unmeasured sprite has no known extents, so the whole copy is blended.
    if (!s.measured || s.width <= 0 || s.height <= 0) return blit(0, 0, w, h, SDL_BLENDMODE_BLEND);
    if (s.visibleW <= 0 || s.visibleH <= 0) return;  // nothing to see
    // Image pixels to copy pixels, with a margin for what scaling smears across an edge.
    const float kx = static_cast<float>(w) / static_cast<float>(s.width);
    const float ky = static_cast<float>(h) / static_cast<float>(s.height);
    // The margin grows with the scale: at double size it is 2 + 1 = 3 copy pixels, at half size 1
    // + 1 = 2.
    const int mx = static_cast<int>(std::ceil(kx)) + 1, my = static_cast<int>(std::ceil(ky)) + 1;
    // Maps a stretch of image pixels to copy pixels, widening the visible extent and narrowing the
    // solid one, so that doubtful edge pixels are blended. With from 10, len 20, k 2, margin 3 and
    // size 100 the visible span is 17..63 and the solid one 23..57; mirrored, the visible one
    // becomes 37..83.
    auto span = [](int from, int len, float k, int margin, int size, bool mirrored, bool inner) {
        int a = static_cast<int>(std::floor(static_cast<float>(from) * k));
        int b = static_cast<int>(std::ceil(static_cast<float>(from + len) * k));
        a = inner ? a + margin : a - margin;
        b = inner ? b - margin : b + margin;
        a = std::clamp(a, 0, size);
        b = std::clamp(b, 0, size);
        return mirrored ? std::pair{size - b, size - a} : std::pair{a, b};
    };
    const bool fx = flip & SDL_FLIP_HORIZONTAL, fy = flip & SDL_FLIP_VERTICAL;
    auto [vx0, vx1] = span(s.visibleX, s.visibleW, kx, mx, w, fx, false);
    auto [vy0, vy1] = span(s.visibleY, s.visibleH, ky, my, h, fy, false);
    if (!solid || s.solidH <= 0) return blit(vx0, vy0, vx1, vy1, SDL_BLENDMODE_BLEND);
    // The solid rows are taken as opaque over the whole visible width, so the columns come from
    // visibleX and visibleW again, this time narrowed.
    auto [sx0, sx1] = span(s.visibleX, s.visibleW, kx, mx, w, fx, true);
    auto [sy0, sy1] = span(s.solidY, s.solidH, ky, my, h, fy, true);
    // In a small copy the two margins can meet and leave no solid middle; the visible part is then
    // blended in one piece.
    if (sx1 <= sx0 || sy1 <= sy0) return blit(vx0, vy0, vx1, vy1, SDL_BLENDMODE_BLEND);
    // The five pieces tile the visible rectangle without overlapping. A translucent pixel covered
    // by two blended pieces would come out too strong. blit drops the empty ones.
    blit(vx0, vy0, vx1, sy0, SDL_BLENDMODE_BLEND);  // above the solid rows
    blit(vx0, sy1, vx1, vy1, SDL_BLENDMODE_BLEND);  // below them
    blit(vx0, sy0, sx0, sy1, SDL_BLENDMODE_BLEND);  // their left and right edges
    blit(sx1, sy0, vx1, sy1, SDL_BLENDMODE_BLEND);
    blit(sx0, sy0, sx1, sy1, SDL_BLENDMODE_NONE);  // fully opaque: copied
}

// One white pixel, made when first asked for and kept until the destructor; modulation gives it
// the wanted colour. On failure it returns null and the next call tries again.
SDL_Texture* SdlPainter::white() {
    if (!white_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white_ = SDL_CreateTextureFromSurface(sdl_, s);
        SDL_FreeSurface(s);
        if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
    return white_;
}

void SdlPainter::clear(Color c) {
    // frame_ has to advance before promoteReusedCopies and any draw, as the age of a copy is
    // measured against it. Without a clear per frame, young copies would not age.
    ++frame_;
    promoteReusedCopies();
    SDL_Color k = sdlColor(c);
    // Set even when the clear is put off, because clearUncovered may call SDL_RenderClear with the
    // draw colour left here. The alpha of c is ignored: a cleared frame is opaque.
    SDL_SetRenderDrawColor(sdl_, k.r, k.g, k.b, 255);
    if (direct_) {  // cleared when the frame is painted or drawn on, where its sprites leave rows to see
        clearPending_ = true;
        clearColor_[0] = k.r;
        clearColor_[1] = k.g;
        clearColor_[2] = k.b;
        return;
    }
    SDL_RenderClear(sdl_);
}

// Looks up, or works out with TextFit, how a text that is too large for its box is to be shown.
// The reference points into fits_, and a later call may empty that cache, so it should be used up
// before the next call.
const TextFit::Result& SdlPainter::fitted(const std::string& text, int pixelSize, bool bold, bool rich, int wrap,
                                         float boxW, float boxH) {
    std::string key = text;
    // Keeps the text apart from the numbers: without it "a1" at size 2 and "a" at size 12 would
    // build the same key. What follows are the other inputs of the fit, since a change in any of
    // them can change the result.
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + (rich ? "t" : "p") + std::to_string(wrap) + "/" +
           std::to_string(boxW) + "x" + std::to_string(boxH);
    auto it = fits_.find(key);
    if (it != fits_.end()) return it->second;
    if (fits_.size() > 4096) fits_.clear();  // texts that change every frame (timers) do not pile up
    TextFit::Result r = TextFit::fit(text, pixelSize, wrap, boxW, boxH, rich, [&](const std::string& t, int size, int w) {
        return texts_.measure(t, size, bold, rich, w);
    });
    return fits_.emplace(std::move(key), std::move(r)).first->second;
}

// Draws the commands in order, later ones over earlier ones. The pending clear comes first, as it
// also works out which rows are hidden; each command then gets the row mask that belongs to its
// index.
void SdlPainter::paint(const DrawList& list) {
    if (record_) record_->clear();
    if (clearPending_) clearUncovered(list);
    int index = 0;
    for (const DrawCommand& c : list.commands()) {
        // Called for commands of every kind, as the indices stored in coveredFrom_ count the whole
        // list, not only the quads.
        skipCoveredRows(index++);
        switch (c.kind) {
            case DrawCommand::Kind::Quad:
                drawQuad(*c.sprite, c.centre, c.w, c.h, c.degrees, c.flipX, c.flipY, c.color);
                break;
            case DrawCommand::Kind::Strip: {
                const DrawStrip& s = list.strip(c.strip);
                drawStrip(s.points, s.widths, s.colors);
                break;
            }
            case DrawCommand::Kind::Image:
                // Only a partial vertical fill needs drawRising; a full image is the same either
                // way and goes through drawFilled with its cached copies.
                if (c.fillVertical && c.fill < 1)
                    drawRising(*c.sprite, c.box, c.fill, c.color);
                else
                    drawFilled(*c.sprite, c.box, c.fill, c.color);
                break;
            case DrawCommand::Kind::Sliced:
                drawSliced(*c.sprite, c.box, c.slice, c.sliceScale, c.color);
                break;
            case DrawCommand::Kind::Text: {
                const std::string& shown = translator_ ? translator_->shown(*c.text, c.pieces) : *c.text;
                const TextCache::Block* b = &texts_.layout(shown, c.pixelSize, c.bold, c.richText, c.wrap);
                const std::string* drawn = &shown;
                int size = c.pixelSize;
                bool fits = true, cut = false;
                // Layout knows nothing of the stretch, so the box is converted instead: 200 wide
                // at stretch 0.5 leaves room for 400 of unstretched text.
                const float boxW = c.box.w / c.stretch;
                // The text is first laid out at the size asked for; only when that overflows the
                // box is the fit looked up and the text laid out a second time.
                if (!TextFit::fits({b->width, static_cast<int>(b->lines.size()), b->lineSkip}, size, boxW, c.box.h)) {
                    const TextFit::Result& f = fitted(shown, c.pixelSize, c.bold, c.richText, c.wrap, boxW, c.box.h);
                    b = &texts_.layout(f.text, f.pixelSize, c.bold, c.richText, f.wrapWidth);
                    drawn = &f.text;
                    size = f.pixelSize;
                    fits = f.fits;
                    cut = f.cut;
                }
                drawBlock(*b, c.box, c.align, c.valign, c.color, c.stretch);
                if (record_ && !b->lines.empty()) {
                    // One line skip between neighbouring lines plus the glyph size of the last:
                    // three lines with skip 30 and size 24 give 84.
                    const float height = static_cast<float>((b->lines.size() - 1) * b->lineSkip + size);
                    record_->push_back({c.source, *c.text, *drawn, c.box, static_cast<float>(b->width) * c.stretch, height,
                                        size, c.pixelSize, fits, cut});
                }
                break;
            }
        }
    }
    // The mask holds for this list alone. Left set, it would make later direct draws leave out
    // rows that nothing covers any more.
    skipRows_ = nullptr;
    skipFrom_ = std::numeric_limits<int>::max();
}

std::pair<int, int> SdlPainter::spriteSize(const std::string& resourcePath) {
    const SpriteCache::Sprite& sp = sprites_.get(resourcePath);
    return {sp.width, sp.height};
}

void SdlPainter::fillRect(Rect r, Color c) {
    settleClear();
    if (invisible(c) || r.w <= 0 || r.h <= 0) return;
    SDL_Color k = sdlColor(c);
    SDL_SetRenderDrawColor(sdl_, k.r, k.g, k.b, k.a);
    // r.y is the bottom edge, SDL wants the top one: with a screen height of 720, y 100 and h 50
    // give 720 - 100 - 50 = 570.
    SDL_FRect d{r.x, screenH_ - r.y - r.h, r.w, r.h};
    // An opaque colour covers what is below: a plain fill gives the same pixels as a blend, far cheaper.
    if (k.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(sdl_, &d);
    // Later translucent fills count on the blend mode set in the constructor, so it is put back at
    // once.
    if (k.a == 255) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::drawSprite(const std::string& resourcePath, Rect r, Color c) {
    drawFilled(resourcePath, r, 1, c);
}

// Shows the lower part of a sprite, growing upwards from the bottom edge of r as fill goes from 0
// to 1. Source and destination are cut by the same share, so the picture is revealed rather than
// squeezed.
void SdlPainter::drawRising(const std::string& sprite, Rect r, float fill, Color c) {
    settleClear();
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (invisible(c) || !(fill > 0) || r.w <= 0 || r.h <= 0) return;
    if (sprite.empty()) {
        fillRect({r.x, r.y, r.w, r.h * fill}, c);
        return;
    }
    const SpriteCache::Sprite& s = sprites_.get(sprite);
    if (!s.texture) return;
    // Few and small (gauges): the texture's bottom rows, without the baked copies of drawFilled.
    const int rows = std::max(1, static_cast<int>(std::lround(s.height * fill)));
    // The source rectangle starts below the rows left out: a sprite 40 high at fill 0.25 shows 10
    // rows from row 30 on. A tiny fill still takes one row.
    SDL_Rect src{0, s.height - rows, s.width, rows};
    SDL_FRect d{r.x, screenH_ - r.y - r.h * fill, r.w, r.h * fill};
    modulate(s.texture, c);
    SDL_SetTextureBlendMode(s.texture, s.opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl_, s.texture, &src, &d);
}

// Shows the left part of a sprite, using the cheapest way that applies: a strip for a sprite of
// one colour, a cached copy blended directly, that copy's texture through SDL, and last the sprite
// itself scaled by SDL. A step that cannot draw leads on to the next.
void SdlPainter::drawFilled(const std::string& sprite, Rect r, float fill, Color c) {
    settleClear();
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (invisible(c) || !(fill > 0) || r.w <= 0 || r.h <= 0) return;
    if (sprite.empty()) {
        fillRect({r.x, r.y, r.w * fill, r.h}, c);
        return;
    }
    const SpriteCache::Sprite& s = sprites_.get(sprite);
    if (!s.texture) return;
    SDL_FRect d{r.x, screenH_ - r.y - r.h, r.w * fill, r.h};
    int iw = static_cast<int>(std::lround(r.w)), ih = static_cast<int>(std::lround(r.h));
    const bool unscaled = fill >= 1 && blitsAsCopy(s, d, s.opaque && c.a >= 1);
    // True for a tinted draw or a large scaled one, the cases in which baked would make a
    // full-size copy. Only there does a strip save anything; other uniform sprites take the
    // ordinary way.
    const bool copied = packed(c) != 0xFFFFFFFFu || (iw * ih >= kMinArea && !(iw == s.width && ih == s.height));
    if (software_ && s.uniform && copied && iw <= 4096 && ih <= 4096) {
        // The filled width is rounded, but not below one pixel: 200 at fill 0.333 gives 67.
        const float drawW = static_cast<float>(std::max(1, static_cast<int>(std::lround(iw * fill))));
        if (drawUniform(s, {std::round(d.x), std::round(d.y), drawW, static_cast<float>(ih)}, iw, ih, c)) return;
    }
    // The copy is looked up by the whole size, not the filled part, so a bar whose fill keeps
    // changing goes on using one copy.
    if (BakedCopy* prepared = baked(s.texture, iw, ih, packed(c), 0, false, unscaled)) {
        // The copy is the whole image at its drawn size: the fill takes its left part.
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(iw * fill))), ih};
        const SDL_FRect whole = {std::round(d.x), std::round(d.y), static_cast<float>(src.w), static_cast<float>(ih)};
        if (drawDirect(*prepared, whole.x, whole.y, src.w, packed(c))) return;
        if (SDL_Texture* copy = prepared->texture) {
            d = whole;
            // drawBakedTrimmed works from the extents of the complete image, so a partly filled
            // one is blended through its source rectangle below instead.
            if (fill >= 1 && !(s.opaque && c.a >= 1)) {
                drawBakedTrimmed(copy, s, iw, ih, 0, d.x, d.y, c.a >= 1);
                return;
            }
            SDL_SetTextureBlendMode(copy, s.opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(sdl_, copy, &src, &d);
            return;
        }
    }
    // No copy is available, so the cut is made in the sprite's own pixels: 256 wide at fill 0.5
    // takes the left 128, which SDL scales to d.
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(s.width * fill))), s.height};
    modulate(s.texture, c);
    // Set on every draw: the texture is shared, and an opaque world sprite may have left it unblended.
    SDL_SetTextureBlendMode(s.texture, s.opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl_, s.texture, fill < 1 ? &src : nullptr, &d);
}

// Draws a frame as nine pieces: corners of b source pixels become d wide and high, the edges
// stretch in one direction and the middle in both. A 64-wide source with b 16 splits into 16, 32
// and 16; with d 16 on a width of 200 these land on 16, 168 and 16.
void SdlPainter::slicePieces(SDL_Texture* t, int w, int h, int b, float d, Rect dst) {
    const int sx[4] = {0, b, w - b, w}, sy[4] = {0, b, h - b, h};
    const float dx[4] = {dst.x, dst.x + d, dst.x + dst.w - d, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + d, dst.y + dst.h - d, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_FRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A piece can be empty, for instance the middle one when b is half the image's width
            // or d half the drawn one.
            if (src.w <= 0 || src.h <= 0 || !(to.w > 0) || !(to.h > 0)) continue;
            SDL_RenderCopyF(sdl_, t, &src, &to);
        }
}

// Finds or makes a whole frame of w x h, assembled from its nine pieces, in the cache sliced_. As
// in baked, null means that there is no copy and the caller has to draw the pieces itself.
SdlPainter::BakedCopy* SdlPainter::bakedSliced(SDL_Texture* src, int sw, int sh, int b, float d, int w, int h,
                                               uint32_t tint) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // The border takes the place that baked gives the modulation, and the tint has a field of its
    // own. d is kept in steps of 1/64, so 12.5 is stored as 800 and smaller differences share a
    // copy.
    const BakedKey key{src, w, h, uint32_t(b), static_cast<int>(std::lround(d * 64)), tint};
    ++useClock_;
    if (auto it = sliced_.find(key); it != sliced_.end()) {
        it->second.lastUse = useClock_;
        it->second.lastFrame = frame_;
        return &it->second;
    }
    SDL_Texture* copy = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(src, &mode);
    // SDL stretches the pieces first and modulates what it stretched: tinted here, they come out as a
    // tinted copy of the untinted image would, with no untinted copy kept beside it.
    SDL_SetTextureColorMod(src, Uint8(tint >> 24), Uint8(tint >> 16), Uint8(tint >> 8));
    SDL_SetTextureAlphaMod(src, Uint8(tint));
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    bool ok = SDL_SetRenderTarget(sdl_, copy) == 0;
    PreparedImage image;
    if (ok) {
        // Pieces that are empty get skipped, and a new target texture has undefined contents, so
        // it is made fully transparent before the pieces are drawn.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        slicePieces(src, sw, sh, b, d, {0, 0, float(w), float(h)});
        // Drawn onto the frame by us, the pixels are all that is kept, tinted while they are blended.
        std::vector<uint32_t> pixels;
        if (direct_) pixels.resize(size_t(w) * h);
        if (direct_ && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0)
            image = PreparedImage(std::move(pixels), w, h);
    }
    SDL_SetRenderTarget(sdl_, target);
    SDL_SetTextureBlendMode(src, mode);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    if (!image.empty()) {
        SDL_DestroyTexture(copy);
        copy = nullptr;
    }
    return keep(key, {copy, useClock_, std::move(image), tint}, true);
}

void SdlPainter::drawSliced(const std::string& sprite, Rect r, float border, float borderScale, Color c) {
    settleClear();
    if (invisible(c) || r.w <= 0 || r.h <= 0) return;
    const SpriteCache::Sprite& s = sprites_.get(sprite);
    if (!s.texture) return;
    // At most half the shorter side, so that opposite corners do not overlap in the source. d is
    // held to half the box likewise: b 16 at scale 2 in a box 40 wide and higher than that gives
    // 20, not 32.
    const int b = static_cast<int>(std::min(border, static_cast<float>(std::min(s.width, s.height)) * 0.5f));
    const float d = std::min({static_cast<float>(b) * borderScale, r.w * 0.5f, r.h * 0.5f});
    SDL_FRect dst{r.x, screenH_ - r.y - r.h, r.w, r.h};
    if (software_) {
        const int iw = static_cast<int>(std::lround(r.w)), ih = static_cast<int>(std::lround(r.h));
        // Drawn by us, the tint is applied while blending; drawn by SDL, the copy is made with it.
        const uint32_t tint = packed(c), made = direct_ ? 0xFFFFFFFFu : tint;
        // made is the tint the copy itself carries, tint the one to be seen. With a direct target
        // the copy stays white and drawDirect adds the tint, so a frame that fades does not need a
        // new copy for each step.
        if (BakedCopy* sliced = bakedSliced(s.texture, s.width, s.height, b, d, iw, ih, made)) {
            const SDL_FRect whole{std::round(dst.x), std::round(dst.y), static_cast<float>(iw),
                                  static_cast<float>(ih)};
            if (drawDirect(*sliced, whole.x, whole.y, iw, tint)) return;
            if (SDL_Texture* copy = sliced->texture) {
                dst = whole;
                if (made != 0xFFFFFFFFu) {  // already tinted
                    SDL_SetTextureColorMod(copy, 255, 255, 255);
                    SDL_SetTextureAlphaMod(copy, 255);
                    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyF(sdl_, copy, nullptr, &dst);
                    return;
                }
                // A tinted frame is drawn from a copy with its tint applied, as tinted sprites are: a
                // modulated blend costs many times a plain one.
                if (BakedCopy* tinted = baked(copy, iw, ih, packed(c), 0); tinted && tinted->texture) {
                    SDL_SetTextureBlendMode(tinted->texture, SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyF(sdl_, tinted->texture, nullptr, &dst);
                    return;
                }
                modulate(copy, c);
                SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyF(sdl_, copy, nullptr, &dst);
                return;
            }
        }
    }
    // Without a copy the nine pieces are tinted, scaled and blended by SDL on each draw.
    modulate(s.texture, c);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    slicePieces(s.texture, s.width, s.height, b, d, {dst.x, dst.y, dst.w, dst.h});
}

// Asks for the copy of an unrotated quad and sets whole to the rounded rectangle it is drawn at,
// even when the result is null. findCoveredRows and drawQuad both go through here: if they rounded
// differently, rows could be left out that the sprite does not in fact cover.
SdlPainter::BakedCopy* SdlPainter::quadCopy(const SpriteCache::Sprite& s, const SDL_FRect& d, int flip, Color c,
                                            SDL_FRect& whole) {
    const int iw = static_cast<int>(std::lround(d.w)), ih = static_cast<int>(std::lround(d.h));
    whole = {std::round(d.x), std::round(d.y), static_cast<float>(iw), static_cast<float>(ih)};
    return baked(s.texture, iw, ih, packed(c), flip, false, blitsAsCopy(s, d, s.opaque && c.a >= 1));
}

// Works out for each row the command from which it is hidden across its full width, by that
// command together with later ones. It walks the list backwards and joins the stretches of opaque,
// unrotated quads row by row. Rows never filled keep kNone. Asking for the copies here also makes
// them where they are lacking.
void SdlPainter::findCoveredRows(const DrawList& list) {
    const int W = direct_->w, H = direct_->h;
    constexpr int kNone = std::numeric_limits<int>::max();
    coveredFrom_.assign(size_t(H), kNone);
    // Each row's covered stretches so far, from the last command back; a row cut into more pieces than
    // this is left uncovered.
    struct Row {
        int n = 0;
        int a[4], b[4];
    };
    std::vector<Row> rows(static_cast<size_t>(H));
    const std::vector<DrawCommand>& commands = list.commands();
    for (int k = static_cast<int>(commands.size()) - 1; k >= 0; --k) {
        const DrawCommand& c = commands[size_t(k)];
        // The lowest byte of the packed colour is its alpha, so the test sees what will be drawn:
        // an alpha of 0.999 rounds to 255 and counts as full.
        if (c.kind != DrawCommand::Kind::Quad || c.degrees != 0 || !c.sprite || c.sprite->empty() ||
            c.w <= 0 || c.h <= 0 || packed(c.color) % 256 != 255)
            continue;
        const SpriteCache::Sprite& s = sprites_.get(*c.sprite);
        if (!s.texture || !s.opaque) continue;
        const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
        const SDL_FRect d{c.centre.x - c.w * 0.5f, screenH_ - c.centre.y - c.h * 0.5f, c.w, c.h};
        SDL_FRect whole;
        const BakedCopy* copy = quadCopy(s, d, flip, c.color, whole);
        // Drawn by us with every pixel opaque, tinted or not, it hides all below it.
        if (!copy || copy->image.empty() || !copy->image.opaque() ||
            (copy->tint != packed(c.color) && copy->tint != 0xFFFFFFFFu))
            continue;
        // Clipped to the surface, with exclusive ends: a copy 1300 wide at x -10 on a 1280-wide
        // surface covers 0..1280.
        const int x0 = std::max(0, static_cast<int>(whole.x)), x1 = std::min(W, static_cast<int>(whole.x) + copy->image.width());
        const int y0 = std::max(0, static_cast<int>(whole.y)), y1 = std::min(H, static_cast<int>(whole.y) + copy->image.height());
        if (x1 <= x0) continue;
        for (int y = y0; y < y1; ++y) {
            // The walk goes from the last command to the first, so the index already stored is the
            // highest one that completes the row and must not be replaced by a lower one.
            if (coveredFrom_[size_t(y)] != kNone) continue;
            Row& r = rows[size_t(y)];
            int a = x0, b = x1, n = 0;
            int na[4], nb[4];
            // Stretches that merely touch are joined too, since their ends are exclusive: 0..640
            // and 640..1280 become 0..1280, which fills a 1280-wide row. Those apart from the new
            // stretch are carried over unchanged.
            for (int i = 0; i < r.n; ++i) {  // joined with the stretches it touches
                if (r.b[i] < a || r.a[i] > b) {
                    na[n] = r.a[i];
                    nb[n++] = r.b[i];
                } else {
                    a = std::min(a, r.a[i]);
                    b = std::max(b, r.b[i]);
                }
            }
            if (a == 0 && b == W) {
                coveredFrom_[size_t(y)] = k;
                continue;
            }
            // The arrays hold four stretches. A fifth separate one is left out and the row keeps
            // what it had, so an earlier command can still complete it.
            if (n == 4) continue;
            na[n] = a;
            nb[n++] = b;
            r.n = n;
            std::copy(na, na + n, r.a);
            std::copy(nb, nb + n, r.b);
        }
    }
}

// Carries out the clear that was put off, leaving out hidden rows. With a render target or clip
// rectangle in place, or no hidden row, it clears everything through SDL and leaves skipFrom_ at
// its maximum, which keeps skipCoveredRows from building a mask.
void SdlPainter::clearUncovered(const DrawList& list) {
    clearPending_ = false;
    skipFrom_ = std::numeric_limits<int>::max();
    if (!direct_ || SDL_GetRenderTarget(sdl_) || SDL_RenderIsClipEnabled(sdl_)) {
        SDL_RenderClear(sdl_);
        return;
    }
    findCoveredRows(list);
    const int H = direct_->h;
    int covered = 0;
    for (int v : coveredFrom_) covered += v != std::numeric_limits<int>::max();
    if (covered == 0) {
        SDL_RenderClear(sdl_);
        return;
    }
    // Rows that opaque sprites drawn later cover wholly are neither cleared nor drawn before them.
    SDL_RenderFlush(sdl_);
    const Uint32 pixel = SDL_MapRGBA(direct_->format, clearColor_[0], clearColor_[1], clearColor_[2], 255);
    // Neighbouring uncovered rows are filled as one band: with rows 100 to 199 of 720 hidden, the
    // bands are 0 to 99 and 200 to 719.
    for (int y = 0; y < H;) {
        if (coveredFrom_[size_t(y)] != std::numeric_limits<int>::max()) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < H && coveredFrom_[size_t(end)] == std::numeric_limits<int>::max()) ++end;
        SDL_Rect band{0, y, direct_->w, end - y};
        SDL_FillRect(direct_, &band, pixel);
        y = end;
    }
    skipFrom_ = -1;  // the mask is made for the first command
}

// Marks the rows that a command after this one hides, for direct draws to leave out. The mask
// changes only where a marked row reaches its covering command, so it is rebuilt just there: with
// rows hidden from commands 3 and 7 that is at commands 0, 3 and 7, and after 7 no mask is left.
void SdlPainter::skipCoveredRows(int command) {
    if (command < skipFrom_ || skipFrom_ == std::numeric_limits<int>::max()) {
        return;
    }
    // The rows still to be covered by commands after this one; none left: no mask.
    int next = std::numeric_limits<int>::max();
    bool any = false;
    skip_.resize(coveredFrom_.size());
    for (size_t y = 0; y < coveredFrom_.size(); ++y) {
        // Strictly later: the covering command itself has to draw the row, as do those after it.
        const bool later = coveredFrom_[y] != std::numeric_limits<int>::max() && coveredFrom_[y] > command;
        skip_[y] = later;
        if (later) {
            any = true;
            next = std::min(next, coveredFrom_[y]);
        }
    }
    skipRows_ = any ? skip_.data() : nullptr;
    skipFrom_ = next;  // the mask holds until that command
}

// Counts from the last run of findCoveredRows; a paint without a pending clear does not refresh
// it.
int SdlPainter::coveredRows() const {
    return static_cast<int>(std::count_if(coveredFrom_.begin(), coveredFrom_.end(),
                                          [](int v) { return v != std::numeric_limits<int>::max(); }));
}

// Makes a put-off clear happen before something is drawn outside paint. The draw methods call it
// first, for a clear that came after them would wipe what they drew. Within paint the flag is
// already down, so it returns at once.
void SdlPainter::settleClear() {
    if (!clearPending_) return;
    clearPending_ = false;
    // Set again because fills change the draw colour and may have run since the clear was asked
    // for.
    SDL_SetRenderDrawColor(sdl_, clearColor_[0], clearColor_[1], clearColor_[2], 255);
    SDL_RenderClear(sdl_);
}

void SdlPainter::drawQuad(const std::string& sprite, Vec2 centre, float w, float h, float degrees, bool flipX,
                          bool flipY, Color c) {
    settleClear();
    if (invisible(c) || w <= 0 || h <= 0) return;
    const SpriteCache::Sprite* s = sprite.empty() ? nullptr : &sprites_.get(sprite);
    SDL_FRect d{centre.x - w * 0.5f, screenH_ - centre.y - h * 0.5f, w, h};
    if (!s && degrees == 0) {  // a plain quad: the blend fill is far cheaper than a modulated copy
        // fillRect takes the bottom edge in y-up points, so d.y is turned back: screenH_ - d.y - h
        // equals centre.y - h / 2.
        fillRect({d.x, screenH_ - d.y - h, w, h}, c);
        return;
    }
    SDL_Texture* t = s ? s->texture : white();
    if (!t) return;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Copies hold unrotated pictures, so a turned quad, or a turned plain one made from the white
    // texture, goes to SDL below.
    if (degrees == 0 && s) {
        const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
        SDL_FRect whole;
        if (BakedCopy* prepared = quadCopy(*s, d, flip, c, whole)) {
            if (drawDirect(*prepared, whole.x, whole.y, iw, packed(c))) return;
            if (SDL_Texture* copy = prepared->texture) {
                d = whole;
                // An opaque sprite at full alpha covers what is below: a plain copy is much cheaper than a blend.
                if (s->opaque && c.a >= 1) {
                    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
                    SDL_RenderCopyF(sdl_, copy, nullptr, &d);
                } else {
                    drawBakedTrimmed(copy, *s, iw, ih, flip, d.x, d.y, c.a >= 1);
                }
                return;
            }
        }
    }
    modulate(t, c);
    SDL_SetTextureBlendMode(t, s && s->opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (degrees == 0 && flip == 0)
        SDL_RenderCopyF(sdl_, t, nullptr, &d);
    else  // SDL turns clockwise on a y-down screen
        SDL_RenderCopyExF(sdl_, t, nullptr, &d, -degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Draws a ribbon along the points: two vertices to either side of each point, two triangles per
// segment, sent to SDL in one call with colours blending between points. The three arrays must be
// of one length, at least two, or nothing is drawn.
void SdlPainter::drawStrip(const std::vector<Vec2>& points, const std::vector<float>& widths,
                           const std::vector<Color>& colors) {
    settleClear();
    size_t n = points.size();
    if (n < 2 || widths.size() != n || colors.size() != n) return;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    verts.reserve(n * 2);
    idx.reserve((n - 1) * 6);
    auto dirOf = [](Vec2 a, Vec2 b) {
        Vec2 d = b - a;
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Repeated points have no direction; zero is returned instead of dividing by zero.
        return len > 0 ? Vec2{d.x / len, d.y / len} : Vec2{0, 0};
    };
    for (size_t i = 0; i < n; ++i) {
        Vec2 in = i > 0 ? dirOf(points[i - 1], points[i]) : Vec2{0, 0};
        Vec2 out = i + 1 < n ? dirOf(points[i], points[i + 1]) : Vec2{0, 0};
        Vec2 seg = (i == 0) ? out : in;
        Vec2 t = in + out;
        float tl = std::sqrt(t.x * t.x + t.y * t.y);
        // The sum of the two unit directions points along the middle of the corner. When the path
        // turns straight back they cancel out, and the segment's own direction is used.
        Vec2 dir = tl > 1e-6f ? Vec2{t.x / tl, t.y / tl} : seg;
        Vec2 normal{-dir.y, dir.x};
        // Mitre: keep the strip's width across the corner, bounded so sharp turns do not spike.
        float cosHalf = std::abs(normal.x * -seg.y + normal.y * seg.x);
        // At a right-angled corner cosHalf is about 0.707, so a width of 10 reaches 7.07 to each
        // side instead of 5. The bound of 0.5 limits that reach to 10, twice the half width.
        float half = widths[i] * 0.5f / std::max(cosHalf, 0.5f);
        SDL_Color k = sdlColor(colors[i]);
        Vec2 a = points[i] + normal * half, b = points[i] - normal * half;
        verts.push_back({{a.x, screenH_ - a.y}, k, {0, 0}});
        verts.push_back({{b.x, screenH_ - b.y}, k, {0, 0}});
        if (i + 1 < n) {
            int v = static_cast<int>(i * 2);
            // Joins this point's pair of vertices with the next one's. v + 2 and v + 3 are added
            // in the following pass, which is why the last point adds no triangles.
            idx.insert(idx.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
        }
    }
    SDL_RenderGeometry(sdl_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

// Draws laid-out lines from the top down, aligning each by its own width. The box serves for
// placing only: nothing is clipped to it here, so the text has to be fitted beforehand.
void SdlPainter::drawBlock(const TextCache::Block& b, Rect box, int align, int valign, Color base,
                           float stretchX) {
    settleClear();
    if (b.lines.empty() || invisible(base)) return;
    // top is the upper edge of the block in y-up points. For a box at y 100 with height 60 and a
    // block 20 high it is 160 at the top, 120 at the bottom and 140 in the middle.
    float top = valign > 0   ? box.y + box.h
                : valign < 0 ? box.y + b.height
                             : box.y + box.h * 0.5f + b.height * 0.5f;
    for (size_t i = 0; i < b.lines.size(); ++i) {
        const TextCache::Line& line = b.lines[i];
        float lineTop = top - static_cast<float>(i) * b.lineSkip;
        const float width = static_cast<float>(line.width) * stretchX;
        float x = align < 0 ? box.x : align > 0 ? box.x + box.w - width : box.x + (box.w - width) * 0.5f;
        for (const TextCache::Piece& p : line.pieces) {
            // A tag replaces the base colour but not its alpha, which is multiplied in, so
            // coloured words fade together with the rest: 0.5 on a base of 0.5 gives 0.25.
            Color c = p.tinted ? Color{p.color.r, p.color.g, p.color.b, p.color.a * base.a} : base;
            if (invisible(c)) continue;
            // Whole pixels keep glyphs crisp.
            SDL_FRect d{std::round(x + static_cast<float>(p.x) * stretchX), std::round(screenH_ - lineTop),
                        stretchX == 1 ? static_cast<float>(p.w) : static_cast<float>(p.w) * stretchX,
                        static_cast<float>(p.h)};
            // Direct blending does not scale, so stretched text is left to SDL, as are pieces
            // without pixels of their own.
            if (stretchX == 1 && p.pixels && drawDirect(*p.pixels, d.x, d.y, p.w, packed(c))) continue;
            modulate(p.texture, c);
            SDL_RenderCopyF(sdl_, p.texture, nullptr, &d);
        }
    }
}

// Draws text centred vertically on pos.y, where align makes pos.x its left edge, middle or right
// edge. A positive maxWidth makes text that is too wide go through the same fitting as in paint;
// zero sets no limit.
void SdlPainter::drawText(const std::string& utf8, Vec2 pos, int pixelSize, Color c, int align, float maxWidth) {
    settleClear();
    const std::string& shown = translator_ ? translator_->shown(utf8) : utf8;
    const TextCache::Block* b = &texts_.layout(shown, pixelSize, false, true, 0);
    const std::string* drawn = &shown;
    int size = pixelSize;
    bool cut = false;
    if (maxWidth > 0 && static_cast<float>(b->width) > maxWidth) {
        // One line: a box as high as the glyphs leaves no room to wrap.
        const TextFit::Result& f = fitted(shown, pixelSize, false, true, 0, maxWidth, static_cast<float>(pixelSize));
        b = &texts_.layout(f.text, f.pixelSize, false, true, 0);
        drawn = &f.text;
        size = f.pixelSize;
        cut = f.cut;
    }
    float w = static_cast<float>(b->width);
    float x = align < 0 ? pos.x : align > 0 ? pos.x - w : pos.x - w * 0.5f;
    // The box is exactly as large as the text, so the alignment handed on moves nothing further.
    drawBlock(*b, {x, pos.y - b->height * 0.5f, w, static_cast<float>(b->height)}, align, 0, c);
    if (record_ && !b->lines.empty()) {
        // The record gets the room allowed rather than the room used: right-aligned at x 300 with
        // maxWidth 100, the box starts at 200.
        const float boxW = maxWidth > 0 ? maxWidth : w;
        const float boxX = align < 0 ? pos.x : align > 0 ? pos.x - boxW : pos.x - boxW * 0.5f;
        // The recorded size is the glyph size after fitting, beside the one asked for. Half a
        // pixel of excess width still counts as fitting.
        record_->push_back({nullptr, utf8, *drawn, {boxX, pos.y - size * 0.5f, boxW, static_cast<float>(size)}, w,
                            static_cast<float>(size), size, pixelSize, w <= boxW + 0.5f, cut});
    }
}

}  // namespace engine
