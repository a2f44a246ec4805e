#pragma once
// The tombstone that drops where the knight fell (battle and boss rounds). Its animation calls
// getShake when it lands: the boss camera shakes if the scene has one, else the battle camera, both
// (0.2, 0.2); then the defeat display `youdied` appears. A scene with neither camera does not load.
//
// Data: {"type": "TombstoneScript", "youdied": {"ref": "..."}}; without youdied, the scene's object named
// "YouDied" (the world/YouDied template, placed inactive under the canvas) is shown.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {
class Registry;
}

namespace game {

class AudioScript;
class BossCameraScript;
class CameraShake;

class TombstoneScript : public engine::Component {
  public:
    std::string_view typeName() const override { return "TombstoneScript"; }

    static constexpr const char* kDefeatDisplayName = "YouDied";

    engine::ObjectRef youdied;

    void getShake();
    void getFX(int a);
    static const engine::FieldTable<TombstoneScript>& fieldTable();

  private:
    // Exactly one is set: a boss round's camera, or else the battle round's.
    BossCameraScript* bossCamera_ = nullptr;
    CameraShake* shake_ = nullptr;
    AudioScript* audio_ = nullptr;
};

void registerTombstoneScript(engine::Registry& registry);

}  // namespace game
