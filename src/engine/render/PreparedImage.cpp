/*
 * Blends images of 32-bit pixels, alpha in the top byte, onto a buffer of the same layout,
 * skipping clear stretches and copying opaque ones where it can. Construction stores the pixels,
 * findRuns cuts each row into opaque and partly transparent runs, and joinSpans merges small
 * neighbours into spans. A blend call clips the image in forEachVisibleSpan, which hands each
 * visible span to a row routine. Those routines go eight pixels at a time, then four, then one, so
 * all widths have to round alike. Tints and modulations are packed differently from pixels: red on
 * top, alpha at the bottom.
 */
#include "engine/render/PreparedImage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels a step where the processor has AVX2 (asked once while running; built for any x86-64).
#if defined(__SSE2__) && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define BRASSWICK_WIDE_BLEND 1
// Lets single functions use AVX2 while the rest of the file is built for any x86-64. A function
// marked so may be called only after wideBlend() has returned true.
#define WIDE __attribute__((target("avx2")))
#endif

namespace engine {

PreparedImage::PreparedImage(const uint32_t* pixels, int w, int h, int pitch) {
    // pitch counts pixels, not bytes, as it offsets a uint32_t pointer. Unusable arguments leave
    // the image without pixels or runs.
    if (!pixels || w <= 0 || h <= 0 || pitch < w) return;
    w_ = w;
    h_ = h;
    pixels_.resize(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels_.data() + size_t(y) * w, pixels + size_t(y) * pitch, size_t(w) * 4);
    findRuns();
}

PreparedImage::PreparedImage(std::vector<uint32_t> pixels, int w, int h) {
    // A buffer of another length is refused, since findRuns reads w * h pixels without checking
    // again.
    if (w <= 0 || h <= 0 || pixels.size() != size_t(w) * h) return;
    w_ = w;
    h_ = h;
    pixels_ = std::move(pixels);
    findRuns();
}

// Records the stretches of each row that show. Alphas 0, 255, 255, 128, 0 give the runs [1, 3)
// opaque and [3, 4) not opaque. rowStart_ gets the index of each row's first run plus one closing
// entry, so a row's runs end where the next row's begin, and a clear row has two equal entries.
void PreparedImage::findRuns() {
    rowStart_.reserve(size_t(h_) + 1);
    for (int y = 0; y < h_; ++y) {
        const uint32_t* row = pixels_.data() + size_t(y) * w_;
        rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
        for (int x = 0; x < w_;) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < w_) {
                const uint32_t b = row[end] >> 24;
                if (b == 0 || (b == 255) != opaque) break;
                ++end;
            }
            runs_.push_back({x, end, opaque});
            x = end;
        }
    }
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    // The count alone is not enough: a clear row beside a row of two runs also makes two runs for
    // two rows. Once every run is opaque and spans the full width, h_ of them means exactly one
    // per row.
    opaque_ = runs_.size() == size_t(h_) &&
              std::all_of(runs_.begin(), runs_.end(), [&](const Run& r) { return r.opaque && r.x0 == 0 && r.x1 == w_; });
    joinSpans();
}

// Builds spans_, the list that blending walks, from the runs. An opaque run [0, 10) and a partly
// transparent one [15, 40) are 5 apart and become one blended span [0, 40); an opaque run [40, 60)
// after them is 20 wide, so it stays apart and can be copied.
void PreparedImage::joinSpans() {
    // A run this short costs less blended than copied or skipped on its own.
    constexpr int kShort = 16, kGap = 8;
    // Partly transparent runs count as short at any length, since they have to be blended anyway.
    // A joined span is marked not opaque, so it can go on growing.
    auto isShort = [](const Run& r) { return !r.opaque || r.x1 - r.x0 <= kShort; };
    spanStart_.reserve(size_t(h_) + 1);
    spans_.reserve(runs_.size());
    for (int y = 0; y < h_; ++y) {
        spanStart_.push_back(static_cast<uint32_t>(spans_.size()));
        const size_t first = spans_.size();
        for (const Run *r = rowBegin(y), *end = rowEnd(y); r != end; ++r) {
            // Keeps joins within the row; without it spans_.back() could be the end of the row
            // above.
            if (spans_.size() > first) {
                Run& last = spans_.back();
                if (isShort(last) && isShort(*r) && r->x0 - last.x1 <= kGap) {
                    // The joined span may cover clear pixels, so it must not be marked opaque: a
                    // copy would write them over the destination, while blending leaves it as it
                    // was there.
                    last = {last.x0, r->x1, false};
                    continue;
                }
            }
            spans_.push_back(*r);
        }
    }
    spanStart_.push_back(static_cast<uint32_t>(spans_.size()));
}

