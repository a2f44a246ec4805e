#pragma once
// The move-range display: the charged range as a number, and an arrow placed between ArrowPos (range
// 0) and ArrowEndPos (range 100) on its local x.
//
// Data: {"type": "Rangetxt", "tex": {"ref": text element}, "Arrow": {"ref"}, "ArrowPos": {"ref"},
//        "ArrowEndPos": {"ref"}}; tex defaults to the UIText on this object or in its children.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
}

namespace game {

class Playersc;

class Rangetxt : public engine::Component {
  public:
    std::string_view typeName() const override { return "Rangetxt"; }
    void sceneStart() override;

    engine::ObjectRef tex, Arrow, ArrowPos, ArrowEndPos;

    void UpdateText();
    void Viewrange() { UpdateText(); }
    static const engine::FieldTable<Rangetxt>& fieldTable();

  private:
    Playersc* round_ = nullptr;
};

void registerRangetxt(engine::Registry& registry);

}  // namespace game
