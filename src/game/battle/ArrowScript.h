#pragma once
// An archer's arrow: flies in an arc that covers the horizontal distance to the knight (plus DestX)
// in 20 steps, one step per 0.01 s, and lands on the ground line y = -0.265, where it delivers its
// thrower's blow (if it has one) and disappears. It stands still while the round menu is open.
//
// Data: {"type": "ArrowScript"} (optional "AccY", "JR"); the thrower fills DestX and E.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/battle/EnemyScript.h"

namespace engine {
class Registry;
}

namespace game {

class Playersc;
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
    static const engine::FieldTable<ArrowScript>& fieldTable();

  private:
    Playersc* knight_ = nullptr;  // the round's, wired when it is made
};

// The round menu of the knight's round is open (missiles freeze).
bool roundMenuOpen(const Playersc& knight);
// x of the knight's body; 0 for a knight without one (its unit has no body template).
float knightBodyX(const Playersc& knight);

void registerArrowScript(engine::Registry& registry);

}  // namespace game
