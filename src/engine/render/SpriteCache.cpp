#include "engine/render/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {

SpriteCache::SpriteCache(SDL_Renderer* renderer, ResourceResolver resolver)
    : renderer_(renderer), resolver_(resolver ? std::move(resolver) : defaultResolver()) {}

SpriteCache::~SpriteCache() {
    for (auto& [path, s] : sprites_)
        if (!s.placeholder && s.texture) SDL_DestroyTexture(s.texture);
    if (placeholder_.texture) SDL_DestroyTexture(placeholder_.texture);
}

bool SpriteCache::safePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find(':') != std::string::npos) return false;  // drive letters and URLs
    std::filesystem::path p(path);
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

ResourceResolver SpriteCache::folderResolver(std::vector<std::string> folders) {
    return [folders = std::move(folders)](const std::string& path) -> std::string {
        if (!safePath(path)) return {};
        bool hasExt = path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0;
        for (const std::string& dir : folders) {
            std::filesystem::path f = std::filesystem::path(dir) / (hasExt ? path : path + ".png");
            std::error_code ec;
            if (std::filesystem::is_regular_file(f, ec)) return f.string();
        }
        return {};
    };
}

ResourceResolver SpriteCache::defaultResolver() {
    return folderResolver(Resources::defaultRoots());
}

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

bool isOpaque(SDL_Surface* surf) {
    if (!SDL_ISPIXELFORMAT_ALPHA(surf->format->format)) return true;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; opaque && y < rgba->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return opaque;
}

}  // namespace

const SpriteCache::Sprite& SpriteCache::get(const std::string& path) {
    auto it = sprites_.find(path);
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
        s.opaque = isOpaque(surf);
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