namespace {

// One pixel as a copy made through SDL with colour and alpha modulation and no blending holds it:
// each channel times its modulation over 255.
uint32_t tinted(uint32_t s, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
    // Divisions round down: a channel of 200 under a modulation of 128 gives 25600 / 255 = 100. A
    // modulation of 255 changes nothing.
    return ((s >> 24) * ma / 255) << 24 | (((s >> 16) & 0xFFu) * mr / 255) << 16 |
           (((s >> 8) & 0xFFu) * mg / 255) << 8 | (s & 0xFFu) * mb / 255;
}

#if defined(__SSE2__)
// x / 255 for each 16-bit lane, exactly, for x up to 255 * 255.
inline __m128i div255(__m128i x) {
    // For 65025 the sum is 65025 + 1 + 254 = 65280, which still fits 16 bits, and the shift gives
    // 255. For 254 it is 255, giving 0, and for 255 it is 256, giving 1.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Four source pixels blended over four destination pixels: PreparedImage::blend, lane by lane.
inline __m128i blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The alpha channel is scaled by 255 rather than by the pixel's alpha.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i full = _mm_set1_epi16(255);
    // Handles two pixels widened to 16-bit lanes in the order b, g, r, a. Products reach at most
    // 255 * 255 = 65025, so the low 16 bits hold them whole. A source channel of 200 at alpha 128
    // over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149.
    auto half = [&](__m128i s16, __m128i d16) {
        // Spreads lane 3, the alpha, over all four lanes of its pixel.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        const __m128i ms = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane);
        const __m128i md = _mm_sub_epi16(full, a);
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
    };
    const __m128i blended = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i a = _mm_and_si128(s, alphaMask);
    // Shifting by 8 divides by 256, so an opaque 200 would come out as 199, and so would a
    // destination of 200 under a clear pixel. The two masks put the exact source or destination
    // back in those cases.
    const __m128i opaque = _mm_cmpeq_epi32(a, alphaMask), clear = _mm_cmpeq_epi32(a, zero);
    const __m128i r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, blended));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
}

// Four source pixels modulated by `m` (one pixel's lanes, twice) and blended over four destination
// pixels: PreparedImage::blendModulated, lane by lane.
inline __m128i modulatedBlend4(__m128i s, __m128i d, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    // Unlike blend4 this divides by 255 exactly, so it needs no masks: a modulated alpha of 255
    // yields the source term alone, and 0 yields the destination unchanged. Source 200 at alpha
    // 255, modulated by 128 throughout, becomes 100 at alpha 128; over 100 that is 50 + 49 = 99.
    auto half = [&](__m128i s16, __m128i d16) {
        const __m128i t = div255(_mm_mullo_epi16(s16, m));  // each channel times its modulation
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xFF), 0xFF);
        // Colours times the modulated alpha (the alpha itself unchanged: times 255 over 255).
        const __m128i c = div255(_mm_mullo_epi16(t, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane)));
        return _mm_add_epi16(c, div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
    };
    return _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

// Four pixels tinted as `tinted` does it; `m` holds the modulation of one pixel's lanes, twice.
inline __m128i tint4(__m128i s, __m128i m) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m)),
                            div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m)));
}
#endif

