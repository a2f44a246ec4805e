#pragma once
// Relay of a roulette's animation for its sounds. Data: {"type": "RollScript"}.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class Registry;
}

namespace game {

class RollScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "RollScript"; }
    void getFX(int a);
    static const engine::FieldTable<RollScript>& fieldTable();

  private:
    class AudioScript* audio_ = nullptr;
};

void registerRollScript(engine::Registry& registry);

}  // namespace game
