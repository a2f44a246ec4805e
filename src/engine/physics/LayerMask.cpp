/*
 * Decides membership by comparing "listed" with exclude_; an empty exclude list never lists a
 * name, so every layer passes.
 */
#include "engine/physics/LayerMask.h"

#include <algorithm>

namespace engine {

LayerMask::LayerMask(std::initializer_list<std::string_view> layers, bool exclude) : exclude_(exclude) {
    for (std::string_view l : layers) names_.emplace_back(l);
}

bool LayerMask::contains(std::string_view layer) const {
    bool listed = std::find(names_.begin(), names_.end(), layer) != names_.end();
    return listed != exclude_;
}

}  // namespace engine
