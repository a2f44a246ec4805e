#pragma once
// Which physics layers a query sees. Layers are the names objects carry (GameObject::layer(),
// "default" unless the scene sets one); a mask either lists the layers it includes or the ones it
// leaves out, so a mask built before a layer is first used still answers for it.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LayerMask {
  public:
    // Every layer.
    static LayerMask all() { return LayerMask({}, true); }
    // Only the named layers.
    static LayerMask of(std::initializer_list<std::string_view> layers) { return LayerMask(layers, false); }
    // Every layer except the named ones.
    static LayerMask allExcept(std::initializer_list<std::string_view> layers) {
        return LayerMask(layers, true);
    }

    bool contains(std::string_view layer) const;

  private:
    LayerMask(std::initializer_list<std::string_view> layers, bool exclude);
    std::vector<std::string> names_;
    bool exclude_;  // true: names_ are the layers left out
};

}  // namespace engine
