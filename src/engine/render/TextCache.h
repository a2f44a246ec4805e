#pragma once
// Rendered text, kept between frames. A block of text (after colour tags, line breaks and wrapping) is
// rendered once per (text, pixel size, bold, rich, wrap width) in white; colours are applied when it is
// drawn, so a fade or a tint does not re-render it. Blocks unused for a few seconds are dropped.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PreparedImage.h"
#include "engine/render/TextFit.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

class TextCache {
  public:
    struct Piece {
        SDL_Texture* texture = nullptr;
        int x = 0, w = 0, h = 0;  // x from the line's left edge, pixels
        bool tinted = false;      // false: the element's colour
        Color color;
        // The texture's pixels when kept (see keepPixels); they go with the piece, as the texture does.
        std::shared_ptr<const PreparedImage> pixels;
    };
    struct Line {
        std::vector<Piece> pieces;
        int width = 0;
    };
    struct Block {
        std::vector<Line> lines;
        int width = 0, height = 0, lineSkip = 0;  // pixels
    };

    // Fonts that cannot be opened leave text undrawn (one log line each), not the game stopped.
    TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // `wrapWidth` 0: no wrapping. The reference stays valid until the next endFrame().
    const Block& layout(const std::string& text, int pixelSize, bool bold, bool rich, int wrapWidth);
    // The size layout() would give, without rendering anything (zero when the font is missing).
    TextMeasure measure(const std::string& text, int pixelSize, bool bold, bool rich, int wrapWidth);
    // Drops blocks unused for kKeepFrames frames.
    void endFrame();
    void setLog(Log* log) { log_ = log; }
    // Software rendering: keep each rendered piece's pixels too, for a painter that draws them itself.
    void keepPixels(bool on) { keepPixels_ = on; }
    size_t size() const { return blocks_.size(); }
    // Number of blocks rendered so far (tests check that unchanged text is not rendered again).
    uint64_t renders() const { return renders_; }

    static constexpr uint64_t kKeepFrames = 180;
    // Font sizes held open at once.
    static constexpr size_t kMaxFonts = 8;
    size_t openFonts() const;

  private:
    struct Entry {
        Block block;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(int pixelSize, bool bold);
    Block build(const std::string& text, TTF_Font* f, bool rich, int wrapWidth);
    void release(Block& b);

    SDL_Renderer* renderer_;
    std::string regular_, bold_;
    Log* log_ = nullptr;
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: the file could not be opened (not tried again)
        uint64_t lastUsed = 0;
    };
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::unordered_map<std::string, Entry> blocks_;
    uint64_t frame_ = 0, renders_ = 0;
    bool fontFailed_[2] = {false, false};
    bool keepPixels_ = false;
    Block empty_;
};

}  // namespace engine
