#pragma once
// Hands the duel's 3 x 3 cubes to the keys and the gamepad (engine::GridTrace): where each cube shows
// on the screen while the player may trace, nothing while the round menu is open or no pattern is
// being read, so a key never presses whatever covers the cubes then.
//
// Data: {"type": "BossKeyGrid"} anywhere in the boss round; it needs the cubes tagged "cube0".."cube8",
// the main camera and the round's BossScript.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class GridTrace;
}  // namespace engine

namespace game {

class BossScript;

class BossKeyGrid : public engine::Component {
  public:
    std::string_view typeName() const override { return "BossKeyGrid"; }
    static const engine::FieldTable<BossKeyGrid>& fieldTable();

    void sceneStart() override;
    void destroyed() override;

    // The screen point of cube `cell` while the duel reads a trace, else nothing.
    std::optional<engine::Vec2> cellPoint(int cell) const;

  private:
    engine::ObjectRef cube0_, cube1_, cube2_, cube3_, cube4_, cube5_, cube6_, cube7_, cube8_;
    engine::Camera* camera_ = nullptr;
    BossScript* boss_ = nullptr;
    engine::GridTrace* trace_ = nullptr;  // the keys' trace over the cubes
};

}  // namespace game
