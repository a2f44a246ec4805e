/*
 * Turns a resource name into the path of an existing regular file, trying the roots in order.
 * Lookups through find and through the resolvers all end in findIn, which checks the name before
 * it touches the disk. A resolver keeps its own copy of the roots, so a later setRoots does not
 * change it.
 */
#include "engine/platform/Resources.h"

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::string findIn(const std::vector<std::string>& roots, const std::string& path,
                   std::string_view extension) {
    if (!Resources::safePath(path)) return "";
    std::string name = path;
    // With ".wav", "fx_07" becomes "fx_07.wav", and "fx_07.wav" stays as it is.
    if (!extension.empty() && !name.ends_with(extension)) name += extension;
    for (const auto& root : roots) {
        // A root is empty when the build did not define its macro; joined with a name it would
        // search the working folder.
        if (root.empty()) continue;
        std::filesystem::path file = std::filesystem::path(root) / name;
        std::error_code ec;
        // The error_code form makes an unreadable place count as a miss, so the next root is still
        // tried.
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return "";
}

}  // namespace

Resources::Resources() : roots_(defaultRoots()) {}

Resources::Resources(std::vector<std::string> roots) : roots_(std::move(roots)) {}

std::string Resources::generatedRoot() {
#ifdef BRASSWICK_GENERATED_ASSETS
    return BRASSWICK_GENERATED_ASSETS;
#else
    return "";
#endif
}

std::string Resources::sourceRoot() {
#ifdef BRASSWICK_SOURCE_ASSETS
    return BRASSWICK_SOURCE_ASSETS;
#else
    return "";
#endif
}

std::vector<std::string> Resources::defaultRoots() {
    return {generatedRoot(), sourceRoot()};
}

bool Resources::safePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // "C:..." is absolute on Windows
    size_t start = 0;
    // Compares whole pieces between slashes: "a/../b" is refused, but "a..b" passes. The last
    // piece sets start to size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string Resources::find(const std::string& path, std::string_view extension) const {
    return findIn(roots_, path, extension);
}

std::function<std::string(const std::string&)> Resources::resolver(std::string extension) const {
    return [roots = roots_, ext = std::move(extension)](const std::string& path) {
        return findIn(roots, path, ext);
    };
}

std::function<std::string(const std::string&)> Resources::resolver(std::vector<std::string> extensions) const {
    return [roots = roots_, exts = std::move(extensions)](const std::string& path) {
        // Extensions are the outer loop, so an ".ogg" in the last root wins over a ".wav" in the
        // first.
        for (const std::string& ext : exts)
            if (std::string file = findIn(roots, path, ext); !file.empty()) return file;
        return std::string();
    };
}

}  // namespace engine
