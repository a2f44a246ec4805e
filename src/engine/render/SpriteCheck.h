#pragma once
// Checks, when data is loaded, every sprite a data file names (each "sprite" member with a non-empty
// text, at any depth): the resource exists and is a whole PNG file (signature, a sound header, the end
// chunk). A broken one is an AssetError naming the data file and the member's place, so broken art stops
// the start instead of drawing a placeholder later. Each sprite file is checked once.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

class SpriteCheck {
  public:
    using Resolver = std::function<std::string(const std::string&)>;
    explicit SpriteCheck(Resolver resolver) : resolver_(std::move(resolver)) {}

    // Throws AssetError(file, "/json/pointer/sprite", why) for the first broken sprite.
    void check(const Json& root, const std::string& file);

    // Why the PNG file cannot be used, or "" when it looks whole.
    static std::string pngProblem(const std::string& path);

  private:
    // One step of the place being walked: a member's key, or an array index when `key` is null. The
    // JSON pointer is written out only for an error: the files are checked whole at every start.
    struct Step {
        const std::string* key;
        size_t index;
    };
    void walk(const Json& node, const std::string& file, std::vector<Step>& at);
    static std::string pointerOf(const std::vector<Step>& at);
    // "" when usable, else why not.
    const std::string& verdict(const std::string& sprite);

    Resolver resolver_;
    std::unordered_map<std::string, std::string> verdicts_;
};

}  // namespace engine
