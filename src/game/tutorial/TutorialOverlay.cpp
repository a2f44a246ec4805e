/*
 * Fills the overlay from scene data through the reader registered under its type name; a dialogue
 * list that is not six long is reported as an error, a missing hint object is accepted.
 */
#include "game/tutorial/TutorialOverlay.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace game {

void TutorialOverlay::read(TutorialOverlay& o, engine::Fields& f) {
    f.refs("Tutorial", o.Tutorial);
    if (o.Tutorial.size() != size_t(kElements)) f.error("Tutorial", "expected the six dialogue elements");
    o.TutorialScreenImage = f.strings("TutorialScreenImage");
    if (f.has("TutorialObject")) f.ref("TutorialObject", o.TutorialObject);
}

void registerTutorialOverlay(engine::Registry& registry) {
    registry.component<TutorialOverlay>("TutorialOverlay", &TutorialOverlay::read);
}

}  // namespace game
