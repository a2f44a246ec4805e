/*
 * Gathers the presentation classes' own register functions into one call, so a new component type
 * in this group also needs its line in registerPresentation.
 */
#include "game/presentation/RegisterPresentation.h"

#include "engine/core/Registry.h"
#include "game/presentation/AudioScript.h"
#include "game/presentation/GlowingEffect.h"
#include "game/presentation/RefusalHint.h"
#include "game/presentation/StageMenuScript.h"
#include "game/presentation/StageTextScript.h"

namespace game {

void registerPresentation(engine::Registry& registry) {
    registerAudioScript(registry);
    registerStageTextScript(registry);
    registerStageMenuScript(registry);
    registerGlowingEffect(registry);
    registerRefusalHint(registry);
}

}  // namespace game
