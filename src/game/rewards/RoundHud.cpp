/*
 * Switches off the wired play controls, passing over unset references and objects already inactive
 * in the hierarchy.
 */
#include "game/rewards/RoundHud.h"

namespace game {

void PlayControls::hide() const {
    for (const engine::ObjectRef& ref : objects)
        if (engine::GameObject* o = ref.get(); o && o->activeInHierarchy()) o->setActive(false);
}

}  // namespace game
