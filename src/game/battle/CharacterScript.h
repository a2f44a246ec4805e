#pragma once
// Relay on the knight's body in a battle round: its animations' events reach the round controller
// (Playersc) through here. The battle's knight templates (knight/u0..u5) carry it; the hub shows the
// same bodies without it (hub/knight/u0..u5), and a scene with a relay but no controller does not load.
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
    Playersc* controller_ = nullptr;
    AudioScript* audio_ = nullptr;
};

void registerCharacterScript(engine::Registry& registry);

}  // namespace game
