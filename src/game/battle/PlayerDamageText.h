#pragma once
// A floating number (damage, heal, "Evaded") that hangs 0.25 above the object it follows. Its creator
// instantiates it under the object tagged "Canvas", fills Object, Text and C before its start, and
// destroys it after 1 s. When Object goes away the number stays where it last was.
//
// The transform holds the world point; the UIRect beside it (if any) is moved to where the main camera
// shows that point, so the number draws over the world.
//
// Data: {"type": "PlayerDamageText"} on an element with a UIText in its children.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Registry;
class World;
class Template;
}  // namespace engine

namespace game {

class PlayerDamageText : public engine::Component {
  public:
    std::string_view typeName() const override { return "PlayerDamageText"; }
    void sceneStart() override;
    void frame() override;

    engine::ObjectRef Object;
    std::string Text;
    engine::Color C{0, 0, 0, 0};  // all zero: keep the template's colour

    // The usual creation: under the canvas, following `follow`, destroyed after 1 s. Returns the
    // number's object.
    static engine::GameObject& show(engine::World& world, const engine::Template& numberTemplate,
                                    engine::GameObject& canvas, engine::GameObject* follow, std::string text,
                                    engine::Color c = {0, 0, 0, 0});
    static const engine::FieldTable<PlayerDamageText>& fieldTable();

  private:
    engine::Camera* camera_ = nullptr;
    void placeAbove(const engine::GameObject& target);
};

void registerPlayerDamageText(engine::Registry& registry);

}  // namespace game
