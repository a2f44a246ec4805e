#pragma once
// A prepared sprite copy's pixels (ARGB8888) with each row split into runs of fully opaque and of
// partly transparent pixels; fully transparent ones are left out. Drawing it onto an ARGB8888
// surface copies the opaque runs and blends the others with the arithmetic of SDL's blended blit,
// so the result is the same pixel for pixel, without SDL's per-pixel work on what shows nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PreparedImage {
  public:
    struct Run {
        int x0, x1;  // [x0, x1) in the row
        bool opaque;
    };

    PreparedImage() = default;
    // `pitch` in pixels.
    PreparedImage(const uint32_t* pixels, int w, int h, int pitch);
    // Takes `pixels` (w x h, no padding) as they are.
    PreparedImage(std::vector<uint32_t> pixels, int w, int h);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ <= 0 || h_ <= 0; }
    size_t runCount() const { return runs_.size(); }
    const Run* rowBegin(int y) const { return runs_.data() + rowStart_[y]; }
    const Run* rowEnd(int y) const { return runs_.data() + rowStart_[y + 1]; }

    // Blends the left `srcW` columns with their top-left at (x, y) of `dst` (dstW x dstH, `dstPitch`
    // pixels a row), clipped to it: what SDL_BlitSurface gives with SDL_BLENDMODE_BLEND.
    void blendOnto(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW) const;

    // The same with the source's colour and alpha multiplied by `modulation` (0xRRGGBBAA) first, as
    // SDL's modulated blended blit does it; an all-255 modulation is the plain blend above. Destination
    // rows marked in `skipRows` (dstH entries; null: none) are left as they are.
    void blendOnto(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW,
                   uint32_t modulation, const uint8_t* skipRows = nullptr) const;

    // The pixels tinted by `tint` (0xRRGGBBAA) as a copy made through SDL with that colour and alpha
    // modulation and no blending would hold them, then blended as the plain blendOnto does: what drawing
    // such a copy gives, without making it. `skipRows` as above.
    void blendTintedOnto(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW,
                         uint32_t tint, const uint8_t* skipRows = nullptr) const;

    // Every pixel fully opaque: drawn, it hides all it covers.
    bool opaque() const { return opaque_; }

    // A copy with the pixels tinted as blendTintedOnto tints them.
    PreparedImage tinted(uint32_t tint) const;

    // One source pixel blended over one destination pixel, as SDL's blended ARGB blit does it.
    static uint32_t blend(uint32_t s, uint32_t d) {
        const uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        const uint32_t na = 255 - a;
        // Red and blue side by side: each product fits in its own 16 bits.
        const uint32_t rb =
            ((((s & 0xFF00FFu) * a) >> 8) & 0xFF00FFu) + ((((d & 0xFF00FFu) * na) >> 8) & 0xFF00FFu);
        const uint32_t g = ((((s >> 8) & 0xFFu) * a) >> 8) + ((((d >> 8) & 0xFFu) * na) >> 8);
        const uint32_t al = ((a * 255) >> 8) + (((d >> 24) * na) >> 8);
        return al << 24 | rb | g << 8;
    }

    // One source pixel modulated by (mr, mg, mb, ma) and blended over one destination pixel.
    static uint32_t blendModulated(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb,
                                   uint32_t ma) {
        uint32_t sa = (s >> 24) * ma / 255;
        uint32_t sr = ((s >> 16) & 0xFFu) * mr / 255, sg = ((s >> 8) & 0xFFu) * mg / 255,
                 sb = (s & 0xFFu) * mb / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        const uint32_t na = 255 - sa;
        const uint32_t r = sr + na * ((d >> 16) & 0xFFu) / 255, g = sg + na * ((d >> 8) & 0xFFu) / 255;
        const uint32_t b = sb + na * (d & 0xFFu) / 255, a = sa + na * (d >> 24) / 255;
        return a << 24 | r << 16 | g << 8 | b;
    }

  private:
    void findRuns();
    // The runs as drawn: short runs close together joined into one blended span (the blend gives an
    // opaque pixel as it is and leaves the destination under a clear one), so small sprites are
    // blended in wide steps rather than pixel by pixel at each run's ends.
    void joinSpans();
    // Calls span(src, out, n) for every run of source pixels that lands inside the destination.
    template <class Span>
    void forEachVisibleSpan(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW,
                            const uint8_t* skipRows, Span&& span) const;
    int w_ = 0, h_ = 0;
    bool opaque_ = false;
    std::vector<uint32_t> pixels_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // h + 1 entries into runs_
    std::vector<Run> spans_;
    std::vector<uint32_t> spanStart_;  // h + 1 entries into spans_
};

}  // namespace engine