#if defined(BRASSWICK_WIDE_BLEND)
// The four-pixel steps above, eight pixels at a time: the same lanes in twice the width (AVX2 works
// within each half as SSE2 does on the whole).
bool wideBlend() {
    // The static keeps the answer, so the processor is asked on the first call and later calls
    // just read it.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

WIDE inline __m256i div255x(__m256i x) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)),
                             8);
}

WIDE inline __m256i alphaLanes(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, 0xFF), 0xFF);
}

WIDE inline __m256i blend8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    // The top 16 bits of each 64-bit group are a pixel's alpha lane, the lower 48 its colours.
    const __m256i alphaLane = _mm256_set1_epi64x(0x00FF000000000000LL);
    const __m256i colourLanes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFLL);
    const __m256i full = _mm256_set1_epi16(255);
    // The lambda's body is a function of its own, so it carries the attribute too.
    auto half = [&](__m256i s16, __m256i d16) WIDE {
        const __m256i a = alphaLanes(s16);
        const __m256i ms = _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaLane);
        return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, ms), 8),
                                _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a)), 8));
    };
    // Unpacking and packing both stay within each 128-bit half, so the pixels return to their
    // original order without a permute.
    const __m256i blended =
        _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                            half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
    const __m256i a = _mm256_and_si256(s, alphaMask);
    const __m256i opaque = _mm256_cmpeq_epi32(a, alphaMask), clear = _mm256_cmpeq_epi32(a, zero);
    // Each mask is all ones or all zeros across a pixel, so the bytewise choice takes whole
    // pixels.
    const __m256i r = _mm256_blendv_epi8(blended, s, opaque);
    return _mm256_blendv_epi8(r, d, clear);
}

WIDE inline __m256i tint8(__m256i s, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(div255x(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m)),
                               div255x(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m)));
}

WIDE inline __m256i modulatedBlend8(__m256i s, __m256i d, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaLane = _mm256_set1_epi64x(0x00FF000000000000LL);
    const __m256i colourLanes = _mm256_set1_epi64x(0x0000FFFFFFFFFFFFLL);
    const __m256i full = _mm256_set1_epi16(255);
    auto half = [&](__m256i s16, __m256i d16) WIDE {
        const __m256i t = div255x(_mm256_mullo_epi16(s16, m));
        const __m256i a = alphaLanes(t);
        const __m256i c =
            div255x(_mm256_mullo_epi16(t, _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaLane)));
        return _mm256_add_epi16(c, div255x(_mm256_mullo_epi16(d16, _mm256_sub_epi16(full, a))));
    };
    return _mm256_packus_epi16(half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                               half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
}

WIDE inline __m256i load8(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

WIDE inline void store8(uint32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Each returns how many of the `n` pixels it did: whole steps of eight.
WIDE int blendWide(const uint32_t* src, uint32_t* out, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) store8(out + i, blend8(load8(src + i), load8(out + i)));
    return i;
}

// `m`: one pixel's modulation lanes (b, g, r, a), as in the four-pixel steps.
WIDE int tintBlendWide(const uint32_t* src, uint32_t* out, int n, bool cover, __m128i m4) {
    const __m256i m = _mm256_broadcastsi128_si256(m4);
    int i = 0;
    // With cover the destination is replaced outright, so it is not even loaded.
    if (cover) {
        for (; i + 8 <= n; i += 8) store8(out + i, tint8(load8(src + i), m));
        return i;
    }
    for (; i + 8 <= n; i += 8) store8(out + i, blend8(tint8(load8(src + i), m), load8(out + i)));
    return i;
}

WIDE int modulatedBlendWide(const uint32_t* src, uint32_t* out, int n, __m128i m4) {
    const __m256i m = _mm256_broadcastsi128_si256(m4);
    int i = 0;
    for (; i + 8 <= n; i += 8) store8(out + i, modulatedBlend8(load8(src + i), load8(out + i), m));
    return i;
}
#endif

// `n` source pixels blended over `out`, four or eight at a time where the processor allows.
void blendSpan(const uint32_t* src, uint32_t* out, int n) {
    int i = 0;
#if defined(BRASSWICK_WIDE_BLEND)
    // The widths continue from the same i. For n = 23 the wide step does 16 pixels, the four-pixel
    // loop 4 more and the last loop the remaining 3.
    if (n >= 8 && wideBlend()) i = blendWide(src, out, n);
#endif
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        // Unaligned loads and stores are needed because a span can start at any pixel.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend4(s, d));
    }
#endif
    for (; i < n; ++i) out[i] = PreparedImage::blend(src[i], out[i]);
}

