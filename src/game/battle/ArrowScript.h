#pragma once
// An archer's arrow: flies in an arc that covers the horizontal distance to the knight (plus DestX)
// in 20 steps, one step per 0.01 s, and lands on the ground line y = -0.265, where it delivers its
// thrower's blow (if it has one) and disappears. It stands still while the round menu is open.
//
// Data: {"type": "ArrowScript"} (optional "AccY", "JR"); the thrower fills DestX and E.

#include <string_view>

#include "engine/core/CachedLookup.h"
#include "engine/core/Component.h"
#include "game/battle/EnemyScript.h"

namespace engine {
class Registry;
}

namespace game {

class RoundMenuState;

class ArrowScript : public engine::Component {
  public:
    static constexpr float kGroundY = -0.265f;

    std::string_view typeName() const override { return "ArrowScript"; }
    void sceneStart() override;

    float AccX = 0.1f;
    float AccY = 0.1f;
    float JR = 0.01f;
    float DestX = 0;
    EnemyBlowRef E;  // none: the arrow lands without effect

    engine::Routine Fly();

  private:
    engine::CachedLookup<RoundMenuState> round_;
};

// The round menu is open (missiles freeze); `round` remembers the round's controller between steps.
bool roundMenuOpen(engine::World& world, engine::CachedLookup<RoundMenuState>& round);
// x of the knight's body (the object tagged "Player"); 0 without one.
float knightBodyX(engine::World& world);

void registerArrowScript(engine::Registry& registry);

}  // namespace game
