#pragma once
// Slides its object sideways at a constant speed (the dash effect): every frame, right when direction
// is positive, left when negative, by Speed x the frame time in world space; direction 0 stands.
//
// Data: {"type": "Projectile", "Speed": units per second, "direction": int}.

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

    float Speed = 0;
    int32_t direction = 0;
};

void registerProjectile(engine::Registry& registry);

}  // namespace game
