#pragma once
// A mage's fireball: flies straight left 0.05 per step (one step per 0.01 s) until it is at most 0.35
// right of the knight, then jumps 0.15 on, plays its "death" animation (whose DestroyThis event removes
// it) and delivers its thrower's blow. It stands still while the round menu is open.
//
// Data: {"type": "FireBallScript"} beside an Animator with the trigger "death" (on this object or a
// child); the thrower fills E.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "game/battle/EnemyScript.h"

namespace engine {
class Registry;
}

namespace game {

class Playersc;

class FireBallScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "FireBallScript"; }
    void sceneStart() override;

    float AccX = -0.05f;
    bool Hit = false;
    EnemyBlowRef E;

    engine::Routine Fly();
    static const engine::FieldTable<FireBallScript>& fieldTable();

  private:
    Playersc* knight_ = nullptr;  // as ArrowScript's
};

void registerFireBallScript(engine::Registry& registry);

}  // namespace game
