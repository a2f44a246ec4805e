/*
 * Passes the animation's requests on to what the scene offers: a camera shake with the defeat
 * display, and sound effects by number. The camera is looked up at each call, and a missing one
 * does not stop the display from appearing.
 */
#include "game/battle/TombstoneScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/battle/CameraShake.h"
#include "game/boss/BossCameraScript.h"
#include "game/presentation/AudioScript.h"

namespace game {

void TombstoneScript::getShake() {
    if (auto* boss = world().findObjectOfType<BossCameraScript>())
        boss->Shake(0.2f, 0.2f);
    else if (CameraShake* cam = CameraShake::find(world()))
        cam->startShake(0.2f, 0.2f);
    engine::GameObject* d = youdied.get();
    // The search has to include inactive objects because the display is inactive until this call
    // shows it.
    if (!d) d = world().findIncludingInactive(kDefeatDisplayName);
    if (d) d->setActive(true);
}

void TombstoneScript::getFX(int a) {
    AudioScript::playFX(world(), a);
}

void registerTombstoneScript(engine::Registry& registry) {
    registry.component<TombstoneScript>(
        "TombstoneScript", [](TombstoneScript& t, engine::Fields& f) { f.ref("youdied", t.youdied); });
    registry.op<TombstoneScript>("TombstoneScript", "getShake", &TombstoneScript::getShake);
    registry.op<TombstoneScript>("TombstoneScript", "getFX", &TombstoneScript::getFX);
}

}  // namespace game
