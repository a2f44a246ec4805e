/*
 * Turns a folder of JSON files into controllers that can be looked up by name. Loading sorts the
 * files into families, which are stored as raw JSON, and controllers, which are built by add()
 * either directly or from a family's filled-in text. Lookups then hand out shared pointers to the
 * immutable results.
 */
#include "engine/anim/AnimControllers.h"

#include "engine/core/AssetError.h"
#include "engine/core/Family.h"
#include "engine/core/Template.h"

namespace engine {

void AnimControllers::loadFolder(const std::string& dir, const Registry& registry, const Check& check) {
    std::vector<std::pair<std::string, std::string>> controllers;
    std::vector<Json> roots;
    for (auto& [name, file] : jsonFilesUnder(dir)) {
        Json root = readJsonFile(file);
        if (isFamily(root)) {
            addFamily(name, file, root);
        } else {
            controllers.emplace_back(name, file);
            roots.push_back(std::move(root));
        }
    }
    // Building waits until every file is read, so a controller may place a family whose file is
    // listed after its own.
    for (size_t i = 0; i < controllers.size(); ++i)
        add(controllers[i].first, controllers[i].second, roots[i], registry, check);
}

// Replacing a family leaves controllers already built from it unchanged, since add() reads the
// family only while building.
void AnimControllers::addFamily(const std::string& name, const std::string& file, const Json& root) {
    families_[name] = Family{file, root};
}

// The map is written last, so a throw leaves any earlier controller of this name in place.
const AnimController& AnimControllers::add(const std::string& name, const std::string& file, const Json& root,
                                           const Registry& registry, const Check& check) {
    std::shared_ptr<const AnimController> c;
    if (root.is_object() && root.contains("template")) {
        for (auto& [k, v] : root.items())
            if (k != "template" && k != "with" && k != "comment")
                throw AssetError(file, "/" + k, "unknown key beside \"template\"");
        const Json& t = root["template"];
        auto it = t.is_string() ? families_.find(t.get<std::string>()) : families_.end();
        if (it == families_.end())
            throw AssetError(file, "/template",
                             "no family of controllers named " + t.dump() + " (a file with \"params\")");
        const Json text = fillFamily(it->second.root, it->second.file, root.value("with", Json()), file, "");
        if (check) check(text, file);
        try {
            c = AnimController::fromJson(name, file, text, registry);
        } catch (const AssetError& e) {
            // The error's path points into the filled-in text, so the message also names the
            // family's file.
            throw AssetError(e.file(), e.where(), e.message() + " (written out from " + it->second.file + ")");
        }
    } else {
        if (check) check(root, file);
        c = AnimController::fromJson(name, file, root, registry);
    }
    // Taken before the move empties c; it stays valid until this name is replaced, or longer if
    // someone holds the shared pointer.
    const AnimController& ref = *c;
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
