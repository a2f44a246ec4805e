#include "engine/anim/AnimControllers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/AssetError.h"

namespace engine {

namespace fs = std::filesystem;

void AnimControllers::loadFolder(const std::string& dir, const Registry& registry) {
    if (!fs::is_directory(dir)) return;
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& p : files) {
        std::string file = p.string();
        std::ifstream in(p, std::ios::binary);
        if (!in) throw AssetError(file, "", "cannot open the file");
        Json root;
        try {
            root = Json::parse(in);
        } catch (const Json::parse_error& e) {
            throw AssetError(file, "", std::string("not valid JSON: ") + e.what());
        }
        add(fs::relative(p, dir).replace_extension().generic_string(), file, root, registry);
    }
}

const AnimController& AnimControllers::add(const std::string& name, const std::string& file, const Json& root,
                                           const Registry& registry) {
    auto c = AnimController::fromJson(name, file, root, registry);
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
