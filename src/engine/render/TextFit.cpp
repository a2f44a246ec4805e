#include "engine/render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RichText.h"

namespace engine {
namespace {

constexpr float kSlack = 0.5f;  // boxes are in fractional points, glyphs in whole pixels

float heightOf(const TextMeasure& m, int pixelSize) {
    return m.lines == 0 ? 0.0f : static_cast<float>((m.lines - 1) * m.lineSkip + pixelSize);
}

// Byte offsets where `text` may be cut: character starts outside colour tags, and its end.
std::vector<size_t> cutPoints(const std::string& text, bool rich) {
    std::vector<size_t> out;
    for (size_t i = 0; i < text.size();) {
        size_t tag = rich ? RichText::tagLength(text, i) : 0;
        if (tag) {
            i += tag;
            continue;
        }
        out.push_back(i);
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    out.push_back(text.size());
    return out;
}

std::string cutAt(const std::string& text, size_t at) {
    std::string s = text.substr(0, at);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s + TextFit::kEllipsis;
}

}  // namespace

int TextFit::floorSize(int pixelSize) {
    int share = static_cast<int>(std::ceil(static_cast<float>(pixelSize) * kFloorShare));
    return std::min(pixelSize, std::max(kFloorPixels, share));
}

bool TextFit::fits(const TextMeasure& m, int pixelSize, float boxW, float boxH) {
    if (m.lines == 0) return true;
    return static_cast<float>(m.width) <= boxW + kSlack && heightOf(m, pixelSize) <= boxH + kSlack;
}

TextFit::Result TextFit::fit(const std::string& text, int pixelSize, int wrapWidth, float boxW, float boxH, bool rich,
                             const Measure& measure) {
    const int boxWrap = std::max(1, static_cast<int>(boxW));
    // Wrapping at the box is tried for one written line where two have room; lines a text breaks
    // itself are kept as written (an element that wraps wraps anyway).
    auto wrapsAt = [&](int size, const TextMeasure& m) {
        return wrapWidth == 0 && m.lines == 1 && static_cast<float>(m.lineSkip + size) <= boxH + kSlack;
    };
    const int floor = floorSize(pixelSize);
    for (int size = pixelSize; size >= floor; --size) {
        TextMeasure m = measure(text, size, wrapWidth);
        if (fits(m, size, boxW, boxH)) return {text, size, wrapWidth, true};
        if (wrapsAt(size, m) && fits(measure(text, size, boxWrap), size, boxW, boxH))
            return {text, size, boxWrap, true};
    }
    const int wrap = wrapsAt(floor, measure(text, floor, wrapWidth)) ? boxWrap : wrapWidth;
    const std::vector<size_t> cuts = cutPoints(text, rich);
    // The longest cut that fits; a shorter text never needs more room.
    size_t lo = 0, hi = cuts.size() - 1;  // cuts[hi] is the whole text, which does not fit
    if (!fits(measure(cutAt(text, cuts[0]), floor, wrap), floor, boxW, boxH)) return {text, floor, wrap, false};
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (fits(measure(cutAt(text, cuts[mid]), floor, wrap), floor, boxW, boxH))
            lo = mid;
        else
            hi = mid;
    }
    return {cutAt(text, cuts[lo]), floor, wrap, true, true};
}

}  // namespace engine