// The same with the source pixels tinted first. Opaque pixels under an opaque tint stay opaque and
// are written as tinted.
void tintBlendSpan(const uint32_t* src, uint32_t* out, int n, bool opaque, uint32_t mr, uint32_t mg,
                   uint32_t mb, uint32_t ma) {
    int i = 0;
    // Holds only for a span without clear or partly transparent pixels, whose alpha stays 255 *
    // 255 / 255 = 255 under the tint. Anything else must be blended.
    const bool cover = opaque && ma == 255;
#if defined(__SSE2__)
    // Arguments run from the highest lane down, so in memory order each pixel's lanes are b, g, r,
    // a, matching the unpacked pixels.
    const __m128i m = _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr),
                                    short(mg), short(mb));
#if defined(BRASSWICK_WIDE_BLEND)
    if (n >= 8 && wideBlend()) i = tintBlendWide(src, out, n, cover, m);
#endif
    if (cover) {
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             tint4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), m));
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i s = tint4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), m);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend4(s, d));
    }
#endif
    if (cover) {
        for (; i < n; ++i) out[i] = tinted(src[i], mr, mg, mb, ma);
        return;
    }
    // Tinting and blending are two separately rounded steps, as with a copy tinted beforehand.
    // This is why the result can differ by one from modulatedBlendSpan: a tinted 255 at alpha 128
    // over 0 gives 127 here and 128 there.
    for (; i < n; ++i) out[i] = PreparedImage::blend(tinted(src[i], mr, mg, mb, ma), out[i]);
}

// `n` source pixels modulated by (mr, mg, mb, ma) and blended over `out`.
void modulatedBlendSpan(const uint32_t* src, uint32_t* out, int n, uint32_t mr, uint32_t mg, uint32_t mb,
                        uint32_t ma) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i m = _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr),
                                    short(mg), short(mb));
#if defined(BRASSWICK_WIDE_BLEND)
    if (n >= 8 && wideBlend()) i = modulatedBlendWide(src, out, n, m);
#endif
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), modulatedBlend4(s, d, m));
    }
#endif
    for (; i < n; ++i) out[i] = PreparedImage::blendModulated(src[i], out[i], mr, mg, mb, ma);
}

}  // namespace

template <class Span>
void PreparedImage::forEachVisibleSpan(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW,
                                       const uint8_t* skipRows, Span&& span) const {
    // Limits drawing to the left srcW columns; a larger value means the whole width.
    srcW = std::min(srcW, w_);
    // Source columns [cx0, cx1) and rows [cy0, cy1) that land on the destination.
    const int cx0 = std::max(0, -x), cx1 = std::min(srcW, dstW - x);
    // Clipping works in source coordinates. With x = -5, srcW = 40 and a wide destination, columns
    // [5, 40) remain and land on 0 to 34. With x = 80 on a destination 100 wide, only [0, 20)
    // remains.
    const int cy0 = std::max(0, -y), cy1 = std::min(h_, dstH - y);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    for (int sy = cy0; sy < cy1; ++sy) {
        // skipRows is indexed by destination row, not source row, so it needs an entry for each
        // destination row the image can reach; a nonzero entry leaves that row untouched.
        if (skipRows && skipRows[sy + y]) continue;
        const uint32_t* src = pixels_.data() + size_t(sy) * w_;
        uint32_t* out = dst + size_t(sy + y) * dstPitch;
        const Run* end = spans_.data() + spanStart_[sy + 1];
        for (const Run* r = spans_.data() + spanStart_[sy]; r != end; ++r) {
            // Spans are cut to the visible columns here, and those wholly outside give a >= b. As
            // a is at least -x, the offset x + a cannot fall before the row's start.
            const int a = std::max(r->x0, cx0), b = std::min(r->x1, cx1);
            if (a < b) span(src + a, out + (x + a), b - a, r->opaque);
        }
    }
}

