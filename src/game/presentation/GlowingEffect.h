#pragma once
// A pulsing glow for decorative objects: the Glowing object's alpha starts at 0 and changes by 0.05
// every frame, turning when the value read before the change is above MaxGlow or below MinGlow (so it
// overshoots: 0.10 .. 0.55 with the defaults). RotatingGlowing also spins this object 20 degrees per
// frame.
//
// Data: {"type": "GlowingEffect", "Glowing": {"ref": "..."}, "RotatingGlowing": false,
//        "MaxGlow": 0.5, "MinGlow": 0.2, "Glowup": true} (all but Glowing optional; the Glowing object
//        carries a UIImage or a SpriteRenderer).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
}

namespace game {

class GlowingEffect : public engine::Component {
  public:
    std::string_view typeName() const override { return "GlowingEffect"; }
    void sceneStart() override;
    void frame() override;
    static const engine::FieldTable<GlowingEffect>& fieldTable();

    engine::Color* glowTint = nullptr;  // the tint of the data's "Glowing" object, held from the build on
    bool Glowup = true;
    bool RotatingGlowing = false;
    float MaxGlow = 0.5f;
    float MinGlow = 0.2f;

    engine::Routine GlowingUp();
    engine::Routine GlowingDown();
};

void registerGlowingEffect(engine::Registry& registry);

}  // namespace game
