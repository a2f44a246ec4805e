#pragma once
// Relay on the knight's body: its animations' events reach the round controller (Playersc) through
// here, and do nothing in a scene without one (the hub shows the bodies of the units).
//
// Events: CharacterScript.Attack, AttackStartEvent, AttackEndEvent, InitAddStemina, getTomb, getFX(int).
// Data: {"type": "CharacterScript"}

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Registry;
}

namespace game {

class AudioScript;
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
    static const engine::FieldTable<CharacterScript>& fieldTable();

  private:
    Playersc* controller() const { return controller_; }
    Playersc* controller_ = nullptr;
    AudioScript* audio_ = nullptr;
};

void registerCharacterScript(engine::Registry& registry);

}  // namespace game
