#pragma once
// Slides its object sideways at a constant speed (dash effects). Moves along world x: `direction` > 0
// to the right, < 0 to the left, 0 stands.
//
// Data: {"type": "Projectile", "Speed": 4, "direction": 1}

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Registry;
}

namespace game {

class Projectile : public engine::Component {
  public:
    std::string_view typeName() const override { return "Projectile"; }
    void frame() override;

    float Speed = 0;  // world units per second
    int32_t direction = 0;
};

void registerProjectile(engine::Registry& registry);

}  // namespace game
