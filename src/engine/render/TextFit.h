#pragma once
// How a UI text larger than its box is drawn, in every language (English is often longer than Korean).
// A text that fits is drawn exactly as written. Otherwise it takes the largest size, down to a floor
// (60% of its own, never under 14 pixels unless its own is smaller), at which it fits: on its own
// lines, else (a text of one written line in a box that holds two at that size) wrapped at the box's
// width. What does not fit even at the floor is cut at the last place that fits and ends in "…".
// "Fits": the widest line is within the box's width, and the lines are within its height, the last
// line counted by its glyph size rather than its line gap (a one-line 30-pixel text fits a 30-high box).

#include <functional>
#include <string>

#include "engine/render/Painter.h"

namespace engine {

class Drawable;

// The size of a text laid out at some pixel size, in glyph pixels.
struct TextMeasure {
    int width = 0;     // the widest line
    int lines = 0;     // 0: nothing to draw
    int lineSkip = 0;  // from one line's top to the next
};

class TextFit {
  public:
    // Lays `text` out at `pixelSize`, wrapped at `wrapWidth` (0: only at its own line breaks).
    using Measure = std::function<TextMeasure(const std::string& text, int pixelSize, int wrapWidth)>;
    struct Result {
        std::string text;  // as drawn: the text, or its cut form ending in "…"
        int pixelSize = 0;
        int wrapWidth = 0;
        bool fits = true;  // false: not even "…" fits the box
        bool cut = false;  // ends in "…" in place of the rest
    };

    static constexpr float kFloorShare = 0.6f;
    static constexpr int kFloorPixels = 14;
    static constexpr const char* kEllipsis = "…";

    // The smallest size a text of `pixelSize` is shrunk to.
    static int floorSize(int pixelSize);
    // `boxW` x `boxH` in glyph pixels (a box's width divided by the text's horizontal stretch).
    static bool fits(const TextMeasure& m, int pixelSize, float boxW, float boxH);
    // `wrapWidth`: the element's own wrapping (0: none). `rich`: colour tags are never cut.
    static Result fit(const std::string& text, int pixelSize, int wrapWidth, float boxW, float boxH, bool rich,
                      const Measure& measure);
};

// One text as the painter drew it in the last frame (kept only when asked for: layout checks).
struct ShownText {
    const Drawable* source = nullptr;  // the UIText; null for an overlay's text
    std::string written;               // as the game wrote it (Korean)
    std::string text;                  // translated, and cut when it had to be
    Rect box;                          // screen points; an overlay's text: its own extent
    float width = 0, height = 0;       // drawn extent in points (height: as TextFit counts it)
    int pixelSize = 0;                 // drawn
    int wantedSize = 0;                // the element's own
    bool fits = true;
    bool cut = false;  // shown only in part, ending in "…"
};

}  // namespace engine
