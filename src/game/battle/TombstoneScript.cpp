/*
 * Turns two calls made by name into effects on the scene: a camera shake followed by the defeat
 * display, and a sound. The field table wires the camera, the display and the AudioScript, and the
 * methods rely on that wiring without checking it again.
 */
#include "game/battle/TombstoneScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/CameraShake.h"
#include "game/boss/BossCameraScript.h"
#include "game/presentation/AudioScript.h"

namespace game {

// Only bossCamera_ is tested. The other branch uses shake_ unchecked, because the table requires
// one of the two cameras.
void TombstoneScript::getShake() {
    if (bossCamera_)
        bossCamera_->Shake(0.2f, 0.2f);
    else
        shake_->startShake(0.2f, 0.2f);
    youdied.get()->setActive(true);
}

void TombstoneScript::getFX(int a) {
    audio_->getFX(a);
}

const engine::FieldTable<TombstoneScript>& TombstoneScript::fieldTable() {
    static const auto t =
        engine::FieldTable<TombstoneScript>()
            .ref("youdied", &TombstoneScript::youdied)
            .need(
                "an object named \"" + std::string(kDefeatDisplayName) + "\"", engine::Need::Required,
                [](engine::World& w) -> void* { return engine::wiredNamed(w, kDefeatDisplayName); },
                [](TombstoneScript& s, void* o) {
                    // Keeps a display already given by the data from being replaced by the one
                    // found by name.
                    if (!s.youdied) s.youdied = static_cast<engine::GameObject*>(o)->ref();
                })
            // One of the two, the boss camera first: a round without a camera that shakes does not load.
            .need(
                "the BossCameraScript or the CameraShake", engine::Need::Required,
                [](engine::World& w) -> void* {
                    // Held as engine::Component* before it becomes void*, because the setter casts
                    // the void* back to exactly that type.
                    engine::Component* camera = engine::wiredComponent<BossCameraScript>(w);
                    if (!camera) camera = engine::wiredComponent<CameraShake>(w);
                    return camera;
                },
                [](TombstoneScript& s, void* p) {
                    auto* camera = static_cast<engine::Component*>(p);
                    // A dynamic_cast to the type the camera does not have gives null, which is
                    // what getShake tests.
                    s.bossCamera_ = dynamic_cast<BossCameraScript*>(camera);
                    s.shake_ = dynamic_cast<CameraShake*>(camera);
                })
            .component(&TombstoneScript::audio_);
    return t;
}

void registerTombstoneScript(engine::Registry& registry) {
    registry.component("TombstoneScript", TombstoneScript::fieldTable());
    registry.op<TombstoneScript>("TombstoneScript", "getShake", &TombstoneScript::getShake);
    registry.op<TombstoneScript>("TombstoneScript", "getFX", &TombstoneScript::getFX);
}

}  // namespace game