void PreparedImage::blendOnto(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW) const {
    // An all-ones modulation is the plain case, which copies or blends the stored pixels
    // unmodulated.
    blendOnto(dst, dstW, dstH, dstPitch, x, y, srcW, 0xFFFFFFFFu);
}

void PreparedImage::blendOnto(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW,
                              uint32_t modulation, const uint8_t* skipRows) const {
    if (empty() || !dst) return;
    const bool plain = modulation == 0xFFFFFFFFu;
    // Unpacks red first and alpha last: 0xFF000080 keeps red whole, drops green and blue, and
    // scales alpha by 128 / 255.
    const uint32_t mr = modulation >> 24, mg = (modulation >> 16) & 0xFFu, mb = (modulation >> 8) & 0xFFu,
                   ma = modulation & 0xFFu;
    if (ma == 0) return;  // nothing shows
    forEachVisibleSpan(dst, dstW, dstH, dstPitch, x, y, srcW, skipRows,
                       [&](const uint32_t* src, uint32_t* out, int n, bool opaque) {
                           if (!plain) {
                               // The opaque flag is ignored here, since the modulation may lower
                               // the alpha; opaque pixels that keep alpha 255 still replace the
                               // destination through the arithmetic.
                               modulatedBlendSpan(src, out, n, mr, mg, mb, ma);
                           } else if (opaque) {
                               std::memcpy(out, src, size_t(n) * 4);
                           } else {
                               blendSpan(src, out, n);
                           }
                       });
}

PreparedImage PreparedImage::tinted(uint32_t tint) const {
    const uint32_t mr = tint >> 24, mg = (tint >> 16) & 0xFFu, mb = (tint >> 8) & 0xFFu, ma = tint & 0xFFu;
    std::vector<uint32_t> px(pixels_.size());
    // The qualifier is needed because a plain tinted would name this member rather than the pixel
    // function above.
    for (size_t i = 0; i < px.size(); ++i) px[i] = engine::tinted(pixels_[i], mr, mg, mb, ma);
    // Goes through the constructor so that runs are found afresh: the tint can make opaque pixels
    // partly transparent, and under an alpha of 128 a pixel of alpha 1 becomes clear. An empty
    // image gives an empty one.
    return PreparedImage(std::move(px), w_, h_);
}

// Draws as blending a copy from tinted() would, but tints each visible pixel on the way instead of
// building that copy.
void PreparedImage::blendTintedOnto(uint32_t* dst, int dstW, int dstH, int dstPitch, int x, int y, int srcW,
                                    uint32_t tint, const uint8_t* skipRows) const {
    // An all-ones tint changes no channel, so the plain path gives the same pixels and can copy
    // opaque spans.
    if (tint == 0xFFFFFFFFu) return blendOnto(dst, dstW, dstH, dstPitch, x, y, srcW, tint, skipRows);
    if (empty() || !dst) return;
    const uint32_t mr = tint >> 24, mg = (tint >> 16) & 0xFFu, mb = (tint >> 8) & 0xFFu, ma = tint & 0xFFu;
    if (ma == 0) return;  // the tinted copy would be clear throughout
    forEachVisibleSpan(dst, dstW, dstH, dstPitch, x, y, srcW, skipRows,
                       [&](const uint32_t* src, uint32_t* out, int n, bool opaque) {
                           tintBlendSpan(src, out, n, opaque, mr, mg, mb, ma);
                       });
}

}  // namespace engine
