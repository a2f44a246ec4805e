/*
 * Registers the tutorial overlay and the tutorial guide through one call, with the same registry.
 */
#include "game/tutorial/RegisterTutorial.h"

#include "game/tutorial/TutorialGuide.h"
#include "game/tutorial/TutorialOverlay.h"

namespace game {

void registerTutorial(engine::Registry& registry) {
    registerTutorialOverlay(registry);
    registerTutorialGuide(registry);
}

}  // namespace game
