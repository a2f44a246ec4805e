#pragma once
// Switches an animation to a named state by setting the trigger of that name, unless the animation is
// already in a state of that name.
//
// Data: {"type": "CharacterController", "anim": {"ref": "..."}}  (default: the Animator beside it; either
// must be there, or the scene does not load)

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Animator;
class Registry;
}  // namespace engine

namespace game {

class CharacterController : public engine::Component {
  public:
    std::string_view typeName() const override { return "CharacterController"; }
    void sceneStart() override;
    static const engine::FieldTable<CharacterController>& fieldTable();

    std::string currentState;  // the animation's state name when last looked at

    void changeState(std::string state);

  private:
    engine::Animator* anim_ = nullptr;  // the data's "anim", else the one beside it
};

void registerCharacterController(engine::Registry& registry);

}  // namespace game
