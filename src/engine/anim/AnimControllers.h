#pragma once
// The game's animation controllers by name, loaded from a folder ("<dir>/enemy/archer.json" is
// "enemy/archer"). Every file is validated when it is loaded, so a broken controller stops the game at
// start with an AssetError instead of misbehaving in a round.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimController.h"

namespace engine {

class Registry;

class AnimControllers {
  public:
    // Loads every *.json under dir (missing dir: nothing); throws AssetError for the first bad file.
    void loadFolder(const std::string& dir, const Registry& registry);
    // Adds (or replaces) a controller from JSON already read; `file` names it in errors.
    const AnimController& add(const std::string& name, const std::string& file, const Json& root,
                              const Registry& registry);
    std::shared_ptr<const AnimController> find(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::shared_ptr<const AnimController>> byName_;
};

}  // namespace engine
