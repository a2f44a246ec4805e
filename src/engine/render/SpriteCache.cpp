/*
 * Turns resource paths into SDL textures, loading each path once. get() checks the path, has the
 * resolver find a file, uploads the image, measures its alpha and stores the outcome. Failures are
 * stored too, so a missing sprite costs one lookup and one log line and is drawn as the shared
 * magenta square from then on.
 */
#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

// An empty resolver is replaced by the default one, so get() can call resolver_ without testing
// it.
SpriteCache::SpriteCache(SDL_Renderer* renderer, ResourceResolver resolver)
    : renderer_(renderer), resolver_(resolver ? std::move(resolver) : defaultResolver()) {}

// SDL frees a renderer's textures with the renderer, so the cache has to be destroyed first.
SpriteCache::~SpriteCache() {
    for (auto& [path, s] : sprites_)
        if (!s.placeholder && s.texture) SDL_DestroyTexture(s.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

bool SpriteCache::safePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find(':') != std::string::npos) return false;  // drive letters and URLs
    std::filesystem::path p(path);
    // Compares whole path components: "ui/../x" is refused, while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

ResourceResolver SpriteCache::folderResolver(std::vector<std::string> folders) {
    return [folders = std::move(folders)](const std::string& path) -> std::string {
        if (!safePath(path)) return {};
        // The test is case-sensitive: "ui/frame" and "ui/frame.PNG" both get ".png" appended.
        bool hasExt = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
        // Folders are tried in order and the first match wins, so earlier ones override later
        // ones.
        for (const std::string& dir : folders) {
            std::filesystem::path f = std::filesystem::path(dir) / (hasExt ? path : path + ".png");
            // With an error code, a folder that cannot be read counts as a miss instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(f, ec)) return f.string();
        }
        return {};
    };
}

ResourceResolver SpriteCache::defaultResolver() {
    return folderResolver(Resources::defaultRoots());
}

// Made on first need. If SDL cannot create the texture, the size is still set and the next call
// tries again.
const SpriteCache::Sprite& SpriteCache::placeholder() {
    if (!placeholder_.texture) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
            placeholder_.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        placeholder_.width = placeholder_.height = 4;
        placeholder_.placeholder = true;
    }
    return placeholder_;
}

namespace {

// Fills the sprite's opacity, visible box and solid rows from its pixels.
void measureAlpha(SDL_Surface* surf, SpriteCache::Sprite& s) {
    const int w = surf->w, h = surf->h;
    s.opaque = false;
    s.visibleX = s.visibleY = s.visibleW = s.visibleH = s.solidY = s.solidH = 0;
    // Without an alpha channel every pixel is solid, so the whole image is both the visible box
    // and the solid run.
    if (!SDL_ISPIXELFORMAT_ALPHA(surf->format->format)) {
        s.opaque = true;
        s.visibleW = w;
        s.visibleH = s.solidH = h;
        s.measured = true;
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {  // unknown: draw all of it, blended
        s.visibleW = w;
        s.visibleH = h;
        return;
    }
    s.measured = true;
    SDL_LockSurface(rgba);
    // RGBA32 fixes the byte order in memory, so alpha is byte 3 on any platform.
    auto alpha = [&](int x, int y) {
        return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // The box starts inside out; x1 still being -1 after the scan means that no pixel is visible,
    // and the box stays zero.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    bool opaque = true;
    const Uint32 first = *static_cast<const Uint32*>(rgba->pixels);
    s.uniform = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s.uniform = s.uniform && reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) +
                                                                     y * rgba->pitch)[x] == first;
            Uint8 a = alpha(x, y);
            if (a != 255) opaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    s.opaque = opaque;
    if (x1 >= 0) {
        s.visibleX = x0;
        s.visibleY = y0;
        s.visibleW = x1 - x0 + 1;
        s.visibleH = y1 - y0 + 1;
        // Finds the longest run of fully opaque rows, looking only between x0 and x1 so that
        // transparent side margins don't count. If rows 3 to 5 are solid, run is 3 at y = 5 and
        // solidY becomes 5 - 3 + 1 = 3. Of equal runs the topmost is kept.
        for (int y = y0, run = 0; y <= y1; ++y) {
            bool solid = true;
            for (int x = x0; solid && x <= x1; ++x) solid = alpha(x, y) == 255;
            run = solid ? run + 1 : 0;
            if (run > s.solidH) {
                s.solidH = run;
                s.solidY = y - run + 1;
            }
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

const SpriteCache::Sprite& SpriteCache::get(const std::string& path) {
    auto it = sprites_.find(path);
    // Failed paths hold only a marker without a texture; the shared placeholder stands in for
    // them.
    if (it != sprites_.end()) return it->second.placeholder ? placeholder() : it->second;

    Sprite s;
    std::string why;
    std::string file = safePath(path) ? resolver_(path) : std::string();
    if (!safePath(path)) {
        why = "unsafe resource path";
    } else if (file.empty()) {
        why = "no such resource";
    } else if (SDL_Surface* surf = IMG_Load(file.c_str())) {
        s.texture = SDL_CreateTextureFromSurface(renderer_, surf);
        s.width = surf->w;
        s.height = surf->h;
        measureAlpha(surf, s);
        SDL_FreeSurface(surf);
        if (s.texture) {
            SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
            // Interface frames are stretched to many sizes: filtered, their rims stay smooth.
            if (path.rfind("ui/", 0) == 0) SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeLinear);
        } else
            why = SDL_GetError();
    } else {
        why = IMG_GetError();
    }
    if (!s.texture) {
        // Also discards the size and alpha measurements taken before a failed upload.
        s = Sprite{nullptr, 0, 0, true};
        ++missing_;
        std::string line = "sprite missing: \"" + path + "\" (" + why + ")";
        if (log_)
            log_->write(line);
        else
            SDL_Log("%s", line.c_str());
    }
    auto& stored = sprites_.emplace(path, s).first->second;
    return stored.placeholder ? placeholder() : stored;
}

}  // namespace engine
