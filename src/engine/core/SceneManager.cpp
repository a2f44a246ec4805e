/*
 * Maps build indices to scene builders and switches between them. load() only records a request,
 * which performPending() later hands to loadNow(), where the old scene is cleared and the new one
 * built and started.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

void SceneManager::add(int buildIndex, std::string name, Builder build) {
    scenes_[buildIndex] = Entry{std::move(name), std::move(build)};
}

const std::string& SceneManager::name(int buildIndex) const {
    static const std::string none;
    auto it = scenes_.find(buildIndex);
    return it == scenes_.end() ? none : it->second.name;
}

std::vector<int> SceneManager::indices() const {
    std::vector<int> out;
    for (auto& [i, e] : scenes_) out.push_back(i);
    return out;
}

void SceneManager::load(int buildIndex) {
    if (!has(buildIndex)) {
        world_.log().write("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = buildIndex;
}

void SceneManager::loadNow(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end())
        throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
    // The index was checked first, so an unknown one leaves the current scene standing. Dropping
    // the request before building means a load() called during this load stays pending.
    pending_.reset();
    world_.clearScene();
    current_ = buildIndex;
    std::vector<GameObject*> roots = it->second.build(world_);
    world_.sceneBuilt();
    world_.startObjects(roots);
    for (auto& cb : onLoaded_) cb(buildIndex);
}

void SceneManager::performPending() {
    if (!pending_) return;
    int idx = *pending_;
    loadNow(idx);
}

}  // namespace engine
