#pragma once
// Relay for an effect's animation: DestroyThis() destroys `longDash` (usually the effect itself).
//
// Data: {"type": "DestroySelf", "longDash": {"ref": ""}}  (no longDash: destroys its own object)

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
}

namespace game {

class DestroySelf : public engine::Component {
  public:
    std::string_view typeName() const override { return "DestroySelf"; }

    engine::ObjectRef longDash;
    bool ownObject = true;  // no longDash given in the data: the carrier itself

    void DestroyThis();
};

void registerDestroySelf(engine::Registry& registry);

}  // namespace game
