/*
 * Builds controllers from JSON files and keeps them in a map keyed by name, which shares ownership
 * with whoever looks one up.
 */
#include "engine/anim/AnimControllers.h"

#include "engine/core/AssetError.h"
#include "engine/core/Template.h"

namespace engine {

void AnimControllers::loadFolder(const std::string& dir, const Registry& registry) {
    for (auto& [name, file] : jsonFilesUnder(dir)) add(name, file, readJsonFile(file), registry);
}

const AnimController& AnimControllers::add(const std::string& name, const std::string& file, const Json& root,
                                           const Registry& registry) {
    auto c = AnimController::fromJson(name, file, root, registry);
    const AnimController& ref = *c;
    // Reached only when the build did not throw, so bad data leaves an existing entry alone.
    // Replacing a name invalidates the reference add returned earlier, unless a pointer from find
    // keeps that controller alive.
    byName_[name] = std::move(c);
    return ref;
}

std::shared_ptr<const AnimController> AnimControllers::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimControllers::names() const {
    std::vector<std::string> out;
    for (auto& [n, c] : byName_) out.push_back(n);
    return out;
}

}  // namespace engine
