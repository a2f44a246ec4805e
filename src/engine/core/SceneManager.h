#pragma once
// Scenes registered by build index. A load requested during a frame happens at the end of that frame:
// every object that is not long-lived is destroyed, the new scene's objects are all constructed (and
// wired), the long-lived objects get their sceneBuilt hook, then the scene's objects all get their
// created hook, then all their start hook, in the scene's order.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;
class GameObject;

class SceneManager {
  public:
    // Builds a scene's objects (no hooks) and returns its root objects in order.
    using Builder = std::function<std::vector<GameObject*>(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void add(int buildIndex, std::string name, Builder build);
    bool has(int buildIndex) const { return scenes_.count(buildIndex) != 0; }
    const std::string& name(int buildIndex) const;
    std::vector<int> indices() const;

    // Requests a load at the end of the current frame (the last request wins).
    void load(int buildIndex);
    // Loads at once (start-up, tests); must not be called from inside a hook.
    void loadNow(int buildIndex);
    int current() const { return current_; }
    std::optional<int> pending() const { return pending_; }
    // Performs a requested load; called by the world at the end of a frame.
    void performPending();
    // Called after every completed load with the new index (the driver and the log use it).
    void onLoaded(std::function<void(int)> cb) { onLoaded_.push_back(std::move(cb)); }

  private:
    struct Entry {
        std::string name;
        Builder build;
    };
    World& world_;
    std::map<int, Entry> scenes_;
    int current_ = -1;
    std::optional<int> pending_;
    std::vector<std::function<void(int)>> onLoaded_;
};

}  // namespace engine
