#pragma once
// Game resources by path ("item/w_001", "sound/fx_07"): a file "<root>/<path><extension>" in the first
// root that has it. The default roots are the generated-assets folder (sprites and sounds made by the
// build), then the source assets folder. Resource names come from data files, so a path that is
// absolute or climbs out of its root ("..") is refused, never opened.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
  public:
    // Searches defaultRoots().
    Resources();
    // Searches `roots` in order (tests point this at a temporary folder).
    explicit Resources(std::vector<std::string> roots);

    // The folders built into the program: the assets made by the build, and the source assets (scenes,
    // templates, animations, tables). These are the only places that name them.
    static std::string generatedRoot();
    static std::string sourceRoot();
    // generatedRoot(), then sourceRoot().
    static std::vector<std::string> defaultRoots();

    // True for a non-empty relative path with no "..", no backslash, no drive prefix and no NUL.
    static bool safePath(std::string_view path);

    // The file for `path` with `extension` (".wav") appended unless the path already ends in it;
    // "" when the path is unsafe or no root has the file.
    std::string find(const std::string& path, std::string_view extension) const;

    // A lookup function for one extension, holding a copy of the roots (safe to keep beyond this).
    std::function<std::string(const std::string&)> resolver(std::string extension) const;
    // The same for several extensions, tried in order (".ogg" music before ".wav" effects); the first
    // extension that some root has wins.
    std::function<std::string(const std::string&)> resolver(std::vector<std::string> extensions) const;

    const std::vector<std::string>& roots() const { return roots_; }
    void setRoots(std::vector<std::string> roots) { roots_ = std::move(roots); }

  private:
    std::vector<std::string> roots_;
};

}  // namespace engine
