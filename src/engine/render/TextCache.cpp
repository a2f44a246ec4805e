/*
 * Turns texts into lines of white SDL textures and keeps them under a key until they go unused.
 * layout() looks a block up and, on a miss, takes a font from font() and has build() render it;
 * measure() splits and wraps the same way but only adds up widths. Fonts and blocks are dated with
 * one frame counter, which only endFrame() advances, so nothing is dropped unless endFrame() is
 * called.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/RichText.h"

namespace engine {
namespace {

using Segments = std::vector<RichRun>;

// Splits runs into lines at '\n'.
std::vector<Segments> splitLines(const std::vector<RichRun>& runs) {
    // Starts with one line, so there is a line after the last break too: "a\n" gives two lines,
    // the second without segments.
    std::vector<Segments> lines(1);
    for (const RichRun& r : runs) {
        size_t start = 0;
        while (true) {
            size_t nl = r.text.find('\n', start);
            std::string part = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // A break written "\r\n" is one break: the carriage return has no glyph.
            if (nl != std::string::npos && !part.empty() && part.back() == '\r') part.pop_back();
            if (!part.empty()) lines.back().push_back({part, r.tinted, r.color});
            if (nl == std::string::npos) break;
            lines.emplace_back();
            start = nl + 1;
        }
    }
    return lines;
}

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Bytes [from, to) of a line's plain text, keeping each byte's colour.
Segments slice(const Segments& line, size_t from, size_t to) {
    Segments out;
    size_t at = 0;
    for (const RichRun& r : line) {
        // `at` is where the run starts in the plain text. Runs "ab" and "cd" sliced from 1 to 3
        // give "b" and "c", each in its own colour.
        size_t a = std::max(from, at), b = std::min(to, at + r.text.size());
        if (a < b) out.push_back({r.text.substr(a - at, b - a), r.tinted, r.color});
        at += r.text.size();
    }
    return out;
}

// Greedy wrapping at spaces; a word longer than the width stays whole on its own line.
std::vector<Segments> wrapLine(TTF_Font* f, const Segments& line, int width) {
    std::string plain;
    for (const RichRun& r : line) plain += r.text;
    if (width <= 0 || textWidth(f, plain) <= width) return {line};
    std::vector<Segments> out;
    size_t start = 0, lastBreak = std::string::npos;
    // Runs one past the last byte so that the last word is measured too. With room for five equal
    // characters, "aa bb cc" fits up to offset 5 and is too wide at 8, so it is cut at the space
    // at 5; that space is dropped and "cc" starts at 6.
    for (size_t i = 0; i <= plain.size(); ++i) {
        if (i != plain.size() && plain[i] != ' ') continue;
        if (textWidth(f, plain.substr(start, i - start)) > width && lastBreak != std::string::npos) {
            out.push_back(slice(line, start, lastBreak));
            start = lastBreak + 1;
        }
        lastBreak = i;
    }
    out.push_back(slice(line, start, plain.size()));
    return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regular_(std::move(regularFont)), bold_(std::move(boldFont)) {
    if (!TTF_WasInit()) TTF_Init();
}

// Must run while the renderer and SDL_ttf are still up, since it destroys textures and closes
// fonts.
TextCache::~TextCache() {
    for (auto& [key, e] : blocks_) release(e.block);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    // A text that grows or shrinks by steps asks for a size a frame: the sizes not used for longest
    // are closed (each open size holds its own copy of the font's tables), and opened again if asked for.
    if (openFonts() >= kMaxFonts) {
        auto oldest = fonts_.end();
        // Sizes used in the current frame are passed over, so a frame that needs more than
        // kMaxFonts sizes goes above the limit instead of closing and reopening them. Blocks hold
        // textures, not fonts, so closing a size leaves its blocks intact.
        for (auto i = fonts_.begin(); i != fonts_.end(); ++i)
            if (i->second.font && i->second.lastUsed < frame_ &&
                (oldest == fonts_.end() || i->second.lastUsed < oldest->second.lastUsed))
                oldest = i;
        if (oldest != fonts_.end()) {
            TTF_CloseFont(oldest->second.font);
            fonts_.erase(oldest);
        }
    }
    const std::string& file = bold ? bold_ : regular_;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && !fontFailed_[bold]) {
        fontFailed_[bold] = true;
        std::string line = "font missing: \"" + file + "\" (" + TTF_GetError() + ")";
        if (log_)
            log_->write(line);
        else
            SDL_Log("%s", line.c_str());
    }
    // A failed open is stored as null as well; openFonts() does not count it, and the line is
    // logged once for regular and once for bold, whatever the size.
    fonts_[key] = {f, frame_};
    return f;
}

const TextCache::Block& TextCache::layout(const std::string& text, int pixelSize, bool bold, bool rich,
                                          int wrapWidth) {
    if (text.empty() || pixelSize <= 0) return empty_;
    // "Hi" at 32 pixels, bold, rich, without wrapping becomes "Hi", the separator, then "32bt0".
    // The letters also keep the digits of the size apart from those of the wrap width.
    std::string key = text;
    key += '\x1f';
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + (rich ? "t" : "p") + std::to_string(wrapWidth);
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        TTF_Font* f = font(pixelSize, bold);
        if (!f) return empty_;
        it = blocks_.emplace(std::move(key), Entry{build(text, f, rich, wrapWidth), 0}).first;
        ++renders_;
    }
    // Also replaces the 0 a new entry starts with. Adding entries to an unordered_map does not
    // move the others, so blocks handed out earlier in the frame stay valid.
    it->second.lastUsed = frame_;
    return it->second.block;
}

TextMeasure TextCache::measure(const std::string& text, int pixelSize, bool bold, bool rich, int wrapWidth) {
    TextMeasure m;
    if (text.empty() || pixelSize <= 0) return m;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return m;
    m.lineSkip = TTF_FontLineSkip(f);
    for (const Segments& raw : splitLines(RichText::parse(text, rich))) {
        for (const Segments& segs : wrapLine(f, raw, wrapWidth)) {
            int width = 0;
            // Runs are measured one by one and summed, as build() sets them side by side.
            for (const RichRun& r : segs) width += textWidth(f, r.text);
            m.width = std::max(m.width, width);
            ++m.lines;
        }
    }
    return m;
}

TextCache::Block TextCache::build(const std::string& text, TTF_Font* f, bool rich, int wrapWidth) {
    Block b;
    b.lineSkip = TTF_FontLineSkip(f);
    for (const Segments& raw : splitLines(RichText::parse(text, rich))) {
        for (const Segments& segs : wrapLine(f, raw, wrapWidth)) {
            Line line;
            for (const RichRun& r : segs) {
                SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
                if (!s) continue;
                Piece p;
                p.texture = SDL_CreateTextureFromSurface(renderer_, s);
                // The piece starts where the line ends so far: pieces 40 and 25 pixels wide get x
                // 0 and 40, and the line becomes 65 wide.
                p.x = line.width;
                p.w = s->w;
                p.h = s->h;
                p.tinted = r.tinted;
                p.color = r.color;
                if (keepPixels_) {
                    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
                        SDL_LockSurface(argb);
                        // SDL gives the pitch in bytes; at four bytes a pixel, a quarter of it is
                        // the row length in pixels.
                        p.pixels = std::make_shared<const PreparedImage>(
                            static_cast<const uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4);
                        SDL_UnlockSurface(argb);
                        SDL_FreeSurface(argb);
                    }
                }
                SDL_FreeSurface(s);
                if (!p.texture) continue;
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
                line.width += p.w;
                line.pieces.push_back(p);
            }
            b.width = std::max(b.width, line.width);
            // A line without pieces is kept, so blank lines take up height.
            b.lines.push_back(std::move(line));
        }
    }
    // Counts a full line gap for the last line too, unlike TextFit: three lines with a gap of 40
    // give 120.
    b.height = b.lineSkip * static_cast<int>(b.lines.size());
    return b;
}

// Blocks hold raw texture pointers, so this must come before an entry is erased or its textures
// leak.
void TextCache::release(Block& b) {
    for (Line& l : b.lines)
        for (Piece& p : l.pieces)
            if (p.texture) SDL_DestroyTexture(p.texture);
    b.lines.clear();
}

size_t TextCache::openFonts() const {
    size_t n = 0;
    for (const auto& [key, f] : fonts_) n += f.font != nullptr;
    return n;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A block last used in frame 10 is still kept when the counter reaches 190 and goes at
        // 191.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            release(it->second.block);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
