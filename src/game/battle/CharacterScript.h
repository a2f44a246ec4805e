#pragma once
// Relay on the knight's body: its animations' events reach the round controller (Playersc) through
// here, and do nothing in a scene without one.
//
// Events: CharacterScript.Attack, AttackStartEvent, AttackEndEvent, InitAddStemina, getTomb, getFX(int).
// Data: {"type": "CharacterScript"}

#include <string_view>

#include "engine/core/CachedLookup.h"
#include "engine/core/Component.h"

namespace engine {
class Registry;
}

namespace game {

class Playersc;

class CharacterScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "CharacterScript"; }

    // Lands the strike (Playersc.AttackScript2).
    void Attack();
    // Stamina regeneration pauses while the strike plays...
    void AttackStartEvent();
    // ...and resumes when it ends, which also lands the strike.
    void AttackEndEvent();
    void InitAddStemina();
    void getTomb();
    void getFX(int a);

  private:
    Playersc* controller() const;
    mutable engine::CachedLookup<Playersc> controller_;
};

void registerCharacterScript(engine::Registry& registry);

}  // namespace game
