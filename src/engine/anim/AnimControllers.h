#pragma once
// The game's animation controllers by name, loaded from a folder ("<dir>/enemy/archer.json" is
// "enemy/archer"). Every file is validated when it is loaded, so a broken controller stops the game at
// start with an AssetError instead of misbehaving in a round.
//
// A file with "params" is a family of controllers (engine/core/Family.h), not a controller itself;
// a file {"template": "<family>", "with": {...}} is the controller the family's text makes with them.

#include <functional>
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
    // `check`, when given, sees each controller's text (a family's written out) before it is read.
    using Check = std::function<void(const Json& text, const std::string& file)>;
    void loadFolder(const std::string& dir, const Registry& registry, const Check& check = {});
    // Adds (or replaces) a controller from JSON already read; `file` names it in errors. A root that
    // places a family needs the family added first.
    const AnimController& add(const std::string& name, const std::string& file, const Json& root,
                              const Registry& registry, const Check& check = {});
    // Adds (or replaces) a family of controllers, a root with "params".
    void addFamily(const std::string& name, const std::string& file, const Json& root);
    std::shared_ptr<const AnimController> find(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    struct Family {
        std::string file;
        Json root;
    };
    std::map<std::string, std::shared_ptr<const AnimController>> byName_;
    std::map<std::string, Family> families_;
};

}  // namespace engine
