#pragma once
// Spins its object 20 degrees about z every step (one step per frame) for as long as it exists.
//
// Data: {"type": "bombScrip"}

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

namespace game {

class bombScrip : public engine::Component {
  public:
    std::string_view typeName() const override { return "bombScrip"; }
    void sceneStart() override;
    engine::Routine Spin();
};

void registerBombScrip(engine::Registry& registry);

}  // namespace game
