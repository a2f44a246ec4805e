#pragma once
// The stage banner of a round: when it starts it writes Text into the UIText among its children. The
// boss round's banner animation calls StageTextScript.BossStart, which releases the boss's duel
// animation (speed 1) unless the round menu is open: the menu's close releases it then.
//
// The round controllers show it through StageTextScript::Show as their end-of-fade action.
//
// Data: {"type": "StageTextScript", "Text": "..."} (Text optional).

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
class Template;
class World;
}  // namespace engine

namespace game {

class RoundMenuState;

class StageTextScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "StageTextScript"; }
    void sceneStart() override;

    std::string Text;

    void BossStart();

    // Creates `stageText` under the canvas, sets its Text, activates it and destroys it 1 s later;
    // returns the banner (for StageTextDummy).
    static engine::ObjectRef Show(engine::World& world, const engine::Template& stageText,
                                  engine::GameObject& canvas, std::string text);
    static const engine::FieldTable<StageTextScript>& fieldTable();

  private:
    RoundMenuState* boss_ = nullptr;
};

void registerStageTextScript(engine::Registry& registry);

}  // namespace game
